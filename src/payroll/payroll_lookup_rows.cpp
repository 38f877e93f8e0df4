#include "payroll/payroll_lookup_rows.h"

#include <optional>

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

namespace {

// A typed number: digits, a sign, blanks around. Nullopt for anything else,
// which is then searched as text.
std::optional<double> typedNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && !text.trimmed().isEmpty() ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

bool PayrollLookupRows::quickLocate(const QString& field, const QString& text) {
    const int column = table_.fieldIndex(field);
    if (const std::optional<double> number = typedNumber(text); number && isNumber(column)) {
        for (int row = 0; row < rowCount(); ++row) {
            if (scanMatches(row, column, text)) {
                setCurrentRow(row);
                return true;
            }
        }
        return false;
    }
    return table_.locate(field, text, {.caseInsensitive = true, .partialKey = true});
}

bool PayrollLookupRows::scanMatches(int row, int column, const QString& normalized) const {
    const std::optional<double> number = typedNumber(normalized);
    if (!number || !isNumber(column)) return LookupRows::scanMatches(row, column, normalized);
    const std::optional<double> stored = typedNumber(text(row, column));
    return stored && *stored == *number;
}
