#include "payroll/payroll_lookup_rows.h"

PayrollLookupRows::PayrollLookupRows(payroll::DbfTable& table) : table_(table) {
    // The grid paints rows by their record number in the file, which the
    // reading order shuffles; one pass now spares the painting a search.
    const int current = table_.row();
    recordNumbers_.reserve(size_t(table_.recordCount()));
    for (table_.first(); !table_.eof(); table_.next()) recordNumbers_.push_back(table_.recNo());
    table_.setRow(current);
}

bool PayrollLookupRows::isNumber(int column) const {
    const char type = table_.fields().at(size_t(column)).type;
    return type == 'N' || type == 'F';
}

bool PayrollLookupRows::quickLocate(const QString& field, const QString& text) {
    return table_.locate(field, text, {.caseInsensitive = true, .partialKey = true});
}
