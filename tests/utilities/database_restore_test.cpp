// Restores from archives built by the tests, good and bad: a restore writes
// everything or nothing, and never replaces a database in use.
#include "archive_fixtures.h"
#include "company_db.h"

#include "qt_printers.h"
#include "utilities/backup/database_restore.h"
#include "utilities/backup/zip_archive.h"
#include "data/fb/db_error.h"
#include "data/fb/interruption.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/refusal_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <deque>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Fixture for restores run without a window: each test gets a fresh temporary directory with
// "arquivos" for archives and "restaurado" as the restore folder. "restaurado" already holds a
// PPP00001.GDB reading "banco antigo", so a test can tell whether a restore replaced it or left it
// alone.
class DatabaseRestoreTest : public ::testing::Test {
protected:
    // An ASSERT failing here returns from SetUp, and gtest then skips the test body, so no test
    // runs against a half-built directory.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("arquivos")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("restaurado")));
        put(QStringLiteral("restaurado/PPP00001.GDB"), "banco antigo");
    }

    // Every path is built under the temporary directory, which is removed with the fixture, so
    // nothing outside it is touched.
    QString path(const QString& relative) const { return dir.filePath(relative); }
    QString restaurado() const { return path(QStringLiteral("restaurado")); }
    // Every test writes its archive to this one path; the looping tests remove it before they
    // rebuild it for each case.
    QString archive() const { return path(QStringLiteral("arquivos/bkp_VXPPP_150315_1405.zip")); }

    // WriteOnly truncates, so put also overwrites an existing file with exactly these bytes. The
    // ASSERT only returns from put, not from the calling test, and the write's result is not
    // checked.
    void put(const QString& relative, const QByteArray& bytes) {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // As vxppp-cli restores: asking nothing.
    DatabaseRestore::Outcome restore(const QString& archivePath, const QString& folder) {
        // Built with prompts and credentials only, with no open company and no database name. A
        // new instance per call keeps no state between restores, but prompts is shared and keeps
        // collecting messages, so tests clear it themselves.
        return DatabaseRestore(prompts, {kTestDbUser, kTestDbPassword}).RestoreExecute(archivePath, folder);
    }

    QTemporaryDir dir;
    // Records the messages shown and the questions asked, and replays scripted answers; tests read
    // messages, texts(), answers, questionsAsked and questionDefaults.
    ScriptedPrompts prompts;
};

}  // namespace

// The first case has a blank folder too, yet reports only the blank archive, and the third has a
// valid folder, yet a directory given as the archive counts as missing. So the archive is checked
// before the folder, and exactly one message is shown, the first failure's.
TEST_F(DatabaseRestoreTest, ChecksComeInOrderAndStopBeforeAnythingIsWritten) {
    // A valid archive, so the cases that get past the archive checks go on to the folder checks.
    writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), "novo"}});
    const struct {
        QString archive;
        QString folder;
        DatabaseRestore::Outcome outcome;
        const char* message;
    } cases[] = {
        {QStringLiteral("  "), QString(), DatabaseRestore::Outcome::ArchiveBlank, "Escolha um arquivo."},
        {path(QStringLiteral("arquivos/nao-existe.zip")), QString(), DatabaseRestore::Outcome::ArchiveMissing,
         "Arquivo não existe!"},
        {path(QStringLiteral("arquivos")), restaurado(), DatabaseRestore::Outcome::ArchiveMissing,
         "Arquivo não existe!"},
        {archive(), QString(), DatabaseRestore::Outcome::FolderBlank,
         "Escolha um diretório para restaurar o Banco de Dados."},
        {archive(), path(QStringLiteral("nao-existe")), DatabaseRestore::Outcome::FolderMissing,
         "Diretório não existe."},
    };
    // Snapshot of the whole temporary directory, so a file created in either folder by any case
    // fails the final check.
    const auto before = folderContents(dir.path());
    for (const auto& c : cases) {
        // Cleared on each pass so that each case's single message is checked on its own.
        prompts.messages.clear();
        EXPECT_EQ(restore(c.archive, c.folder), c.outcome) << c.message;
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(folderContents(dir.path()), before);
}

// A root file, a file two folders deep with no entries for those folders, and an explicit
// empty-folder entry "vazia/".
TEST_F(DatabaseRestoreTest, ReplacesFilesKeepsRelativePathsAndLeavesNothingElse) {
    writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), "banco novo"},
                             {QStringLiteral("sub/pasta/notas.txt"), "notas"},
                             {QStringLiteral("vazia/"), QByteArray()}});
    // A folder typed with its separator works as one typed without.
    EXPECT_EQ(restore(archive(), restaurado() + u'/'), DatabaseRestore::Outcome::Done);
    // On success the only prompt is the success message.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Arquivo Restaurado com Sucesso!")});
    // folderContents keys entries relative to the folder with a leading slash and marks folders
    // "<pasta>". The intermediate folders sub and sub/pasta appear though the archive had no
    // entries for them, and nothing else is left, no hidden work folder either.
    const QMap<QString, QByteArray> expected{{QStringLiteral("/PPP00001.GDB"), "banco novo"},
                                             {QStringLiteral("/sub"), "<pasta>"},
                                             {QStringLiteral("/sub/pasta"), "<pasta>"},
                                             {QStringLiteral("/sub/pasta/notas.txt"), "notas"},
                                             {QStringLiteral("/vazia"), "<pasta>"}};
    EXPECT_EQ(folderContents(restaurado()), expected);
}

// Each case builds a bad archive. The restore must throw ArchiveError naming the archive path, and
// the bad entry when one is given, with the directory unchanged and no prompt shown. Two cases put
// a good PPP00001.GDB before the bad entry, so writing entry by entry would already have replaced
// it.
TEST_F(DatabaseRestoreTest, BadArchivesAreRefusedNamingTheArchiveAndEntryWithNothingWritten) {
    const QString outside = path(QStringLiteral("fora.txt"));
    const struct {
        const char* name;
        std::function<void()> build;
        const char* entryNamed;  // nullptr: the archive as a whole is bad
    } cases[] = {
        {"a step out of the folder",
         [&] { writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), "novo"}, {QStringLiteral("../fora.txt"), "x"}}); },
         "../fora.txt"},
        {"a step out hidden behind a Windows separator",
         [&] { writeArchive(archive(), {{QStringLiteral("sub\\..\\..\\fora.txt"), "x"}}); }, "sub\\..\\..\\fora.txt"},
        {"an absolute path",
         [&] { writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), "novo"}, {outside, "x"}}); },
         nullptr /* named below */},
        {"a folder that leads outside through a link",
         [&] {
             // Read as text, the link's entry "atalho/fora.txt" stays inside the folder; only
             // following the link shows it lands on fora.txt at the temporary root.
             ASSERT_TRUE(QFile::link(dir.path(), path(QStringLiteral("restaurado/atalho"))));
             writeArchive(archive(), {{QStringLiteral("atalho/fora.txt"), "x"}});
         },
         "atalho/fora.txt"},
        {"a truncated archive",
         [&] {
             writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), QByteArray(20000, 'n')}});
             // The archive is cut short after being written, so it ends partway through.
             truncateFile(archive(), 0.6);
         },
         nullptr},
        {"a wrong checksum after a good entry",
         [&] {
             writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), "banco novo"},
                                      {QStringLiteral("notas.txt"), "conteudo com a soma errada"}});
             // The first entry is intact, so the bad checksum only shows after a good entry has
             // been read, and still nothing may be written.
             breakChecksum(archive(), QStringLiteral("notas.txt"));
         },
         "notas.txt"},
        {"not a ZIP at all", [&] { put(QStringLiteral("arquivos/bkp_VXPPP_150315_1405.zip"), "banco antigo"); },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's archive so each build starts from nothing.
        QFile::remove(archive());
        c.build();
        // Taken after the build, so the link and any files the case created belong to the
        // baseline.
        const auto before = folderContents(dir.path());
        prompts.messages.clear();
        try {
            restore(archive(), restaurado());
            // Reached only if the restore returned instead of throwing.
            ADD_FAILURE() << "restored";
        } catch (const ArchiveError& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(archive())) << e.what();
            if (c.entryNamed) {
                EXPECT_TRUE(text.contains(QString::fromUtf8(c.entryNamed))) << e.what();
            }
            // The absolute-path case leaves entryNamed null because its entry is a runtime path,
            // so that path is checked here instead.
            if (QString::fromUtf8(c.name) == u"an absolute path") {
                EXPECT_TRUE(text.contains(outside)) << e.what();
            }
        }
        EXPECT_EQ(folderContents(dir.path()), before);
        // The escaping cases all aim at fora.txt at the temporary root, so its absence shows no
        // case wrote outside the folder.
        EXPECT_FALSE(QFileInfo::exists(outside));
        EXPECT_TRUE(prompts.messages.empty());
        // Removing a symbolic link removes the link, not the folder it points to; later cases then
        // start without it.
        QFile::remove(path(QStringLiteral("restaurado/atalho")));
    }
}

// The company database of the program, open on its connection.
class RestoreOverADatabaseInUseTest : public DataModuleDbTest {};

// The program's own open company database, at dbPath inside dir, is named to the restore as the
// open company's. A restore into its folder is refused with a single warning that names the file
// and tells the user to choose another folder, and the database and its connection stay as they
// were.
TEST_F(RestoreOverADatabaseInUseTest, TheOpenCompanyDatabaseIsNeverReplaced) {
    // A committed row written before, to show afterwards that the data survived.
    run("insert into SETOR (NOME) values ('GRAVADO ANTES')");
    const QString archive = dir.filePath(QStringLiteral("copia.zip"));
    writeArchive(archive, {{QStringLiteral("leia-me.txt"), "x"}, {QStringLiteral("PPP00001.GDB"), "outro banco"}});
    QFile file(dbPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's bytes before the restore, compared after it.
    const QByteArray before = file.readAll();

    // The third argument pairs the open company's path with an empty close callback; compare the
    // window test below, where the callback records that it ran.
    EXPECT_EQ(DatabaseRestore(prompts, {kTestDbUser, kTestDbPassword}, {dbPath, {}}).RestoreExecute(archive, dir.path()), DatabaseRestore::Outcome::Refused);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(prompts.messages[0].text.contains(QDir::toNativeSeparators(dbPath)));
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("Escolha outro diretório")));

    file.seek(0);
    EXPECT_EQ(file.readAll(), before);
    // leia-me.txt comes before the database in the archive, so its absence shows the refusal comes
    // before any entry is unpacked, not on reaching the database entry.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("leia-me.txt"))));
    EXPECT_EQ(committed("select count(*) from SETOR where NOME = 'GRAVADO ANTES'").toInt(), 1);
    // The program's connection still writes after the refusal.
    run("insert into SETOR (NOME) values ('GRAVADO DEPOIS')");
}

TEST_F(RestoreOverADatabaseInUseTest, ADatabaseAnotherProgramHasOpenIsNotReplacedEither) {
    // Without knowing the file, the restore still sees the engine's lock on it.
    const QString other = copyCompanyDatabase(dir.path(), QStringLiteral("PPP00002.GDB"));
    // This connection is separate from the program's, and the restore below is given no open
    // company, so only the engine's lock can reveal the database is in use.
    fb::Connection elsewhere = fb::Connection::attach({other, kTestDbUser, kTestDbPassword});
    const QString archive = dir.filePath(QStringLiteral("copia.zip"));
    writeArchive(archive, {{QStringLiteral("PPP00002.GDB"), "outro banco"}});

    EXPECT_EQ(DatabaseRestore(prompts, {kTestDbUser, kTestDbPassword}).RestoreExecute(archive, dir.path()), DatabaseRestore::Outcome::Refused);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains(QDir::toNativeSeparators(other)));
    elsewhere.close();
    // Still the copied database, far larger than the archive's 11-byte entry.
    EXPECT_GT(QFileInfo(other).size(), 100000);

    // Once nobody has it open, it is replaced.
    prompts.messages.clear();
    // The same archive, once the connection is closed.
    EXPECT_EQ(DatabaseRestore(prompts, {kTestDbUser, kTestDbPassword}).RestoreExecute(archive, dir.path()), DatabaseRestore::Outcome::Done);
    // Replaced by the 11 bytes of "outro banco".
    EXPECT_EQ(QFileInfo(other).size(), qint64(strlen("outro banco")));
}

// Archives that cannot be restored whole: refused with the reason before
// anything of the folder changes (today's restore replaced the database,
// then failed on the next entry).
TEST_F(DatabaseRestoreTest, AnArchiveThatCannotBeRestoredWholeChangesNothing) {
    // Each case names a part of the reason the error must contain, which also says "Nada foi
    // restaurado.". "PPP00001.GDB/extra.txt" needs the database file as a folder, "./notas.txt" is
    // the same place as "notas.txt", and "sub" clashes with the folder made below.
    const struct {
        const char* name;
        std::vector<FixtureEntry> entries;
        // Only the last case compresses: 8 << 20 = 8,388,608 zero bytes pack far below a hundredth
        // of their size.
        bool compressed;
        const char* reason;
    } cases[] = {
        {"an entry inside another entry's file",
         {{QStringLiteral("PPP00001.GDB"), "banco novo"}, {QStringLiteral("PPP00001.GDB/extra.txt"), "x"}}, false,
         "ficaria dentro de \"PPP00001.GDB\", que é um arquivo da mesma cópia"},
        {"one file twice", {{QStringLiteral("notas.txt"), "a"}, {QStringLiteral("./notas.txt"), "b"}}, false,
         "ocupa o mesmo lugar que o item \"notas.txt\""},
        {"a file where a folder already is", {{QStringLiteral("PPP00001.GDB"), "novo"}, {QStringLiteral("sub"), "x"}},
         false, "é um arquivo, e já existe uma pasta com esse nome"},
        {"no entry at all", {}, false, "não contém nenhum banco de dados"},
        {"folders only", {{QStringLiteral("vazia/"), {}}}, false, "não contém nenhum banco de dados"},
        {"entries that expand beyond a hundred times their size",
         {{QStringLiteral("PPP00001.GDB"), QByteArray(8 << 20, '\0')}}, true, "mais de 100 vezes"},
    };
    // Made once before the loop, so the folder is part of every case's baseline and the "sub" file
    // entry collides with it.
    ASSERT_TRUE(QDir(restaurado()).mkdir(QStringLiteral("sub")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(archive());
        // The third argument chooses compression for the entries.
        writeArchive(archive(), c.entries, c.compressed);
        const auto before = folderContents(dir.path());
        prompts.messages.clear();
        try {
            restore(archive(), restaurado());
            ADD_FAILURE() << "restored";
        } catch (const ArchiveError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.reason))) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Nada foi restaurado."))) << e.what();
        }
        EXPECT_EQ(folderContents(dir.path()), before);
        EXPECT_TRUE(prompts.messages.empty());
    }
}

// A small read-only file system is mounted over restaurado/sub. The database entry comes first in
// the archive, so the unwritable sub must be found before the database is replaced. The test is
// skipped where mounting is not possible.
TEST_F(DatabaseRestoreTest, AFolderThatCannotBeWrittenIsFoundBeforeTheDatabaseIsReplaced) {
    // A folder the restoring user may not write in (as the administrator
    // may write everywhere, a read-only disk stands for it).
    const TestDisk readOnly(path(QStringLiteral("restaurado/sub")), 1 << 20, true);
    if (!readOnly.mounted()) GTEST_SKIP() << "needs to mount a file system";
    writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), "banco novo"}, {QStringLiteral("sub/LEIAME.txt"), "x"}});
    try {
        restore(archive(), restaurado());
        ADD_FAILURE() << "restored";
    } catch (const ArchiveError& e) {
        // The message names the unwritable folder.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
            QStringLiteral("Não é possível gravar no diretório %1: o disco é somente leitura.")
                .arg(path(QStringLiteral("restaurado/sub")))))
            << e.what();
    }
    QFile old(path(QStringLiteral("restaurado/PPP00001.GDB")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("banco antigo"));
    // Hidden entries are listed too, so a work folder left behind would also fail this check.
    EXPECT_EQ(QDir(restaurado()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("PPP00001.GDB"), QStringLiteral("sub")}));
}

// A 3 MiB disk at "disco", holding an old database.
TEST_F(DatabaseRestoreTest, AFullDiskIsRefusedBeforehandAndSaysSoWhenItFillsUp) {
    const QString disco = path(QStringLiteral("disco"));
    const TestDisk small(disco, 3 << 20);
    if (!small.mounted()) GTEST_SKIP() << "needs to mount a file system";
    put(QStringLiteral("disco/PPP00001.GDB"), "banco antigo");

    // More than the disk holds: refused before anything is written.
    writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), randomBytes(4 << 20)}});
    auto before = folderContents(disco);
    try {
        restore(archive(), disco);
        ADD_FAILURE() << "restored";
    } catch (const ArchiveError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("disco cheio"))) << e.what();
    }
    // Nothing on the disk changed, the old database included.
    EXPECT_EQ(folderContents(disco), before);

    // It fits, but the disk fills up while it is unpacked.
    writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), randomBytes(2 << 20)}});
    DatabaseRestore filling(prompts, {kTestDbUser, kTestDbPassword});
    // At the first progress above zero the callback fills the disk with 64 KiB blocks; the
    // existence check makes it fill only once, so the restore's later writes meet a full disk
    // partway through.
    filling.progress = [&](int percent) {
        if (percent == 0 || QFileInfo::exists(path(QStringLiteral("disco/enchimento")))) return;
        QFile filler(path(QStringLiteral("disco/enchimento")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(64 << 10, 'x');
        // Ends at the first short write or failed flush, when the disk is full.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    };
    try {
        filling.RestoreExecute(archive(), disco);
        ADD_FAILURE() << "restored";
    } catch (const ArchiveError& e) {
        // The ": disco cheio." form, with colon and period, is the mid-unpack error, as against
        // the refusal made beforehand above.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral(": disco cheio."))) << e.what();
    }
    // The filler is removed before comparing, so the comparison covers only what the restore left.
    QFile::remove(path(QStringLiteral("disco/enchimento")));
    EXPECT_EQ(folderContents(disco), before) << "the unpacked part is gone";
}

// Only root can hand a file to another user; the replaced database must keep the old file's owner,
// group and mode, and a second entry makes the restore write more than one file.
TEST_F(DatabaseRestoreTest, AReplacedFileKeepsItsOwnerAndPermissions) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can give a file to another user";
    const QByteArray old = QFile::encodeName(path(QStringLiteral("restaurado/PPP00001.GDB")));
    // An owner other than root's, so a new file created by a restore running as root would show a
    // different owner.
    ASSERT_EQ(::chown(old.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(old.constData(), 0640), 0);
    writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), "banco novo"}, {QStringLiteral("novo.txt"), "x"}});
    ASSERT_EQ(restore(archive(), restaurado()), DatabaseRestore::Outcome::Done);
    struct stat replaced {};
    ASSERT_EQ(::stat(old.constData(), &replaced), 0);
    EXPECT_EQ(replaced.st_uid, 65534u);
    EXPECT_EQ(replaced.st_gid, 65534u);
    // 07777 keeps the permission and special bits and drops the file-type bits.
    EXPECT_EQ(replaced.st_mode & 07777, 0640u);
    QFile restored(QFile::decodeName(old));
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_EQ(restored.readAll(), QByteArray("banco novo"));
}

TEST_F(DatabaseRestoreTest, LeftoversOfKilledRestoresGoAndThoseAtWorkStay) {
    // Makes a hidden work folder in restaurado holding a 1000-byte file named "7" and, when asked,
    // an empty ".trava" lock file.
    const auto leftover = [&](const char* name, bool withLock) {
        const QString folder = path(QStringLiteral("restaurado/") + QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkpath(folder));
        put(QStringLiteral("restaurado/%1/7").arg(QString::fromLatin1(name)), QByteArray(1000, 'd'));
        if (withLock) put(QStringLiteral("restaurado/%1/.trava").arg(QString::fromLatin1(name)), {});
        return folder;
    };
    const QString killed = leftover(".vxppp-restauracao-aaaaaa", true);
    const QString running = leftover(".vxppp-restauracao-bbbbbb", true);
    const QString oldVersionFresh = leftover(".vxppp-restauracao-cccccc", false);
    const QString oldVersionStale = leftover(".vxppp-restauracao-dddddd", false);
    // Another restore still at work holds its lock.
    const int held = ::open(QFile::encodeName(running + QStringLiteral("/.trava")).constData(), O_RDONLY);
    // An exclusive, non-blocking lock on the running folder's lock file, held until close at the
    // end, as a restore still at work holds it.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // 120 seconds back, against 2 * 24 * 3600 = 172800 seconds (two days) for the stale one.
    for (const QString& folder : {killed, running, oldVersionFresh}) backdate(folder, 120);
    backdate(oldVersionStale, 2 * 24 * 3600);

    writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), "banco novo"}});
    ASSERT_EQ(restore(archive(), restaurado()), DatabaseRestore::Outcome::Done);
    // Its lock file exists but nobody holds it, so it is removed.
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(running));
    // Without a lock, age decides: two minutes old stays, two days old goes.
    EXPECT_TRUE(QFileInfo::exists(oldVersionFresh));
    EXPECT_FALSE(QFileInfo::exists(oldVersionStale));
    ::close(held);
}

TEST_F(DatabaseRestoreTest, AStopWhileUnpackingLeavesTheFolderAsItWas) {
    // 4 MiB, so the unpacking reports progress above zero.
    writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), randomBytes(4 << 20)}});
    const auto before = folderContents(dir.path());
    DatabaseRestore stopped(prompts, {kTestDbUser, kTestDbPassword});
    // Asks for an interruption at the first progress above zero, in the middle of the unpacking.
    stopped.progress = [](int percent) {
        if (percent > 0) fb::requestInterruption(SIGTERM);
    };
    EXPECT_THROW(stopped.RestoreExecute(archive(), restaurado()), fb::Interrupted);
    // Cleared right away, so the interruption request does not reach later fb calls.
    fb::clearInterruption();
    EXPECT_EQ(folderContents(dir.path()), before);
}

// A restore takes the database it replaces out of use before it unpacks
// anything: one attached to it then is refused at once, with nothing
// unpacked; one that tries to open it while the archive is unpacked, or just
// before the new file takes its place, is told a restore is under way, and
// the database is back in use, the new one, once the restore is done.
TEST_F(RestoreOverADatabaseInUseTest, TheDatabaseIsOutOfUseFromTheStartUntilTheNewFileIsInPlace) {
    // The target and a replacement copy with the same file name, in different folders.
    const QString target = copyCompanyDatabase(dir.path(), QStringLiteral("PPP00002.GDB"));
    QTemporaryDir elsewhere;
    const QString replacement = copyCompanyDatabase(elsewhere.path(), QStringLiteral("PPP00002.GDB"));
    {
        fb::Connection c = fb::Connection::attach({replacement, kTestDbUser, kTestDbPassword});
        // 'DA COPIA' exists only in the replacement, so the restored file can be told from the old
        // one; the block ends the connection before the file is read into the archive.
        c.executeImmediate(QStringLiteral("insert into SETOR (NOME) values ('DA COPIA')"));
    }
    QFile bytes(replacement);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    const QString archive = dir.filePath(QStringLiteral("copia.zip"));
    // A second, big entry: the unpacking takes a while.
    writeArchive(archive, {{QStringLiteral("PPP00002.GDB"), bytes.readAll()}, {QStringLiteral("anexo.bin"), randomBytes(8 << 20)}},
                 true);
    // Each count attaches anew, so it sees the file currently in place.
    const auto count = [](const QString& database, const char* nome) {
        fb::Connection c = fb::Connection::attach({database, kTestDbUser, kTestDbPassword});
        return firstValue(c, QStringLiteral("select count(*) from SETOR where NOME = :CODE"), QString::fromLatin1(nome))
            .toInt();
    };

    // Attached when the restore starts (an import at work): refused before
    // anything is unpacked, and the import goes on.
    {
        // Attached before the restore starts. The refusal must come with no progress above zero,
        // and afterwards this connection keeps working.
        fb::Connection importing = fb::Connection::attach({target, kTestDbUser, kTestDbPassword});
        DatabaseRestore first(prompts, {kTestDbUser, kTestDbPassword});
        bool unpacked = false;
        first.progress = [&](int percent) { unpacked = unpacked || percent > 0; };
        EXPECT_EQ(first.RestoreExecute(archive, dir.path()), DatabaseRestore::Outcome::Refused);
        EXPECT_FALSE(unpacked) << "refused before the unpacking";
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_TRUE(prompts.messages[0].text.contains(QDir::toNativeSeparators(target)));
        EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("está em uso")));
        importing.executeImmediate(QStringLiteral("insert into SETOR (NOME) values ('IMPORTADO')"));
    }
    EXPECT_EQ(count(target, "IMPORTADO"), 1);
    // The attachment after the database was not unpacked either.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("anexo.bin"))));

    // Tried while unpacking and just before the swap: kept out, and told why.
    prompts.messages.clear();
    QStringList refused;
    DatabaseRestore second(prompts, {kTestDbUser, kTestDbPassword});
    // At the first progress above zero, and again at 95%, it tries to attach, recording either the
    // success or the explanation of the engine's refusal; the test expects both attempts refused.
    second.progress = [&](int percent) {
        if (percent == 0 || (percent != 95 && !refused.isEmpty())) return;
        try {
            fb::Connection::attach({target, kTestDbUser, kTestDbPassword});
            refused << QStringLiteral("aberto em %1%").arg(percent);
        } catch (const fb::DbError& e) {
            refused << refusalExplanation(QString::fromUtf8(e.what()));
        }
    };
    EXPECT_EQ(second.RestoreExecute(archive, dir.path()), DatabaseRestore::Outcome::Done);
    EXPECT_EQ(refused, QStringList({kMsgBancoForaDeUso, kMsgBancoForaDeUso}));
    EXPECT_EQ(count(target, "DA COPIA"), 1) << "the new file is in place, and in use";
    // The imported row belonged to the old file, which has been replaced.
    EXPECT_EQ(count(target, "IMPORTADO"), 0);
    // No work file is left beside the target.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".vxppp-restauracao")));
}

// An archive holding several companies' databases (two backups in the same
// minute, by an earlier version): the window restores the open company's and
// another's only when the user says so, then asks once more, naming every
// database the restore replaces; nothing else is touched.
TEST_F(DatabaseRestoreTest, TheWindowRestoresOnlyTheDatabasesTheUserConfirms) {
    // um is the open company's database, given to the window below; dois is another company's.
    const QString um = path(QStringLiteral("restaurado/PPP00001.GDB"));
    const QString dois = path(QStringLiteral("restaurado/PPP00002.GDB"));
    // Builds the final confirmation: one line per replaced file, joined by \r, the open company's
    // line saying it is closed, overwritten and reopened.
    const auto replaces = [&](const QStringList& files) {
        QStringList lines;
        for (const QString& f : files)
            lines << (f == um ? QStringLiteral("%1 (o da empresa aberta: o sistema o fecha, grava a cópia no lugar dele "
                                               "e o abre de novo)")
                                    .arg(um)
                              : f);
        return QStringLiteral("A restauração substitui, pelos da cópia de segurança, somente estes bancos de dados:\r%1"
                              "\rO que foi gravado neles depois da cópia de segurança será perdido.\rConfirma a "
                              "restauração?")
            .arg(lines.join(u'\r'));
    };
    const QString ambas = path(QStringLiteral("arquivos/ambas.zip"));
    const QString soA2 = path(QStringLiteral("arquivos/so-a-2.zip"));
    // PPP00002.GDB comes before PPP00001.GDB in "ambas"; the confirmation lists them in that
    // order.
    writeArchive(ambas, {{QStringLiteral("PPP00002.GDB"), "nova 2"}, {QStringLiteral("PPP00001.GDB"), "nova 1"}});
    writeArchive(soA2, {{QStringLiteral("PPP00002.GDB"), "nova 2"}});
    const QString outra = QStringLiteral("A cópia de segurança %1 contém também o banco de dados PPP00002.GDB, da firma 2, "
                                         "que não é a empresa aberta.\rDeseja restaurá-lo também?")
                              .arg(ambas);
    const QString soOutra = QStringLiteral("A cópia de segurança %1 contém o banco de dados PPP00002.GDB, da firma 2, que "
                                           "não é a empresa aberta.\rDeseja restaurá-lo?")
                                .arg(soA2);
    // The answers are used in order. Cancelling replaces nothing and never runs the close
    // callback, which runs only when um is replaced.
    const struct {
        const char* name;
        QString archive;
        std::deque<bool> answers;
        QStringList questions;
        DatabaseRestore::Outcome outcome;
        QByteArray um, dois;
        bool closed;
    } cases[] = {
        {"the open company's only", ambas, {false, true}, {outra, replaces({um})}, DatabaseRestore::Outcome::Done,
         "nova 1", "antigo 2", true},
        {"both", ambas, {true, true}, {outra, replaces({dois, um})}, DatabaseRestore::Outcome::Done, "nova 1",
         "nova 2", true},
        {"both, then No to replacing them", ambas, {true, false}, {outra, replaces({dois, um})},
         DatabaseRestore::Outcome::Cancelled, "banco antigo", "antigo 2", false},
        {"another company's only, not wanted", soA2, {false}, {soOutra}, DatabaseRestore::Outcome::Cancelled,
         "banco antigo", "antigo 2", false},
        {"another company's only, wanted", soA2, {true, true}, {soOutra, replaces({dois})},
         DatabaseRestore::Outcome::Done, "banco antigo", "nova 2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both databases are reset and the prompts replaced, so each case starts from the same
        // files and answers.
        put(QStringLiteral("restaurado/PPP00001.GDB"), "banco antigo");
        put(QStringLiteral("restaurado/PPP00002.GDB"), "antigo 2");
        prompts = ScriptedPrompts();
        prompts.answers = c.answers;
        bool closed = false;
        // The window form: the open company's path with a callback that records the closing.
        DatabaseRestore window(prompts, {kTestDbUser, kTestDbPassword}, {um, [&] { closed = true; }});
        EXPECT_EQ(window.RestoreExecute(c.archive, restaurado()), c.outcome);
        EXPECT_EQ(prompts.questionsAsked, c.questions);
        // Every question, the final confirmation included, defaults to No.
        EXPECT_EQ(prompts.questionDefaults, std::vector<DefaultAnswer>(c.questions.size(), DefaultAnswer::No));
        EXPECT_EQ(closed, c.closed);
        const QMap<QString, QByteArray> expected{{QStringLiteral("/PPP00001.GDB"), c.um},
                                                 {QStringLiteral("/PPP00002.GDB"), c.dois}};
        EXPECT_EQ(folderContents(restaurado()), expected);
    }
}

// vxppp-cli asks nothing: it restores the database it is told, or the only
// one the archive holds, and refuses to choose for the user.
TEST_F(DatabaseRestoreTest, WithoutAWindowTheDatabaseIsTheOneNamedOrTheOnlyOne) {
    // Two databases in one archive. With no name the restore refuses and lists both in archive
    // order; with a name the archive lacks, it refuses naming it.
    put(QStringLiteral("restaurado/PPP00002.GDB"), "antigo 2");
    writeArchive(archive(), {{QStringLiteral("PPP00002.GDB"), "nova 2"}, {QStringLiteral("PPP00001.GDB"), "nova 1"}});
    const auto before = folderContents(dir.path());
    for (const QString& only : {QString(), QStringLiteral("PPP00003.GDB")}) {
        try {
            // Here the third argument is the database's name, unlike the window's path and
            // callback.
            DatabaseRestore(prompts, {kTestDbUser, kTestDbPassword}, only).RestoreExecute(archive(), restaurado());
            ADD_FAILURE() << "restored";
        } catch (const ArchiveError& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(only.isEmpty() ? QStringLiteral("de mais de uma empresa (PPP00002.GDB, PPP00001.GDB)")
                                                     : QStringLiteral("não contém o banco de dados PPP00003.GDB")))
                << e.what();
            EXPECT_TRUE(text.contains(QStringLiteral("Nada foi restaurado."))) << e.what();
        }
        EXPECT_EQ(folderContents(dir.path()), before);
    }
    // A lowercase name still matches PPP00002.GDB, which alone is replaced; PPP00001.GDB keeps
    // "banco antigo" and no question is asked.
    EXPECT_EQ(DatabaseRestore(prompts, {kTestDbUser, kTestDbPassword}, QStringLiteral("ppp00002.gdb"))
                  .RestoreExecute(archive(), restaurado()),
              DatabaseRestore::Outcome::Done);
    const QMap<QString, QByteArray> expected{{QStringLiteral("/PPP00001.GDB"), "banco antigo"},
                                             {QStringLiteral("/PPP00002.GDB"), "nova 2"}};
    EXPECT_EQ(folderContents(restaurado()), expected);
    EXPECT_TRUE(prompts.questionsAsked.isEmpty());
}
