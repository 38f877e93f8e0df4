#pragma once

#include "controls/registry_screen.h"

// "Cadastro de Procedimentos (Tabela 27)": the diagnostic procedures of
// eSocial Table 27 that the company's exams are declared with in the S-2220
// event. The user types each code (four digits, as the table publishes it)
// and its name; a procedure an exam refers to cannot be deleted.
class TfrmCadProcedimento : public RegistryScreen {
    Q_OBJECT
public:
    static const QString kCaption;  // "Cadastro de Procedimentos (Tabela 27)"
    static constexpr int kCodeWidth = 4;

    explicit TfrmCadProcedimento(TfrmDM& dm, QWidget* parent = nullptr);
};
