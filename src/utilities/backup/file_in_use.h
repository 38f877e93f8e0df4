#pragma once

#include <QString>

// Whether a program holds the existing file `path` open with a lock, as the
// Firebird engine does every database it has open (including this
// program's own embedded engine). Replacing such a file would leave that
// program writing to a file nobody will see again. On systems where an open
// file cannot be replaced anyway, always false.
bool isLockedByAProgram(const QString& path);
