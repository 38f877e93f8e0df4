#pragma once

#include <QString>

namespace fb {
class Connection;
}

// The database's backup lock. While it holds, the engine leaves the
// database file untouched and keeps every change aside (in a ".delta" file
// beside it), merging them back when it ends; the file read meanwhile is
// the database exactly as it was when the lock began, whoever writes to it.
//
// The engine keeps the lock in the database's header, beyond the process
// that took it. So a backup also holds, for as long as it runs, a lock of
// the operating system on a marker file beside the database: a backup lock
// found in the header while nobody holds the marker was left by a backup
// whose process ended without ending it (killed, a power cut), and is ended
// here; one whose marker is held belongs to a backup still at work, and is
// never touched. Must not outlive the connection.
class BackupLock final {
public:
    // Takes the lock through `connection` and checks, in the header of the
    // file at `filePath`, that the engine has frozen that very file.
    BackupLock(fb::Connection& connection, QString filePath);
    ~BackupLock();  // ends the lock if end() was not reached, whatever stops the backup
    BackupLock(const BackupLock&) = delete;
    BackupLock& operator=(const BackupLock&) = delete;

    // Ends the lock; the changes kept aside go back into the file.
    void end();

    // Whether a lock left by an interrupted backup was ended first.
    bool endedLeftLock() const { return endedLeftLock_; }

    // The marker beside the database file `filePath`.
    static QString markerPath(const QString& filePath);

private:
    void abandon();
    void releaseMarker();

    fb::Connection& connection_;
    QString filePath_;
    int markerFd_ = -1;
    bool held_ = false;
    bool endedLeftLock_ = false;
};
