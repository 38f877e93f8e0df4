#pragma once

#include <QString>

// Gives the file `from` the name `to` only while no file has that name: an
// existing file is never replaced, not even one that appears at the same
// instant (another program writing into the same folder). Returns 0 when
// renamed, EEXIST when the name is taken, or the system's error.
int renameWithoutReplacing(const QString& from, const QString& to);
