#include "utilities/backup/backup_paths.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

const QRegularExpression& companyDatabasePattern() {
    static const QRegularExpression pattern(QStringLiteral("^PPP([0-9]+)\\.GDB$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

}  // namespace

bool isCompanyDatabaseFile(const QString& fileName) { return companyDatabasePattern().match(fileName).hasMatch(); }

QString backupArchiveName(const QDateTime& when, const QString& databaseFile, int clash) {
    // A database named otherwise (on a server) is named whole.
    const QRegularExpressionMatch company = companyDatabasePattern().match(databaseFile);
    const QString owner = company.hasMatch() ? company.captured(1) : QFileInfo(databaseFile).completeBaseName();
    QString name = QStringLiteral("bkp_VXPPP_") + owner + u'_' + when.toString(QStringLiteral("ddMMyy")) + u'_' +
                   when.toString(QStringLiteral("HHmmss"));
    if (clash > 1) name += u'_' + QString::number(clash);
    return name + QStringLiteral(".zip");
}

QString withZipExtension(const QString& name) {
    if (name.size() > 4 && !name.endsWith(QStringLiteral(".ZIP"), Qt::CaseInsensitive))
        return name + QStringLiteral(".ZIP");
    return name;
}

namespace {

// "C:" at the start of a name: a Windows drive, not a server called C.
bool startsWithDrive(const QString& name) {
    return name.size() >= 2 && name[1] == u':' && name[0].isLetter() && name[0].unicode() < 128;
}

}  // namespace

DatabaseLocation databaseLocation(const QString& connectionName) {
    // "host:path" or "host/port:path" name a server; a colon that only ends
    // a drive letter, or one inside a local path, does not.
    const qsizetype colon = connectionName.indexOf(u':');
    const QString prefix = connectionName.left(colon);
    if (colon <= 0 || startsWithDrive(connectionName) || prefix.startsWith(u'/') || prefix.contains(u'\\'))
        return {{}, connectionName};
    return {prefix, connectionName.mid(colon + 1)};
}

QString DatabaseLocation::fileName() const {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

std::optional<QString> safeEntryPath(const QString& entryName) {
    QString name = entryName;
    name.replace(u'\\', u'/');
    if (name.startsWith(u'/') || startsWithDrive(name)) return std::nullopt;
    QStringList kept;
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".") continue;
        // ".." and ":" (a drive, or a Windows stream) never belong in a
        // name that stays inside the folder.
        if (part == u".." || part.contains(u':')) return std::nullopt;
        kept << part;
    }
    if (kept.isEmpty()) return std::nullopt;
    return kept.join(u'/');
}
