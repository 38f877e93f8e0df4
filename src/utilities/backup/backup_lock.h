#pragma once

#include <QString>

namespace fb {
class Connection;
}

// The database's backup lock. While it holds, the engine leaves the
// database file untouched and keeps every change aside (in a ".delta" file
// beside it), merging them back when it ends; the file read meanwhile is
// the database exactly as it was when the lock began, whoever writes to it.
// Must not outlive the connection.
class BackupLock final {
public:
    // Takes the lock through `connection` and checks, in the header of the
    // file at `filePath`, that the engine has frozen that very file.
    BackupLock(fb::Connection& connection, QString filePath);
    ~BackupLock();  // ends the lock if end() was not reached
    BackupLock(const BackupLock&) = delete;
    BackupLock& operator=(const BackupLock&) = delete;

    // Ends the lock; the changes kept aside go back into the file.
    void end();

private:
    fb::Connection& connection_;
    QString filePath_;
    bool held_ = false;
};
