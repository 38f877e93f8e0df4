#pragma once

#include <QString>

namespace fb {
struct ServiceParams;
}

// A restore takes every company database it replaces out of use (the
// engine's full shutdown) from before it unpacks the archive until the new
// file is in place, or the old one back in use. The engine keeps that state
// in the database file, beyond the process: so, for as long as it holds a
// database out of use, the restore also holds a lock of the operating system
// on a marker beside it ("PPP00001.GDB.vxppp-restauracao"). A database found
// out of use while nobody holds its marker was left so by a restore that was
// killed (or a power cut) and is brought back into use by whoever finds it
// first: the next opening of the company, or the next restore.
class RestoreMarker final {
public:
    // Creates and locks the marker of `databasePath`. Throws
    // std::runtime_error, in Portuguese, when it cannot, or when another
    // restore holds it.
    explicit RestoreMarker(QString databasePath);
    ~RestoreMarker();  // removes the marker, and with it the lock
    RestoreMarker(const RestoreMarker&) = delete;
    RestoreMarker& operator=(const RestoreMarker&) = delete;

    static QString markerPath(const QString& databasePath);

    // When a restore that stopped left `databasePath` out of use (its marker
    // there, nobody holding it): brings the database back into use through
    // the engine's services, removes the marker and answers true. A marker
    // found alone (the database was in use) is removed too. False when
    // nothing was left, or a restore at work holds it.
    static bool bringBackLeftDatabase(const QString& databasePath, const fb::ServiceParams& engine);

private:
    QString databasePath_;
    int fd_ = -1;
};
