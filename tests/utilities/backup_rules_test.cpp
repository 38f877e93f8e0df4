// The naming and path rules of backup and restore.
#include "qt_printers.h"
#include "utilities/backup/backup_paths.h"

#include <gtest/gtest.h>

// Traced from the first case: 15 March 2015 at 14:05:03 becomes 150315_140503, that is day, month
// and two-digit year, then hour, minute and second. PPP00001.GDB gives 00001; clash 1 adds
// nothing, while clash 2 adds _2.
TEST(BackupRules, ArchiveNameIsTheCompanyAndTheSecondOfTheBackup) {
    const struct {
        QDateTime when;
        const char* database;
        int clash;
        const char* name;
    } cases[] = {
        {QDateTime(QDate(2015, 3, 15), QTime(14, 5, 3)), "PPP00001.GDB", 1, "bkp_VXPPP_00001_150315_140503.zip"},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0, 59)), "PPP00002.GDB", 1, "bkp_VXPPP_00002_010100_000059.zip"},
        {QDateTime(QDate(2099, 12, 31), QTime(23, 59, 0)), "ppp123456.gdb", 1, "bkp_VXPPP_123456_311299_235900.zip"},
        {QDateTime(QDate(2015, 3, 15), QTime(14, 5, 3)), "PPP00001.GDB", 2, "bkp_VXPPP_00001_150315_140503_2.zip"},
        // A database named otherwise (on a server) is named whole.
        {QDateTime(QDate(2015, 3, 15), QTime(14, 5, 3)), "empresa.fdb", 1, "bkp_VXPPP_empresa_150315_140503.zip"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backupArchiveName(c.when, QString::fromLatin1(c.database), c.clash), QString::fromLatin1(c.name));
}

// Only PPP followed by digits and .GDB, in either case, counts. No digits, a letter among the
// digits, a prefix before PPP, an extra suffix or an empty name all fail.
TEST(BackupRules, CompanyDatabasesAreToldByTheirNames) {
    for (const char* name : {"PPP00001.GDB", "ppp00002.gdb", "PPP123456.GDB"})
        EXPECT_TRUE(isCompanyDatabaseFile(QString::fromLatin1(name))) << name;
    for (const char* name : {"PPP.GDB", "PPP0000A.GDB", "XPPP00001.GDB", "PPP00001.GDB.delta", "notas.txt", ""})
        EXPECT_FALSE(isCompanyDatabaseFile(QString::fromLatin1(name))) << name;
}

// A name without .zip in any case gets .ZIP in upper case. Names already ending in .zip keep their
// own case, and names of four characters or fewer, such as a.gz, stay as chosen.
TEST(BackupRules, ZipExtensionIsAddedToLongerNamesWithoutIt) {
    const struct {
        const char* chosen;
        const char* used;
    } cases[] = {
        {"/home/ana/bkp_VXPPP_150315_1405", "/home/ana/bkp_VXPPP_150315_1405.ZIP"},
        {"C:\\copias\\bkp.zip", "C:\\copias\\bkp.zip"},
        {"C:\\copias\\BKP.ZIP", "C:\\copias\\BKP.ZIP"},
        {"copia.Zip", "copia.Zip"},
        {"a.gz", "a.gz"},  // four characters: left alone
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(withZipExtension(QString::fromLatin1(c.chosen)), QString::fromLatin1(c.used));
}

TEST(BackupRules, DatabaseLocationTellsAServerFromALocalFile) {
    const struct {
        const char* connection;
        const char* server;
        const char* path;
        const char* file;
    } cases[] = {
        {"/home/ana/.local/share/VxPPP/bd/PPP00001.GDB", "", "/home/ana/.local/share/VxPPP/bd/PPP00001.GDB",
         "PPP00001.GDB"},
        {"C:\\dados\\PPP00007.GDB", "", "C:\\dados\\PPP00007.GDB", "PPP00007.GDB"},
        {"servidor:e:\\vx\\bd\\sis\\PPP00012.GDB", "servidor", "e:\\vx\\bd\\sis\\PPP00012.GDB", "PPP00012.GDB"},
        {"10.0.0.5:/srv/firebird/PPP00003.GDB", "10.0.0.5", "/srv/firebird/PPP00003.GDB", "PPP00003.GDB"},
        {"servidor/3051:/srv/PPP00003.GDB", "servidor/3051", "/srv/PPP00003.GDB", "PPP00003.GDB"},
        {"PPP00001.GDB", "", "PPP00001.GDB", "PPP00001.GDB"},
    };
    for (const auto& c : cases) {
        const DatabaseLocation location = databaseLocation(QString::fromLatin1(c.connection));
        EXPECT_EQ(location.server, QString::fromLatin1(c.server)) << c.connection;
        EXPECT_EQ(location.path, QString::fromLatin1(c.path)) << c.connection;
        EXPECT_EQ(location.fileName(), QString::fromLatin1(c.file)) << c.connection;
        EXPECT_EQ(location.isLocal(), *c.server == 0) << c.connection;
    }
}

// Accepted entries come back with backslashes turned into slashes and without a leading ./ or a
// trailing slash. An entry is refused if it climbs above the folder, starts at a root, drive or
// share, holds a colon, or names nothing.
TEST(BackupRules, EntriesThatWouldLandOutsideTheFolderAreRefused) {
    const struct {
        const char* entry;
        const char* path;  // nullptr: refused
    } cases[] = {
        {"PPP00001.GDB", "PPP00001.GDB"},
        {"sub/pasta/x.txt", "sub/pasta/x.txt"},
        {"sub\\x.txt", "sub/x.txt"},
        {"./x.txt", "x.txt"},
        {"sub/", "sub"},
        {"../x", nullptr},
        {"sub/../../x", nullptr},
        {"sub\\..\\..\\x", nullptr},
        {"..", nullptr},
        {"/etc/passwd", nullptr},
        {"\\\\servidor\\x", nullptr},
        {"C:\\x.txt", nullptr},
        {"c:x.txt", nullptr},
        {"x.txt:fluxo", nullptr},
        {"", nullptr},
        {"./", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> path = safeEntryPath(QString::fromLatin1(c.entry));
        if (c.path)
            EXPECT_EQ(path.value_or(QStringLiteral("<recusado>")), QString::fromLatin1(c.path)) << c.entry;
        else
            EXPECT_FALSE(path.has_value()) << c.entry << " -> " << path->toStdString();
    }
}
