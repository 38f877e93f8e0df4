/*
 * Declares the item 12 dialog: a registry date and a CAT number typed through kEditMaskNumero,
 * both reachable through accessors.
 */
#pragma once

#include "ppp/editor/section_dialog.h"

class MaskedDbEdit;
class TeDBEditData;

// Item 12: a CAT communication of the PPP.
class TfrmMovCAT : public SectionDialog {
    Q_OBJECT
public:
    static const QString kEditMaskNumero;  // "9999.999999-9/99;0;_"

    TfrmMovCAT(PppEditorData& data, QWidget* parent = nullptr);

    TeDBEditData* dtEmissao() const { return dtEmissao_; }
    MaskedDbEdit* numero() const { return numero_; }

private:
    TeDBEditData* dtEmissao_;
    MaskedDbEdit* numero_;
};
