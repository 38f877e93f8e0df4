/*
 * Checks the program's settings code. writeMissingDefaults fills the six setup keys of an IniFile
 * and keeps whatever else it finds. platformDefaults chooses the database location outside
 * Windows, and readPayrollCredentials finds and reads the credentials file in the payroll folder.
 * localFolderPath rewrites Windows-style folders, and builtInSecrets lets environment variables
 * replace the built-in words. Tests that depend on a built-in word first set its variable to empty
 * through EnvironmentGuard, so a value exported on the machine cannot change what they expect.
 * Each guard restores its variable when its scope ends.
 */
#include "data/ppp_settings.h"

#include "test_files.h"

#include "data/built_in_secrets.h"
#include "data/company_database_name.h"
#include "data/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvironmentGuard {
public:
    // A variable set to an empty value still counts as set, so it is remembered and later restored
    // as empty rather than removed.
    EnvironmentGuard(const char* name, const QByteArray& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name))
            old_ = qgetenv(name);
        qputenv(name, value);
    }
    // Puts back the remembered value, or unsets a variable that was absent at construction, so
    // later tests see the machine's own environment again.
    ~EnvironmentGuard() {
        if (old_)
            qputenv(name_, *old_);
        else
            qunsetenv(name_);
    }

private:
    // Points at the caller's string, which must outlive the guard; every use here passes a string
    // literal.
    const char* name_;
    // nullopt means the variable was not set when the guard was made.
    std::optional<QByteArray> old_;
};

// Reads raw bytes so the tests can compare line endings exactly; a failed open is recorded as a
// test failure and the returned array is then empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Server address, server name and database path, in the order the INTERBASE keys ServidorIP,
// ServidorNome and BDNome show them in the first test.
const Defaults kTestDefaults{"10.0.0.5", "LOCALHOST", "/srv/vx/bd/sis001.gdb"};

// A missing file gets three sections with CRLF endings, a blank line between sections, and FIRMA
// written empty. Reopening the saved file shows that once every key is present the call returns
// false and marks nothing modified.
TEST(WriteMissingDefaults, FirstStartWritesTheSixKeysInOrderAndAnEmptyPayrollFolder) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath("VxPPP.ini"));
    EXPECT_TRUE(writeMissingDefaults(ini, kTestDefaults));
    ini.save();
    EXPECT_EQ(readAll(ini.path()),
              "[AMBIENTE]\r\nCorForm=clBtnFace\r\nCorDbNav=clBtnFace\r\nCorFocus=clInfoBk\r\n\r\n"
              "[INTERBASE]\r\nServidorIP=10.0.0.5\r\nServidorNome=LOCALHOST\r\nBDNome=/srv/vx/bd/sis001.gdb\r\n\r\n"
              "[IMPORTACAO]\r\nFIRMA=\r\n");

    IniFile again(ini.path());
    EXPECT_FALSE(writeMissingDefaults(again, kTestDefaults));
    EXPECT_FALSE(again.isModified());
}

// Sections match whatever their case ([ambiente], [Interbase]), and the file's LF endings and
// lowercase names survive. Only a value that is empty, like BDNome, or blank after trimming, like
// CorForm with two spaces, gets its default; FIRMA=/folha/ is left alone.
TEST(WriteMissingDefaults, FillsBlankKeysAndKeepsTheOthers) {
    QTemporaryDir dir;
    const QString path = dir.filePath("VxPPP.ini");
    writeFile(path,
              "[ambiente]\nCorForm=  \nCorDbNav=clRed\nCorFocus=clYellow\n"
              "[Interbase]\nServidorIP=192.168.0.9\nServidorNome=servidor\nBDNome=\n"
              "[IMPORTACAO]\nFIRMA=/folha/\n");
    IniFile ini(path);
    EXPECT_TRUE(writeMissingDefaults(ini, kTestDefaults));
    ini.save();
    EXPECT_EQ(readAll(path),
              "[ambiente]\nCorForm=clBtnFace\nCorDbNav=clRed\nCorFocus=clYellow\n"
              "[Interbase]\nServidorIP=192.168.0.9\nServidorNome=servidor\nBDNome=/srv/vx/bd/sis001.gdb\n"
              "[IMPORTACAO]\nFIRMA=/folha/\n");

    // An empty FIRMA is the default: it stays as it is.
    const QString complete = dir.filePath("completo.ini");
    writeFile(complete,
              "[AMBIENTE]\nCorForm=clRed\nCorDbNav=clRed\nCorFocus=clRed\n"
              "[INTERBASE]\nServidorIP=1.2.3.4\nServidorNome=LOCALHOST\nBDNome=/bd/sis001.gdb\n"
              "[IMPORTACAO]\nFIRMA=\n");
    // Every key filled and FIRMA empty counts as complete, so nothing is written and the IniFile
    // stays unmodified.
    IniFile unchanged(complete);
    EXPECT_FALSE(writeMissingDefaults(unchanged, kTestDefaults));
    EXPECT_FALSE(unchanged.isModified());
}

#ifndef Q_OS_WIN
TEST(PlatformDefaults, FirstStartUsesTheEmbeddedEngineInTheUsersDataFolder) {
    // The application name may not be set, or may change; the folder must not follow it.
    const QString oldName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("qualquer-nome");
    // The name is put back right after the call, before any expectation can fail, so other tests
    // keep the application's real name.
    const Defaults d = platformDefaults();
    QCoreApplication::setApplicationName(oldName);

    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(d.serverName, "LOCALHOST");
    EXPECT_FALSE(d.serverAddress.isEmpty());
    // The path is the generic data folder followed by VxPPP/bd/sis001.gdb, so it does not depend
    // on the application name set above.
    EXPECT_EQ(d.databasePath, dataFolder + "/VxPPP/bd/sis001.gdb");
    EXPECT_TRUE(QDir::isAbsolutePath(d.databasePath));
    // The company databases then sit beside it, opened by path alone.
    EXPECT_EQ(companyDatabaseName(d.serverName, d.databasePath, "1"), dataFolder + "/VxPPP/bd/PPP00001.GDB");
}
#endif

// Each test gets its own temporary folder, removed with the fixture, standing for the payroll
// folder that FIRMA names.
class PayrollCredentialsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString folder() const { return dir.path(); }
    // Takes a file name so that tests can try other capitalisations of the credentials file.
    void writeIni(const QByteArray& bytes, const QString& name = "VXICON.INI") {
        writeFile(dir.filePath(name), bytes);
    }
};

// One row of the table-driven credentials test; vxicon holds the file's bytes when the file should
// exist.
struct CredentialsCase {
    const char* name;
    std::optional<QByteArray> vxicon;  // nullopt: no file
    QString user;
    QString password;
};

// User and password fall back to their defaults independently, and only when missing or blank. The
// keys count only under GERAL, with section and key names matched whatever their case.
TEST_F(PayrollCredentialsTest, ReadsGeralWithDefaultsForMissingOrBlankValues) {
    const CredentialsCase cases[] = {
        {"no file", std::nullopt, "SYSDBA", "quillpond"},
        {"both set", "[GERAL]\r\nUC_USUARIO=ADMIN\r\nUC_CHAVE=segredo\r\n", "ADMIN", "segredo"},
        {"user present but empty", "[GERAL]\nUC_USUARIO=\nUC_CHAVE=segredo\n", "SYSDBA", "segredo"},
        {"password blank", "[geral]\nuc_usuario=ADMIN\nUC_CHAVE=   \n", "ADMIN", "quillpond"},
        {"keys in another section", "[OUTRA]\nUC_USUARIO=ADMIN\nUC_CHAVE=segredo\n", "SYSDBA", "quillpond"},
    };
    // Empties the override so the blank-password cases expect the built-in default and not a value
    // from the machine.
    EnvironmentGuard builtInPassword("VXPPP_DB_PASSWORD_DEFAULT", "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one folder, so the previous case's file is removed first; when none
        // exists the remove simply returns false.
        QFile::remove(dir.filePath("VXICON.INI"));
        if (c.vxicon)
            writeIni(*c.vxicon);
        // The trailing slash stands for a FIRMA value that ends in a separator.
        const DatabaseCredentials got = readPayrollCredentials(folder() + "/");
        EXPECT_EQ(got.user, c.user);
        EXPECT_EQ(got.password, c.password);
    }
}

TEST_F(PayrollCredentialsTest, FindsTheFileHoweverFirmaAndTheNameAreWritten) {
    // A capitalisation other than VXICON.INI must still be found.
    writeIni("[GERAL]\nUC_USUARIO=ADMIN\n", "Vxicon.ini");  // as a Windows copy may name it
    QString backslashed = folder();
    backslashed.replace('/', '\\');
    const QString firmas[] = {folder(), folder() + "/", folder() + "\\",
#ifndef Q_OS_WIN
                              backslashed + "\\"
#endif
    };
    for (const QString& firma : firmas) {
        SCOPED_TRACE(firma.toStdString());
        EXPECT_EQ(readPayrollCredentials(firma).user, "ADMIN");
    }
}

#ifndef Q_OS_WIN
// Where the file system tells the two names apart, the file named exactly VXICON.INI is read in
// preference to the lowercase copy.
TEST_F(PayrollCredentialsTest, ExactNameWinsOverOtherSpellings) {
    writeIni("[GERAL]\nUC_USUARIO=OUTRO\n", "vxicon.ini");
    writeIni("[GERAL]\nUC_USUARIO=ADMIN\n", "VXICON.INI");
    EXPECT_EQ(readPayrollCredentials(folder()).user, "ADMIN");
}
#endif

TEST(LocalFolderPath, WindowsSeparatorsAndTrailingSeparators) {
    const struct {
        QString given;
        QString expected;
    } cases[] = {
        {"", "/"},  // no FIRMA: the root, where "\VXICON.INI" pointed
        {"\\", "/"},
        {"/folha/", "/folha"},
        {"\\\\servidor\\folha\\\\", "//servidor/folha"},
        {"C:\\", "C:/"},
        {"C:\\folha\\", "C:/folha"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localFolderPath(c.given), c.expected) << c.given.toStdString();
}

// With the variables empty the built-in words are used; with them set, each word is replaced
// independently.
TEST(BuiltInSecrets, EnvironmentOverridesTheHistoricalWords) {
    {
        EnvironmentGuard a("VXPPP_DB_PASSWORD_DEFAULT", "");
        EnvironmentGuard b("VXPPP_LAUNCHER_USER", "");
        EnvironmentGuard c("VXPPP_LAUNCHER_PASSWORD", "");
        const BuiltInSecrets s = builtInSecrets();
        EXPECT_EQ(s.databasePasswordDefault, "quillpond");
        EXPECT_EQ(s.launcherUser, "atendiz");
        EXPECT_EQ(s.launcherPassword, "kol47");
    }
    {
        EnvironmentGuard a("VXPPP_DB_PASSWORD_DEFAULT", "outra");
        EnvironmentGuard b("VXPPP_LAUNCHER_USER", "usuario");
        EnvironmentGuard c("VXPPP_LAUNCHER_PASSWORD", "senha");
        const BuiltInSecrets s = builtInSecrets();
        EXPECT_EQ(s.databasePasswordDefault, "outra");
        EXPECT_EQ(s.launcherUser, "usuario");
        EXPECT_EQ(s.launcherPassword, "senha");

        QTemporaryDir empty;
        // The override also reaches readPayrollCredentials: a folder without a credentials file
        // yields the overridden default password.
        EXPECT_EQ(readPayrollCredentials(empty.path()).password, "outra");
    }
}

}  // namespace
