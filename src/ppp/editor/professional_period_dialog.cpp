#include "ppp/editor/professional_period_dialog.h"

ProfessionalPeriodDialog::ProfessionalPeriodDialog(PppEditorData& data, Section section, const QString& caption,
                                                   const QString& codeField, const QString& lookupSql,
                                                   QWidget* parent)
    : SectionDialog(data, section, caption, {536, 200}, parent) {
    // Both dialogs carry the captions of item 16.
    dtInicial_ = addDateRow(QStringLiteral("16.1-Data Inicial"), QStringLiteral("DT_INICIAL"));
    dtFinal_ = addDateRow(QStringLiteral("16.1-Data Final"), QStringLiteral("DT_FINAL"));
    profissional_ = addLookupRow(QStringLiteral("16.4-Profissional Legalmente Habilitado"), codeField, lookupSql);
    prepare();
}
