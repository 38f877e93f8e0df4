#pragma once

#include "data/ppp_settings.h"

#include <QString>
#include <functional>

class Prompts;

// "Restore": every entry of a backup archive into a folder, keeping the
// entries' relative paths and replacing files of the same name.
//
// All or nothing. Before anything takes a file's place, the whole archive
// is judged (an entry that would land outside the folder, or inside another
// entry's file, or twice in one place; more than the disk holds; far more
// than its compressed size), every folder is made and tried for writing,
// and every entry is extracted whole, its checksum checked, into a folder of
// our own inside the chosen one. A database the archive replaces is then
// taken out of use through the engine (refused while anybody is attached)
// and stays so until the new file is in place; each replaced file is kept
// aside, with its owner and permissions passed on to its successor, and put
// back should any later step fail.
class DatabaseRestore {
public:
    enum class Outcome { Done, ArchiveBlank, ArchiveMissing, FolderBlank, FolderMissing, Refused, Cancelled };

    // The company database the program has open, which a restore may
    // replace only after closing it: `close` ends the program's connection.
    // Reopening is the caller's, whatever the outcome.
    struct OpenDatabase {
        QString file;
        std::function<void()> close;
    };

    // `engine` are the credentials for the engine's services (the embedded
    // engine's, which take a database out of use).
    DatabaseRestore(Prompts& prompts, DatabaseCredentials engine, OpenDatabase open = {});

    // Hears the share of the work done, 0 to 100.
    std::function<void(int)> progress;

    // Checks the archive and the folder (messages through the prompts,
    // returning which check stopped it), then restores. A database in use
    // is refused with a message (Refused); the user's No to replacing the
    // open company database gives Cancelled. An archive that cannot be
    // restored, or an entry that cannot be written, throws an error naming
    // the archive and the entry; nothing has then been changed.
    Outcome RestoreExecute(const QString& archiveText, const QString& folderText);

    // The prefix of the work folders a restore leaves only when its process
    // is killed; the next restore into the folder removes them.
    static const QString kWorkFolderPrefix;

private:
    Prompts& prompts_;
    DatabaseCredentials engine_;
    OpenDatabase open_;
};
