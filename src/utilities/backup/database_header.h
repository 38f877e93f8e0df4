#pragma once

#include <QByteArray>
#include <QString>

// What the backup needs of the header page of a Firebird 3 database file
// (on-disk structure 12): whether the file is one, and the state of its
// backup lock, which lives in two bytes of the header's flags.
namespace database_header {

// Bytes at the start of the file that hold everything below.
constexpr qsizetype kLength = 44;

enum class BackupState { Normal, Locked, Merging };

struct Header {
    int odsMajor = 0;
    BackupState backupState = BackupState::Normal;
};

// Reads the header at the start of the file `path`. Throws
// std::runtime_error naming the file when it is not a database of the
// on-disk structure this program's engine writes.
Header read(const QString& path);
Header parse(const QByteArray& start, const QString& path);

// Marks the header bytes in `start` (at least kLength of them, from the
// file's first byte) as not under the backup lock. A file copied while the
// lock held is then a database the engine opens as any other, with no
// change kept aside for it.
void clearBackupState(char* start);

}  // namespace database_header
