/*
 * Keeps a report's rows as column names plus one value list per row and finds columns by name
 * regardless of case; RowView reads one row and, for a column its rows lack, asks its master's
 * view.
 */
#include "printing/report/rows.h"

#include <stdexcept>

namespace report {

Rows::Rows(QStringList columns) : columns_(std::move(columns)) {
    // Keys are upper-cased; two names equal but for case keep the later column, since insert
    // replaces.
    for (int i = 0; i < columns_.size(); ++i) index_.insert(columns_[i].toUpper(), i);
}

int Rows::columnIndex(const QString& name) const { return index_.value(name.toUpper(), -1); }

void Rows::append(QVariantList values) {
    if (values.size() != columns_.size())
        throw std::invalid_argument("a report row needs one value per column");
    rows_.push_back(std::move(values));
}

QVariant Rows::value(int row, int column) const {
    if (row < 0 || row >= count() || column < 0 || column >= columns_.size()) return {};
    return rows_[size_t(row)][column];
}

QVariant Rows::value(int row, const QString& column) const { return value(row, columnIndex(column)); }

QVariant RowView::value(const QString& column) const {
    if (rows_) {
        const int c = rows_->columnIndex(column);
        // A column these rows have but with no current row gives null without asking the master.
        if (c >= 0) return hasRow() ? rows_->value(index_, c) : QVariant();
    }
    return master_ ? master_->value(column) : QVariant();
}

}  // namespace report
