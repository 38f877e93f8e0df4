#pragma once

#include "controls/search_normalization.h"

#include <QString>

// What a lookup window lists: rows in their reading order, read by row
// number so that a search can run over them without moving what the user
// sees, and one current row, the one a confirmation takes.
class LookupRows {
public:
    virtual ~LookupRows() = default;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // The column of a field name, any letter case; throws when there is none.
    virtual int columnIndex(const QString& name) const = 0;
    // A value as the grid shows it and the search compares it.
    virtual QString text(int row, int column) const = 0;
    // The number the row's colour goes by: odd numbers are painted light blue.
    virtual int recordNumber(int row) const = 0;
    // Numbers line up on the right.
    virtual bool isNumber(int column) const = 0;

    virtual int currentRow() const = 0;  // -1 with none
    virtual void setCurrentRow(int row) = 0;

    // The quick first step of a search: moves to the first row whose field
    // matches `text` by the source's own rule and tells whether one did.
    // Nothing moves when none does.
    virtual bool quickLocate(const QString& field, const QString& text) = 0;

    // Whether the scan that follows the quick locate finds `normalized` (the
    // searched text, normalised for the search) in a row: by default
    // anywhere in the field's normalised text.
    virtual bool scanMatches(int row, int column, const QString& normalized) const {
        return containsNormalized(text(row, column), normalized);
    }
};
