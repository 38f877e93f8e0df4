/*
 * Builds the item 15 dialog around an ExposureFields block bound to the Exposicao dataset. The
 * period dates are inserted as the block's first two rows, inside it rather than beside it.
 */
#include "ppp/editor/sMovExp.h"

#include "controls/TeDBEditData.h"
#include "registries/exposure_fields.h"

#include <QGridLayout>

TfrmMovExp::TfrmMovExp(PppEditorData& data, QWidget* parent)
    : SectionDialog(data, Section::Exposicao, QStringLiteral("Exposição"), {544, 321}, parent) {
    // The CA rule reads the company of the editor's own query.
    Dataset& empresa = data.ibqEmpresa;
    // The lambda reads the company dataset each time it is called. It yields the current row's
    // NOME, or an empty string when the dataset is closed or has no current row.
    fields_ = new ExposureFields(&dataset(), prompts(), [&empresa] {
        return empresa.isOpen() && empresa.row() >= 0 ? empresa.text(QStringLiteral("NOME")) : QString();
    }, fieldArea());
    dtInicial_ = newDateField(QStringLiteral("DT_INICIAL"));
    dtFinal_ = newDateField(QStringLiteral("DT_FINAL"));
    fields_->insertFieldRow(0, QStringLiteral("15.1-Data Inicial"), dtInicial_);
    fields_->insertFieldRow(1, QStringLiteral("15.1-Data Final"), dtFinal_);
    fieldGrid()->addWidget(fields_, 0, 0, 1, 3);
    prepare();
}
