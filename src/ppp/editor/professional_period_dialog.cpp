/*
 * Builds the dialog shared by items 16 and 18. It adds two date rows and one lookup row, numbered
 * 18.x for the Medico section and 16.x for any other section. The subclass supplies the lookup's
 * code field and query, and prepare() runs once every row exists.
 */
#include "ppp/editor/professional_period_dialog.h"

ProfessionalPeriodDialog::ProfessionalPeriodDialog(PppEditorData& data, Section section, const QString& caption,
                                                   const QString& codeField, const QString& lookupSql,
                                                   QWidget* parent)
    : SectionDialog(data, section, caption, {536, 200}, parent) {
    // Each dialog numbers its fields as the form numbers its item.
    const QString item = section == Section::Medico ? QStringLiteral("18") : QStringLiteral("16");
    dtInicial_ = addDateRow(item + QStringLiteral(".1-Data Inicial"), QStringLiteral("DT_INICIAL"));
    dtFinal_ = addDateRow(item + QStringLiteral(".1-Data Final"), QStringLiteral("DT_FINAL"));
    profissional_ =
        addLookupRow(item + QStringLiteral(".4-Profissional Legalmente Habilitado"), codeField, lookupSql);
    prepare();
}
