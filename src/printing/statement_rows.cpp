/*
 * Executes the statement, names the snapshot's columns after the result's, then copies each
 * fetched row's values in column order.
 */
#include "printing/statement_rows.h"

#include "data/fb/statement.h"

report::Rows readRows(fb::Statement& statement) {
    statement.execute();
    QStringList columns;
    for (int i = 0; i < statement.columnCount(); ++i) columns << statement.column(i).name;
    report::Rows rows(columns);
    while (statement.fetch()) {
        QVariantList values;
        values.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i) values << statement.value(i);
        rows.append(std::move(values));
    }
    return rows;
}
