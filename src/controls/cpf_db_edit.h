#pragma once

#include "controls/TDBCheckDocEdit.h"

class Prompts;

// A worker's or a professional's CPF bound to a column of eleven digits
// (the eSocial data: MOV.CPF, MEDICO.CPF, RESPONSAVEL.CPF): typed through the
// CPF mask, kept as digits only, checked by the program's CPF rule. Left with
// check digits that fail, it says kCpfInvalido and takes the focus back; a
// save with such a number is refused with the same words. Empty is allowed.
class CpfDbEdit : public TDBCheckDocEdit {
    Q_OBJECT
public:
    static const QString kCpfInvalido;  // "CPF inválido: os dígitos verificadores não conferem."

    CpfDbEdit(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent = nullptr);
};
