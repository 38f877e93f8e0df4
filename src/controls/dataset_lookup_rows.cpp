/*
 * Wraps a Dataset, opened at construction, as the rows of a lookup window, and reads the column
 * names and which columns are numeric once.
 */
#include "controls/dataset_lookup_rows.h"

#include "data/dataset/dataset_model.h"

#include <stdexcept>

DatasetLookupRows::DatasetLookupRows(fb::Transaction& transaction, const QString& select) {
    DatasetStatements statements;
    statements.select = select;
    dataset_.setStatements(statements);
    dataset_.setTransaction(&transaction);
    dataset_.open();
    columns_ = dataset_.fieldNames();
    for (const QString& column : columns_) {
        const fb::ColumnKind kind = dataset_.fieldInfo(column).kind;
        // numbers_ runs parallel to columns_: integer and decimal columns both count as numbers.
        numbers_.push_back(kind == fb::ColumnKind::Integer || kind == fb::ColumnKind::Decimal);
    }
}

int DatasetLookupRows::columnIndex(const QString& name) const {
    const int index = dataset_.fieldIndex(name);
    if (index < 0) throw std::logic_error("lookup over a query without the field " + name.toStdString());
    return index;
}

QString DatasetLookupRows::text(int row, int column) const { return displayText(dataset_.valueAt(row, column)); }

bool DatasetLookupRows::quickLocate(const QString& field, const QString& text) {
    // Only integer columns are matched as numbers; decimal ones go through the text path below.
    if (dataset_.fieldInfo(field).kind == fb::ColumnKind::Integer) {
        bool isNumber = false;
        const qlonglong value = text.trimmed().toLongLong(&isNumber);
        // Text that is no integer, such as "12a", returns false without calling locate.
        return isNumber && dataset_.locate(field, value);
    }
    return dataset_.locate(field, text, {.caseInsensitive = true, .partialKey = true});
}
