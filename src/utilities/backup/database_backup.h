#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class Prompts;
class TfrmDM;

// "Backup": the company database the data module is connected to, into a
// ZIP archive of its own, "bkp_VXPPP_nnnnn_ddmmyy_hhmmss.zip" (nnnnn the
// company's number), in a folder, as one compressed entry under the database
// file's own name. The archive is created, never written into: a name
// already taken gives the next one ("..._2.zip").
//
// The copy is always the database as it was at one instant, every
// committed row in it, even while this program or another workstation
// writes: a local file is read under the engine's backup lock; a database
// on a server is backed up by the server and restored here. Success is
// reported only once the archive has been written, closed, and read back
// whole against the bytes that went in.
class DatabaseBackup {
public:
    enum class Outcome { Done, FolderBlank, FolderMissing, Failed };  // FolderMissing: not created either

    DatabaseBackup(TfrmDM& dm, Prompts& prompts, std::function<QDateTime()> clock = &QDateTime::currentDateTime);

    // Hears the share of the work done, 0 to 100.
    std::function<void(int)> progress;

    // Checks the folder (offering to create a missing one), makes the
    // archive in it and says how it went, naming the archive (messages
    // through the prompts). `folderText` is the folder as typed, with or
    // without a final separator.
    Outcome BackupExecute(const QString& folderText);

    // The archive of the last run, written or not.
    const QString& archivePath() const { return archivePath_; }

private:
    void writeArchive();
    void report(int percent) const;

    TfrmDM& dm_;
    Prompts& prompts_;
    std::function<QDateTime()> clock_;
    QDateTime startedAt_;  // what the archive's name says
    QString archivePath_;
};
