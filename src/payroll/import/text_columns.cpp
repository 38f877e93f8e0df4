#include "payroll/import/text_columns.h"

#include "data/column_captions.h"
#include "data/fb/statement.h"
#include "payroll/import/import_report.h"

namespace payroll {

namespace {

// The text as ISO8859_1 can hold it: a letter with an accent the code page
// has and ISO8859_1 has not ("Ş", "ı" has none) loses the accent, any other
// character is dropped. Empty `dropped` when nothing changed.
QString latin1Only(const QString& value, QString& dropped) {
    QString kept;
    kept.reserve(value.size());
    for (const QChar c : value) {
        if (c.unicode() < 256) {
            kept += c;
            continue;
        }
        dropped += c;
        const QString plain = QString(c).normalized(QString::NormalizationForm_D);
        if (!plain.isEmpty() && plain.at(0).unicode() < 128 && plain.at(0).isLetter()) kept += plain.at(0);
    }
    return kept;
}

}  // namespace

TextColumns::TextColumns(fb::Transaction& transaction, const QString& table) {
    // Preparing the select is enough: the server describes the columns
    // without reading a row.
    const fb::Statement columns(transaction, QStringLiteral("select * from ") + table);
    for (int i = 0; i < columns.columnCount(); ++i) {
        const fb::ColumnInfo& info = columns.column(i);
        if (info.kind == fb::ColumnKind::Text) widths_.insert(info.name.toUpper(), info.length);
    }
}

int TextColumns::width(const QString& column) const { return widths_.value(column.toUpper(), 0); }

QVariant TextColumns::fit(const QString& column, const QString& value, StepReport* report,
                          const QString& record) const {
    if (value.isEmpty()) return {};
    // The user reads the field as the screens name it, never the column.
    const QString caption = columnCaption(column).isEmpty() ? column : columnCaption(column);
    QString dropped;
    QString fitted = latin1Only(value, dropped);
    if (!dropped.isEmpty() && report)
        report->entries.push_back(
            {ImportEntry::Kind::Warning,
             QStringLiteral("%1\r%2: \"%3\" tem caracteres que o banco de dados não guarda (%4) e foi gravado como "
                            "\"%5\"")
                 .arg(record, caption, value, dropped, fitted)});
    const int columnWidth = width(column);
    if (columnWidth > 0 && fitted.size() > columnWidth) {
        if (report)
            report->entries.push_back({ImportEntry::Kind::Warning,
                                       QStringLiteral("%1\r%2: \"%3\" não cabe em %4 caracteres e foi gravado como \"%5\"")
                                           .arg(record, caption, fitted)
                                           .arg(columnWidth)
                                           .arg(fitted.left(columnWidth))});
        fitted.truncate(columnWidth);
    }
    if (fitted.isEmpty()) return {};
    return fitted;
}

}  // namespace payroll
