// A start that cannot go on safely stops and says why. A damaged VxPPP.ini
// is refused and left as it was, where it was read as empty and made the
// program open a new, empty company database; a company database that is
// damaged, or no company database, is told as such and never replaced. A
// signal ends the program at any moment of its start, its error box included.
#include "app_fixture.h"
#include "program_process.h"

#include "data/fb/connection.h"
#include "data/fb/service_manager.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "company_db.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <csignal>

namespace {

// A missing or unreadable file gives an empty array.
QByteArray contentsOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT returns only from this helper; the calling test goes on, with the failure
// recorded.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every company database file under `folder`, at any depth.
QStringList companyDatabasesUnder(const QString& folder) {
    // Hidden files are included and subfolders searched, so an empty list means no company
    // database was made anywhere under the root.
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("PPP*.GDB"), QStringLiteral("LOCAL*")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next();
    return found;
}

// One way of damaging VxPPP.ini: a label for SCOPED_TRACE and the exact bytes written over the
// file.
struct DamagedIni {
    const char* name;
    QByteArray bytes;
};

// The NUL case keeps valid sections and a real BDNome, so only the NUL inside ServidorNome makes
// it damaged.
std::vector<DamagedIni> damagedInis(const QString& databaseFolder) {
    return {
        {"a binary file", QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00\x00\x00\x03\x00\x3e\x00", 16).repeated(40)},
        {"a NUL byte inside a value",
         QByteArray("[INTERBASE]\r\nServidorNome=LOCAL") + QByteArray(1, '\0') +
             QByteArray("HOST\r\nBDNome=") + QFile::encodeName(databaseFolder) + "/sis001.gdb\r\n"},
        {"text that is no ini file", "Estas linhas foram gravadas por cima\r\ndo arquivo de configuracao.\r\n"},
    };
}

}  // namespace

TEST_F(ProgramFolderTest, ADamagedVxPPPIniIsRefusedNamedAndLeftAsItWas) {
    const QString ini = programFolder + QStringLiteral("/VxPPP.ini");
    // For each case the start must throw, naming the file and calling it damaged. The ini must
    // keep its bytes, and no company database may appear.
    for (const DamagedIni& c : damagedInis(databaseFolder)) {
        SCOPED_TRACE(c.name);
        writeBytes(ini, c.bytes);
        try {
            // Reaching the next line means no exception was thrown.
            startProgram(launcherArguments("1", "86.420.975/0001-94", "ACME")).runFirstActivation();
            ADD_FAILURE() << "the program started";
        } catch (const std::runtime_error& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(ini)) << e.what();
            EXPECT_TRUE(text.contains(QStringLiteral("está danificado"))) << e.what();
        }
        // The run is ended before the file and the folders are inspected.
        stopProgram();
        EXPECT_EQ(contentsOf(ini), c.bytes);
        EXPECT_EQ(companyDatabasesUnder(dir.path()), QStringList());
    }
}

TEST_F(ProgramFolderTest, ASignalEndsTheProgramAtAnyMomentOfItsStart) {
    const QString ini = programFolder + QStringLiteral("/VxPPP.ini");
    const QString home = dir.filePath(QStringLiteral("home"));
    // The predicate startUntil waits on, before a signal is sent.
    const auto waitingInItsErrorBox = [](qint64 pid) { return idleFor(pid, 500); };

    // VxPPP.ini is a folder: the start stops in its error box.
    ASSERT_TRUE(QFile::remove(ini));
    // A folder at the ini's path makes reading it fail in a way other than bad contents.
    ASSERT_TRUE(QDir().mkpath(ini));
    {
        ProgramProcess vxppp(programFolder, home);
        ASSERT_TRUE(vxppp.startUntil(launcherArguments("1", "86.420.975/0001-94", "ACME"), waitingInItsErrorBox));
        // SIGTERM here and SIGINT below, so both signals are tried while the error box is open.
        EXPECT_TRUE(vxppp.endsOnSignal(SIGTERM));
    }
    // The folder must go so the next part can write a file at the same path.
    ASSERT_TRUE(QDir(ini).removeRecursively());

    // A damaged VxPPP.ini: the same, and nothing is created or written.
    const QByteArray binary = damagedInis(databaseFolder)[1].bytes;
    writeBytes(ini, binary);
    {
        ProgramProcess vxppp(programFolder, home);
        ASSERT_TRUE(vxppp.startUntil(launcherArguments("1", "86.420.975/0001-94", "ACME"), waitingInItsErrorBox));
        EXPECT_TRUE(vxppp.endsOnSignal(SIGINT));
    }
    // After the signal the ini keeps its bytes, and still no database exists.
    EXPECT_EQ(contentsOf(ini), binary);
    EXPECT_EQ(companyDatabasesUnder(dir.path()), QStringList());
}

TEST_F(ProgramFolderTest, ADamagedCompanyDatabaseIsToldAndNeverReplaced) {
    const QString database = databasePath(1);
    // The user tables of `database`, as the engine lists them.
    const auto tablesOf = [&] {
        fb::Connection c = fb::Connection::attach({database, kTestDbUser, kTestDbPassword});
        fb::Transaction t(c);
        fb::Statement read(t, "select trim(rdb$relation_name) from rdb$relations where coalesce(rdb$system_flag, 0) = 0");
        read.execute();
        QStringList names;
        while (read.fetch()) names << read.value(0).toString();
        return names;
    };
    const struct {
        const char* name;
        std::function<void()> make;
        // Chooses the final check: tables for a database the engine opened, bytes for every other
        // case.
        bool opens;  // a database the engine opens (and so rewrites its header)
    } cases[] = {
        {"an empty file", [&] { writeBytes(database, {}); }, false},
        {"a text file", [&] { writeBytes(database, "PPPs da empresa ACME, um por linha\n"); }, false},
        {"a database that is no company database",
         [&] {
             fb::CreateParams p;
             p.connection = {database, kTestDbUser, kTestDbPassword};
             fb::Connection created = fb::Connection::create(p);
             created.executeImmediate("create table NOTAS (TEXTO varchar(20))");
         },
         true},
        {"a company database cut to half its size",
         [&] {
             prepareCompanyDatabase(1);
             QFile f(database);
             ASSERT_TRUE(f.resize(f.size() / 2));
         },
         false},
    };
    writeDados(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no file at the database path.
        QFile::remove(database);
        c.make();
        // Taken after make, so it is the damaged state the program must leave untouched.
        const QByteArray before = contentsOf(database);
        prompts.messages.clear();
        startProgram(launcherArguments("1", "86.420.975/0001-94", "ACME")).runFirstActivation();
        EXPECT_TRUE(window->isEnding());
        // Exactly one message; any others are joined into the failure text.
        ASSERT_EQ(prompts.messages.size(), 1u) << prompts.texts().join(" | ").toStdString();
        EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(prompts.messages[0].text,
                  QStringLiteral("O arquivo %1 não é um banco de dados da empresa ou está danificado.")
                      .arg(QDir::toNativeSeparators(database)));
        EXPECT_FALSE(prompts.messages[0].details.isEmpty()) << "the engine's own words, under Detalhes";
        stopProgram();
        // An opened database may have its header rewritten, so its tables are compared instead of
        // its bytes.
        if (c.opens)
            EXPECT_EQ(tablesOf(), QStringList{QStringLiteral("NOTAS")}) << "nothing is added to it";
        else
            EXPECT_EQ(contentsOf(database), before) << "the file is left as it was";
    }
}

TEST_F(ProgramFolderTest, ACompanyDatabaseOutOfUseIsToldInPortugueseWithTheServersWords) {
    const QString database = prepareCompanyDatabase(1);
    writeDados(1);
    // An empty server part with the test credentials; the copied database is shut down before the
    // program starts.
    fb::ServiceManager::attach({{}, kTestDbUser, kTestDbPassword}).shutDown(database);
    startProgram(launcherArguments("1", "86.420.975/0001-94", "ACME")).runFirstActivation();
    EXPECT_TRUE(window->isEnding());
    ASSERT_EQ(prompts.messages.size(), 1u) << prompts.texts().join(" | ").toStdString();
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("está fora de uso"))) << prompts.messages[0].text.toStdString();
    EXPECT_TRUE(prompts.messages[0].details.contains(QStringLiteral("shutdown")));
    stopProgram();
    // Brought back online only after the run ends, so empresaRows can attach. No rows and no error
    // show it is the same copied database.
    fb::ServiceManager::attach({{}, kTestDbUser, kTestDbPassword}).bringOnline(database);
    EXPECT_EQ(empresaRows(1).size(), 0u) << "the database is there as it was";
}
