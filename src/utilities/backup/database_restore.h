#pragma once

#include <QString>
#include <functional>

class Prompts;

// "Restore": every entry of a backup archive into a folder, keeping the
// entries' relative paths and replacing files of the same name.
//
// Nothing is written unless the whole archive is good: an entry that would
// land outside the folder refuses the archive before anything is written,
// every entry is first extracted whole (its checksum checked) into a
// temporary folder inside the chosen one, and only then does each take its
// file's place by a rename. A file that a database engine has open, the
// open company's database above all, is never replaced.
class DatabaseRestore {
public:
    enum class Outcome { Done, ArchiveBlank, ArchiveMissing, FolderBlank, FolderMissing, Refused };

    // `openDatabase` is the file of the company database this program has
    // open, empty when there is none.
    explicit DatabaseRestore(Prompts& prompts, QString openDatabase = {});

    // Hears the share of the work done, 0 to 100.
    std::function<void(int)> progress;

    // Checks the archive and the folder (messages through the prompts,
    // returning which check stopped it), then restores. An archive that
    // cannot be read, or an entry that cannot be written, throws an error
    // naming the archive and the entry; nothing has then been written.
    Outcome RestoreExecute(const QString& archiveText, const QString& folderText);

private:
    Prompts& prompts_;
    QString openDatabase_;
};
