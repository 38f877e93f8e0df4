#pragma once

#include "controls/registry_screen.h"

// "Cadastro de Setor": the company's sectors, which PPPs name as the
// worker's current sector and in the periods of their functions.
class TfrmCadSetor : public RegistryScreen {
    Q_OBJECT
public:
    explicit TfrmCadSetor(TfrmDM& dm, QWidget* parent = nullptr);
};
