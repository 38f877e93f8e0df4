#pragma once

#include <QString>

// What the backup needs of the header page of a Firebird 3 database file
// (on-disk structure 12): whether the file is one, and the state of its
// backup lock, which lives in two bytes of the header's flags.
namespace database_header {

// Bytes at the start of the file that hold everything below.
constexpr qsizetype kLength = 44;

enum class BackupState { Normal, Locked, Merging };

// The state of the backup lock in the header of the file at `path`. Throws
// std::runtime_error naming the file when it is not a database of the
// on-disk structure this program's engine writes.
BackupState readBackupState(const QString& path);

// Whether the file at `path` is a database of the on-disk structure this
// program's engine writes (its header says so; the rest may be damaged).
bool isDatabaseFile(const QString& path);

// Marks the header bytes in `start` (at least kLength of them, from the
// file's first byte) as not under the backup lock. A file copied while the
// lock held is then a database the engine opens as any other, with no
// change kept aside for it.
void clearBackupState(char* start);

}  // namespace database_header
