#pragma once

#include "data/ppp_settings.h"

#include <QString>
#include <functional>

class Prompts;

// "Restore": the entries of a backup archive into a folder, keeping the
// entries' relative paths and replacing files of the same name.
//
// Only the company databases asked for. An archive may hold several (one
// made by an earlier version, two backups in the same minute): the window
// restores the open company's, and another company's only when the user says
// so; then, before anything is written, it asks once more, listing every
// database the restore replaces. vxppp-cli restores the one database it is
// told, or the only one the archive holds, and refuses an archive with
// several when told none.
//
// All or nothing. Before anything takes a file's place, the whole archive
// is judged (an entry that would land outside the folder, or inside another
// entry's file, or twice in one place; more than the disk holds; far more
// than its compressed size) and every folder is made and tried for writing.
// Then every database the archive replaces is taken out of use through the
// engine (refused while anybody is attached; RestoreMarker says why a
// database is out of use should the restore be killed) and stays so while
// every entry is extracted whole, its checksum checked, into a folder of our
// own inside the chosen one, and until the new file is in place. Each
// replaced file is kept aside, with its owner and permissions passed on to
// its successor, and put back, in use again, should any later step fail.
class DatabaseRestore {
public:
    enum class Outcome { Done, ArchiveBlank, ArchiveMissing, FolderBlank, FolderMissing, Refused, Cancelled };

    // The company database the window has open, which a restore may
    // replace only after closing it: `close` ends the program's connection.
    // Reopening is the caller's, whatever the outcome. `file` is empty when
    // the company is on a server.
    struct OpenDatabase {
        QString file;
        std::function<void()> close;
    };

    // `engine` are the credentials for the engine's services (the embedded
    // engine's, which take a database out of use).
    // The window's restore, which asks.
    DatabaseRestore(Prompts& prompts, DatabaseCredentials engine, OpenDatabase open);
    // vxppp-cli's, which asks nothing: `onlyDatabase` ("PPP00002.GDB") is the
    // database to take from the archive; empty, the only one it holds.
    explicit DatabaseRestore(Prompts& prompts, DatabaseCredentials engine, QString onlyDatabase = {});

    // Hears the share of the work done, 0 to 100.
    std::function<void(int)> progress;

    // Checks the archive and the folder (messages through the prompts,
    // returning which check stopped it), then restores. A database in use
    // is refused with a message (Refused); the user's No to every database,
    // or to replacing them, gives Cancelled. An archive that cannot be
    // restored (or lacks the database asked for, or holds several when none
    // was), or an entry that cannot be written, throws an error naming the
    // archive and the entry; nothing has then been changed.
    Outcome RestoreExecute(const QString& archiveText, const QString& folderText);

    // The prefix of the work folders a restore leaves only when its process
    // is killed; the next restore into the folder removes them.
    static const QString kWorkFolderPrefix;

private:
    Prompts& prompts_;
    DatabaseCredentials engine_;
    OpenDatabase open_;
    QString onlyDatabase_;
    bool asks_;
};
