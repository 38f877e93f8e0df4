/*
 * Keeps the last save folder in the ini file and offers it back while it is still a folder,
 * otherwise the documents folder, or the home folder when that is not a directory.
 */
#include "printing/report/save_folder.h"

#include "data/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace report {

namespace {

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace

SaveFolder::SaveFolder(QString iniPath) : iniPath_(std::move(iniPath)) {}

QString SaveFolder::folder() const {
    if (!iniPath_.isEmpty()) {
        const QString kept = IniFile(iniPath_).value(kSection, kKey);
        if (!kept.isEmpty() && QFileInfo(kept).isDir()) return kept;
    }
    return documentsFolder();
}

void SaveFolder::remember(const QString& savedFile) const {
    if (iniPath_.isEmpty()) return;
    const QString folder = QDir::toNativeSeparators(QFileInfo(savedFile).absolutePath());
    IniFile ini(iniPath_);
    // The ini file is written only when the folder has changed.
    if (ini.value(kSection, kKey) == folder) return;
    ini.setValue(kSection, kKey, folder);
    ini.save();
}

}  // namespace report
