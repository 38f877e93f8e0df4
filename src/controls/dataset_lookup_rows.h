#pragma once

#include "controls/lookup_rows.h"
#include "data/dataset/dataset.h"

#include <QStringList>
#include <vector>

namespace fb {
class Transaction;
}

// The rows of a query of the company database, for a lookup window. The
// query is opened at once, on `transaction`, and only read.
//
// Its quick locate compares a number column with the whole value typed (a
// code is found at once only when typed in full) and any other column from
// its start, ignoring case.
class DatasetLookupRows : public LookupRows {
public:
    DatasetLookupRows(fb::Transaction& transaction, const QString& select);

    Dataset& dataset() { return dataset_; }

    int rowCount() const override { return dataset_.recordCount(); }
    int columnCount() const override { return int(columns_.size()); }
    QString columnName(int column) const override { return columns_.value(column); }
    int columnIndex(const QString& name) const override;
    QString text(int row, int column) const override;
    int recordNumber(int row) const override { return row + 1; }
    bool isNumber(int column) const override { return numbers_.at(size_t(column)); }
    int currentRow() const override { return dataset_.row(); }
    void setCurrentRow(int row) override { dataset_.moveTo(row); }
    bool quickLocate(const QString& field, const QString& text) override;

private:
    Dataset dataset_;
    // Read once: the grid asks for them with every cell it paints.
    QStringList columns_;
    std::vector<bool> numbers_;
};
