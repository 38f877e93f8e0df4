#pragma once

#include "controls/lookup_rows.h"
#include "payroll/dbf_table.h"

#include <vector>

// A payroll table as a lookup lists it: its visible records in the table's
// reading order, every field a column, each row painted by its record number
// in the file. The current row is the table's current record, which is what
// a confirmation reads. The quick locate is the table's own: the field's text
// begins with the typed text, ignoring case. A number typed into the search
// of a number field (the employee code) is compared as a number, by the
// quick locate and the scan alike: "00003" finds employee 3, and "3" never
// lands on 334.
class PayrollLookupRows : public LookupRows {
public:
    // `table` must outlive the rows.
    explicit PayrollLookupRows(payroll::DbfTable& table);

    payroll::DbfTable& table() const { return table_; }

    int rowCount() const override { return table_.recordCount(); }
    int columnCount() const override { return int(table_.fields().size()); }
    QString columnName(int column) const override { return table_.fields().at(size_t(column)).name; }
    int columnIndex(const QString& name) const override { return table_.fieldIndex(name); }
    QString text(int row, int column) const override { return table_.textAt(row, column); }
    int recordNumber(int row) const override { return recordNumbers_.at(size_t(row)); }
    bool isNumber(int column) const override;
    int currentRow() const override { return table_.row(); }
    void setCurrentRow(int row) override { table_.setRow(row); }
    bool quickLocate(const QString& field, const QString& text) override;
    bool scanMatches(int row, int column, const QString& normalized) const override;

private:
    payroll::DbfTable& table_;
    std::vector<int> recordNumbers_;  // per row
};
