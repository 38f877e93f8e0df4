/*
 * Supplies the defaults and path handling for the program's own ini file and the payroll program's
 * ini file. writeMissingDefaults fills VxPPP.ini from platformDefaults. readPayrollCredentials
 * turns a FIRMA folder into a local path with localFolderPath and finds VXICON.INI there with
 * findFileIgnoringCase. It then reads the login from that file, falling back to fixed values.
 */
#include "data/ppp_settings.h"

#include "data/built_in_secrets.h"
#include "data/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

Defaults platformDefaults() {
    Defaults d;
    d.serverAddress = QStringLiteral("127.0.0.1");
    d.serverName = QStringLiteral("LOCALHOST");
#ifdef Q_OS_WIN
    d.databasePath = QStringLiteral("e:\\vx\\bd\\sis\\sis001.gdb");
#else
    // Built from the generic folder rather than the application's own, so the
    // path does not depend on the application name having been set yet.
    d.databasePath = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     + QStringLiteral("/VxPPP/bd/sis001.gdb");
#endif
    return d;
}

bool writeMissingDefaults(IniFile& ini, const Defaults& defaults) {
    const struct {
        QLatin1StringView section;
        QLatin1StringView key;
        QString value;
    } entries[] = {
        {kSectionAmbiente, kKeyCorForm, QStringLiteral("clBtnFace")},
        {kSectionAmbiente, kKeyCorDbNav, QStringLiteral("clBtnFace")},
        {kSectionAmbiente, kKeyCorFocus, QStringLiteral("clInfoBk")},
        {kSectionInterbase, kKeyServidorIP, defaults.serverAddress},
        {kSectionInterbase, kKeyServidorNome, defaults.serverName},
        {kSectionInterbase, kKeyBDNome, defaults.databasePath},
    };
    bool changed = false;
    for (const auto& e : entries) {
        // value() trims blanks, so a key that is present but blank is rewritten, just like a
        // missing one.
        if (ini.value(e.section, e.key).isEmpty()) {
            ini.setValue(e.section, e.key, e.value);
            changed = true;
        }
    }
    // The payroll folder has no default, but the key is written all the same,
    // so that the user finds where to set it.
    if (!ini.contains(kSectionImportacao, kKeyFirma)) {
        // Here presence alone counts: a FIRMA already written empty is left as it is and does not
        // set changed.
        ini.setValue(kSectionImportacao, kKeyFirma, QString());
        changed = true;
    }
    return changed;
}

QString localFolderPath(const QString& folder) {
    QString path = folder;
    path.replace(u'\\', u'/');
    const auto isDriveRoot = [&] { return path.size() == 3 && path[1] == u':'; };  // "C:/"
    while (path.size() > 1 && path.endsWith(u'/') && !isDriveRoot())
        path.chop(1);
    return path.isEmpty() ? QStringLiteral("/") : path;
}

QString findFileIgnoringCase(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(fileName)))
        return dir.filePath(fileName);
    // Hidden and system files are listed as well. A folder that does not exist or cannot be read
    // yields no entries, so the exact path below is returned.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(fileName);
}

DatabaseCredentials readPayrollCredentials(const QString& firmaFolder) {
    const IniFile ini(findFileIgnoringCase(localFolderPath(firmaFolder), kPayrollIniFileName));
    DatabaseCredentials c{ini.value(kSectionGeral, kKeyUcUsuario), ini.value(kSectionGeral, kKeyUcChave)};
    // A missing file reads as empty, so it also ends here with both defaults.
    if (c.user.isEmpty())
        c.user = QStringLiteral("SYSDBA");
    if (c.password.isEmpty())
        c.password = builtInSecrets().databasePasswordDefault;
    return c;
}
