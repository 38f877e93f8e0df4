#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The name of a backup archive of the company database `databaseFile`
// ("PPP00001.GDB") made at `when`: "bkp_VXPPP_" + the company's number as
// its database is named ("00001") + "_" + ddmmyy + "_" + hhmmss (24 hours)
// + ".zip". `clash` numbers the name taken when another archive already has
// it: 2 gives "..._140503_2.zip".
QString backupArchiveName(const QDateTime& when, const QString& databaseFile, int clash = 1);

// Whether `fileName` (no folders) is a company database's: "PPP" followed by
// digits and ".GDB", in any letter case.
bool isCompanyDatabaseFile(const QString& fileName);

// A restore archive as the file dialog gave it: ".ZIP" is added when the
// name is longer than four characters and does not already end in ".zip"
// (in any letter case).
QString withZipExtension(const QString& name);

// Where a company database lives, from the name its connection uses:
// "server:path" for a database on a Firebird server, a plain path for a
// file opened by the embedded engine.
struct DatabaseLocation {
    QString server;  // empty for a local file
    QString path;    // the file's path, as the machine that holds it sees it

    bool isLocal() const { return server.isEmpty(); }
    // The file's name without its folders ("PPP00001.GDB").
    QString fileName() const;
};
DatabaseLocation databaseLocation(const QString& connectionName);

// The path, relative to the restore folder and with "/" between folders, at
// which an archive entry named `entryName` is written; nullopt when the entry
// would land outside that folder (an absolute path, a drive, a ".." step) or
// names nothing. "\" counts as a separator, as archives made on Windows use it.
std::optional<QString> safeEntryPath(const QString& entryName);
