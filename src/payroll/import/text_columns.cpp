#include "payroll/import/text_columns.h"

#include "data/fb/statement.h"
#include "payroll/import/import_report.h"

namespace payroll {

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

QVariant TextColumns::fit(const QString& column, const QString& value, StepReport& report,
                          const QString& record) const {
    if (value.isEmpty()) return {};
    const int columnWidth = width(column);
    if (columnWidth <= 0 || value.size() <= columnWidth) return value;
    report.entries.push_back({ImportEntry::Kind::Warning,
                              QStringLiteral("%1\r%2: \"%3\" não cabe em %4 caracteres e foi gravado como \"%5\"")
                                  .arg(record, column, value)
                                  .arg(columnWidth)
                                  .arg(value.left(columnWidth))});
    return value.left(columnWidth);
}

}  // namespace payroll
