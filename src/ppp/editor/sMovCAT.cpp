#include "ppp/editor/sMovCAT.h"

#include "controls/masked_db_edit.h"

// The CAT number is kept as its 13 digits; the dots, hyphen and slash are
// only how it is typed.
const QString TfrmMovCAT::kEditMaskNumero = QStringLiteral("9999.999999-9/99;0;_");

TfrmMovCAT::TfrmMovCAT(PppEditorData& data, QWidget* parent)
    : SectionDialog(data, Section::Cat, QStringLiteral("CAT - Comunicação de Acidente do Trabalho"), {536, 200},
                    parent) {
    dtEmissao_ = addDateRow(QStringLiteral("12.1-Data do Registro"), QStringLiteral("DT_EMISSAO"));
    numero_ = new MaskedDbEdit(&dataset(), QStringLiteral("NUMERO"), kEditMaskNumero, fieldArea());
    numero_->setFixedWidth(numero_->fontMetrics().horizontalAdvance(QStringLiteral("0000.000000-0/000")) + 16);
    addRow(QStringLiteral("12.2-Número da CAT"), numero_);
    prepare();
}
