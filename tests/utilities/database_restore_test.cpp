// Restores from archives built by the tests, good and bad: a restore writes
// everything or nothing, and never replaces a database in use.
#include "archive_fixtures.h"
#include "company_db.h"

#include "qt_printers.h"
#include "utilities/backup/database_restore.h"
#include "utilities/backup/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

class DatabaseRestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("arquivos")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("restaurado")));
        put(QStringLiteral("restaurado/PPP00001.GDB"), "banco antigo");
    }

    QString path(const QString& relative) const { return dir.filePath(relative); }
    QString restaurado() const { return path(QStringLiteral("restaurado")); }
    QString archive() const { return path(QStringLiteral("arquivos/bkp_VXPPP_150315_1405.zip")); }

    void put(const QString& relative, const QByteArray& bytes) {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    DatabaseRestore::Outcome restore(const QString& archivePath, const QString& folder,
                                     const QString& openDatabase = {}) {
        return DatabaseRestore(prompts, openDatabase).RestoreExecute(archivePath, folder);
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
};

}  // namespace

TEST_F(DatabaseRestoreTest, ChecksComeInOrderAndStopBeforeAnythingIsWritten) {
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
    const auto before = folderContents(dir.path());
    for (const auto& c : cases) {
        prompts.messages.clear();
        EXPECT_EQ(restore(c.archive, c.folder), c.outcome) << c.message;
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(folderContents(dir.path()), before);
}

TEST_F(DatabaseRestoreTest, ReplacesFilesKeepsRelativePathsAndLeavesNothingElse) {
    writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), "banco novo"},
                             {QStringLiteral("sub/pasta/notas.txt"), "notas"},
                             {QStringLiteral("vazia/"), QByteArray()}});
    // A folder typed with its separator works as one typed without.
    EXPECT_EQ(restore(archive(), restaurado() + u'/'), DatabaseRestore::Outcome::Done);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Arquivo Restaurado com Sucesso!")});
    const QMap<QString, QByteArray> expected{{QStringLiteral("/PPP00001.GDB"), "banco novo"},
                                             {QStringLiteral("/sub"), "<pasta>"},
                                             {QStringLiteral("/sub/pasta"), "<pasta>"},
                                             {QStringLiteral("/sub/pasta/notas.txt"), "notas"},
                                             {QStringLiteral("/vazia"), "<pasta>"}};
    EXPECT_EQ(folderContents(restaurado()), expected);
}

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
             ASSERT_TRUE(QFile::link(dir.path(), path(QStringLiteral("restaurado/atalho"))));
             writeArchive(archive(), {{QStringLiteral("atalho/fora.txt"), "x"}});
         },
         "atalho/fora.txt"},
        {"a truncated archive",
         [&] {
             writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), QByteArray(20000, 'n')}});
             truncateFile(archive(), 0.6);
         },
         nullptr},
        {"a wrong checksum after a good entry",
         [&] {
             writeArchive(archive(), {{QStringLiteral("PPP00001.GDB"), "banco novo"},
                                      {QStringLiteral("notas.txt"), "conteudo com a soma errada"}});
             breakChecksum(archive(), QStringLiteral("notas.txt"));
         },
         "notas.txt"},
        {"not a ZIP at all", [&] { put(QStringLiteral("arquivos/bkp_VXPPP_150315_1405.zip"), "banco antigo"); },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(archive());
        c.build();
        const auto before = folderContents(dir.path());
        prompts.messages.clear();
        try {
            restore(archive(), restaurado());
            ADD_FAILURE() << "restored";
        } catch (const ArchiveError& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(archive())) << e.what();
            if (c.entryNamed) {
                EXPECT_TRUE(text.contains(QString::fromUtf8(c.entryNamed))) << e.what();
            }
            if (QString::fromUtf8(c.name) == u"an absolute path") {
                EXPECT_TRUE(text.contains(outside)) << e.what();
            }
        }
        EXPECT_EQ(folderContents(dir.path()), before);
        EXPECT_FALSE(QFileInfo::exists(outside));
        EXPECT_TRUE(prompts.messages.empty());
        QFile::remove(path(QStringLiteral("restaurado/atalho")));
    }
}

// The company database of the program, open on its connection.
class RestoreOverADatabaseInUseTest : public DataModuleDbTest {};

TEST_F(RestoreOverADatabaseInUseTest, TheOpenCompanyDatabaseIsNeverReplaced) {
    run("insert into SETOR (NOME) values ('GRAVADO ANTES')");
    const QString archive = dir.filePath(QStringLiteral("copia.zip"));
    writeArchive(archive, {{QStringLiteral("leia-me.txt"), "x"}, {QStringLiteral("PPP00001.GDB"), "outro banco"}});
    QFile file(dbPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();

    EXPECT_EQ(DatabaseRestore(prompts, dbPath).RestoreExecute(archive, dir.path()), DatabaseRestore::Outcome::Refused);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(prompts.messages[0].text.contains(QDir::toNativeSeparators(dbPath)));
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("feche o programa")));
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("escolha outro diretório")));

    file.seek(0);
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("leia-me.txt"))));
    EXPECT_EQ(committed("select count(*) from SETOR where NOME = 'GRAVADO ANTES'").toInt(), 1);
    run("insert into SETOR (NOME) values ('GRAVADO DEPOIS')");
}

TEST_F(RestoreOverADatabaseInUseTest, ADatabaseAnotherProgramHasOpenIsNotReplacedEither) {
    // Without knowing the file, the restore still sees the engine's lock on it.
    const QString other = copyCompanyDatabase(dir.path(), QStringLiteral("PPP00002.GDB"));
    fb::Connection elsewhere = fb::Connection::attach({other, kTestDbUser, kTestDbPassword});
    const QString archive = dir.filePath(QStringLiteral("copia.zip"));
    writeArchive(archive, {{QStringLiteral("PPP00002.GDB"), "outro banco"}});

    EXPECT_EQ(DatabaseRestore(prompts).RestoreExecute(archive, dir.path()), DatabaseRestore::Outcome::Refused);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains(QDir::toNativeSeparators(other)));
    elsewhere.close();
    EXPECT_GT(QFileInfo(other).size(), 100000);

    // Once nobody has it open, it is replaced.
    prompts.messages.clear();
    EXPECT_EQ(DatabaseRestore(prompts).RestoreExecute(archive, dir.path()), DatabaseRestore::Outcome::Done);
    EXPECT_EQ(QFileInfo(other).size(), qint64(strlen("outro banco")));
}
