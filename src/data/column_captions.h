#pragma once

#include <QString>

// What the user reads for a column of the company database wherever a
// screen has no label of its own for it: the headings of search results and
// lookups, the fields offered to search by, a refusal that names a column.
// The columns keep their names in the database ("COSELHO_CLASSE"); the user
// never sees them. Any letter case; empty for a column the program does not
// know.
QString columnCaption(const QString& column);
