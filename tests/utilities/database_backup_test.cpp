// Backups of a real company database into real archives, read back by the
// restore and checked by Firebird's own validation.
#include "archive_fixtures.h"
#include "company_db.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "qt_printers.h"
#include "data/fb/interruption.h"
#include "utilities/backup/backup_lock.h"
#include "utilities/backup/database_backup.h"
#include "utilities/backup/database_restore.h"
#include "utilities/backup/server_copy.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <unistd.h>
#include <thread>

namespace {

const QDateTime kWhen(QDate(2015, 3, 15), QTime(14, 5, 30));
const QString kArquivo = QStringLiteral("bkp_VXPPP_00001_150315_140530.zip");

// "Backup concluído" with the archive it wrote.
QString sucesso(const QString& archive) {
    return QStringLiteral("Backup concluído com sucesso:\r") + QDir::toNativeSeparators(archive);
}

class DatabaseBackupTest : public DataModuleDbTest {
public:
    void SetUp() override {
        DataModuleDbTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("copias")));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("restaurado")));
    }

    QString copias() const { return dir.filePath(QStringLiteral("copias")); }
    QString restaurado() const { return dir.filePath(QStringLiteral("restaurado")); }

    DatabaseBackup::Outcome backup(const QString& folder) {
        DatabaseBackup backup(*dm, prompts, [] { return kWhen; });
        return backup.BackupExecute(folder);
    }

    // The database file the archive holds, restored into an empty folder.
    QString restoredFrom(const QString& archive) {
        ScriptedPrompts quiet;
        EXPECT_EQ(DatabaseRestore(quiet, {kTestDbUser, kTestDbPassword}).RestoreExecute(archive, restaurado()), DatabaseRestore::Outcome::Done);
        return QDir(restaurado()).filePath(QStringLiteral("PPP00001.GDB"));
    }

    static QStringList column(const QString& database, const QString& sql) {
        fb::Connection c = fb::Connection::attach({database, kTestDbUser, kTestDbPassword});
        fb::Transaction t(c);
        fb::Statement s(t, sql);
        s.execute();
        QStringList values;
        while (s.fetch()) values << s.value(0).toString();
        return values;
    }
};

// Another workstation saving sectors one by one, each in its own commit,
// until told to stop.
class BusyWriter {
public:
    explicit BusyWriter(const QString& database)
        : thread_([this, database] {
              try {
                  fb::Connection c = fb::Connection::attach({database, kTestDbUser, kTestDbPassword});
                  fb::Transaction t(c);
                  fb::Statement insert(t, QStringLiteral("insert into SETOR (NOME) values (:NOME)"));
                  for (int n = 1; !stop_; ++n) {
                      insert.setParameter(QStringLiteral("NOME"), QStringLiteral("ESCRITOR %1").arg(n, 6, 10, QChar(u'0')));
                      insert.execute();
                      t.commitRetaining();
                      committed_ = n;
                  }
                  t.commit();
              } catch (const std::exception& e) {
                  error_ = e.what();
              }
          }) {}
    ~BusyWriter() { finish(); }

    int committed() const { return committed_; }
    void waitFor(int rows) const {
        while (committed_ < rows && error_.empty()) std::this_thread::yield();
    }
    std::string finish() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return error_;
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> committed_{0};
    std::string error_;
    std::thread thread_;
};

}  // namespace

TEST_F(DatabaseBackupTest, RoundTripKeepsEveryPPPAndTheArchiveLandsInsideAFolderTypedWithoutSeparator) {
    run("insert into EMPRESA (CODIGO, NOME) values (1, 'ACME')");
    run("insert into SETOR (CODIGO, NOME) values (1, 'PRODUÇÃO')");
    for (const char* nome : {"ANA", "JOÃO", "MARIA"})
        run(QStringLiteral("insert into MOV (COD_EMPRESA, NOME, STATUS, SETOR_ATUAL) values (1, '%1', 'L', 1)")
                .arg(QString::fromUtf8(nome)));

    ASSERT_FALSE(copias().endsWith(u'/'));
    EXPECT_EQ(backup(copias()), DatabaseBackup::Outcome::Done);
    const QString archive = QDir(copias()).filePath(kArquivo);
    EXPECT_EQ(prompts.texts(), QStringList{sucesso(archive)});

    ASSERT_TRUE(QFileInfo::exists(archive));
    EXPECT_EQ(QDir(copias()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{kArquivo});
    EXPECT_EQ(archiveEntries(archive), QStringList{QStringLiteral("PPP00001.GDB")});

    const QString restored = restoredFrom(archive);
    EXPECT_EQ(backupStateBits(restored), 0);
    EXPECT_EQ(validationReport(restored), QString());
    EXPECT_EQ(column(restored, "select NOME from MOV order by NOME"),
              (QStringList{QStringLiteral("ANA"), QStringLiteral("JOÃO"), QStringLiteral("MARIA")}));

    // The live database came out of the backup lock, its changes merged.
    EXPECT_EQ(backupStateBits(dbPath), 0);
    EXPECT_FALSE(QFileInfo::exists(dbPath + QStringLiteral(".delta")));
}

TEST_F(DatabaseBackupTest, BackupWhileAnotherConnectionCommitsHoldsEveryRowCommittedBeforeItBegan) {
    BusyWriter writer(dbPath);
    writer.waitFor(50);
    const int committedBefore = writer.committed();
    EXPECT_EQ(backup(copias() + u'/'), DatabaseBackup::Outcome::Done);
    const int committedDuring = writer.committed() - committedBefore;
    ASSERT_EQ(writer.finish(), std::string());

    const QString restored = restoredFrom(QDir(copias()).filePath(kArquivo));
    EXPECT_EQ(validationReport(restored), QString());
    const QStringList rows = column(restored, "select NOME from SETOR where NOME starting with 'ESCRITOR' order by NOME");
    // A clean cut: every row up to some point, none missing in between.
    ASSERT_GE(rows.size(), committedBefore);
    for (int i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i], QStringLiteral("ESCRITOR %1").arg(i + 1, 6, 10, QChar(u'0')));
    // The writer was not held up: it went on committing during the backup.
    EXPECT_GT(committedDuring, 0);
    // And nothing it wrote meanwhile was lost from the live database.
    EXPECT_EQ(committed("select count(*) from SETOR where NOME starting with 'ESCRITOR'").toInt(), writer.committed());
}

TEST_F(DatabaseBackupTest, FolderChecksStopBeforeAnythingIsWritten) {
    const QString missing = dir.filePath(QStringLiteral("nao-existe"));
    const struct {
        QString folder;
        std::optional<bool> create;  // the answer to "Deseja criá-lo?"; nullopt: not asked
        DatabaseBackup::Outcome outcome;
        const char* message;
    } cases[] = {
        {QString(), std::nullopt, DatabaseBackup::Outcome::FolderBlank, "Escolha um diretório."},
        {QStringLiteral("   "), std::nullopt, DatabaseBackup::Outcome::FolderBlank, "Escolha um diretório."},
        {missing, false, DatabaseBackup::Outcome::FolderMissing, "Diretório não existe."},
        {dbPath, std::nullopt, DatabaseBackup::Outcome::FolderMissing, "Diretório não existe."},
    };
    const auto before = folderContents(dir.path());
    for (const auto& c : cases) {
        prompts.messages.clear();
        prompts.questionsAsked.clear();
        if (c.create) prompts.answers = {*c.create};
        EXPECT_EQ(backup(c.folder), c.outcome) << c.folder.toStdString();
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)}) << c.folder.toStdString();
        EXPECT_EQ(prompts.questionsAsked,
                  c.create ? QStringList{QStringLiteral("O diretório %1 não existe.\rDeseja criá-lo?").arg(missing)}
                           : QStringList());
    }
    dm->closeConnection();
    EXPECT_EQ(folderContents(dir.path()).keys(), before.keys());
}

// A folder typed that does not exist yet is made when the user says so, its
// missing parents too, and the archive goes into it.
TEST_F(DatabaseBackupTest, AMissingFolderIsCreatedWhenTheUserSaysSo) {
    const QString novo = dir.filePath(QStringLiteral("novas/copias/2015"));
    prompts.answers = {true};
    EXPECT_EQ(backup(novo), DatabaseBackup::Outcome::Done);
    EXPECT_EQ(prompts.questionDefaults, std::vector{DefaultAnswer::Yes});
    EXPECT_EQ(prompts.texts(), QStringList{sucesso(QDir(novo).filePath(kArquivo))});
    EXPECT_EQ(QDir(novo).entryList(QDir::Files), QStringList{kArquivo});
}

// Each company's backup is an archive of its own, created, never written
// into: two companies backed up into one folder within the same second give
// two archives, each with its one database; the same company twice, two
// archives too; an archive of that name already there is left as it was.
TEST_F(DatabaseBackupTest, EveryBackupIsAnArchiveOfItsOwnWhateverIsInTheFolder) {
    const QString segunda = copyCompanyDatabase(dir.path(), QStringLiteral("PPP00002.GDB"));
    {
        fb::Connection c = fb::Connection::attach({segunda, kTestDbUser, kTestDbPassword});
        c.executeImmediate("insert into SETOR (NOME) values ('DA EMPRESA 2')");
    }
    run("insert into SETOR (NOME) values ('DA EMPRESA 1')");
    // Another program's file under the name the first backup would take.
    writeArchive(QDir(copias()).filePath(kArquivo), {{QStringLiteral("LEIAME.txt"), "de outro"}});

    TfrmDM other(prompts, dir.path());
    other.vgbusuarioBD = kTestDbUser;
    other.vgbSenhaBD = kTestDbPassword;
    other.setDatabaseName(segunda);
    EXPECT_EQ(DatabaseBackup(other, prompts, [] { return kWhen; }).BackupExecute(copias()),
              DatabaseBackup::Outcome::Done);
    EXPECT_EQ(backup(copias()), DatabaseBackup::Outcome::Done);
    EXPECT_EQ(backup(copias()), DatabaseBackup::Outcome::Done);
    other.closeConnection();

    const QString arquivo2 = QStringLiteral("bkp_VXPPP_00002_150315_140530.zip");
    const QString arquivo1a = QStringLiteral("bkp_VXPPP_00001_150315_140530_2.zip");
    const QString arquivo1b = QStringLiteral("bkp_VXPPP_00001_150315_140530_3.zip");
    EXPECT_EQ(prompts.texts(), (QStringList{sucesso(QDir(copias()).filePath(arquivo2)),
                                            sucesso(QDir(copias()).filePath(arquivo1a)),
                                            sucesso(QDir(copias()).filePath(arquivo1b))}));
    EXPECT_EQ(QDir(copias()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{kArquivo, arquivo1a, arquivo1b, arquivo2}));
    EXPECT_EQ(archiveEntries(QDir(copias()).filePath(kArquivo)), QStringList{QStringLiteral("LEIAME.txt")});
    EXPECT_EQ(archiveEntries(QDir(copias()).filePath(arquivo2)), QStringList{QStringLiteral("PPP00002.GDB")});
    EXPECT_EQ(archiveEntries(QDir(copias()).filePath(arquivo1a)), QStringList{QStringLiteral("PPP00001.GDB")});
    EXPECT_EQ(column(restoredFrom(QDir(copias()).filePath(arquivo1b)), "select NOME from SETOR where NOME starting with 'DA '"),
              QStringList{QStringLiteral("DA EMPRESA 1")});
}

TEST_F(DatabaseBackupTest, AFailedBackupIsReportedWithoutSuccessAndLeavesTheDatabaseOutOfTheLock) {
    // The disk fails while the database is copied under the backup lock.
    DatabaseBackup failing(*dm, prompts, [] { return kWhen; });
    failing.progress = [](int percent) {
        if (percent > 0 && percent < 30) throw std::runtime_error("Não foi possível gravar: erro de entrada/saída.");
    };
    EXPECT_EQ(failing.BackupExecute(copias()), DatabaseBackup::Outcome::Failed);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Não foi possível gravar: erro de entrada/saída."));
    EXPECT_TRUE(QDir(copias()).isEmpty())
        << QDir(copias()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();

    EXPECT_EQ(backupStateBits(dbPath), 0);
    EXPECT_FALSE(QFileInfo::exists(dbPath + QStringLiteral(".delta")));
    run("insert into SETOR (NOME) values ('DEPOIS DA FALHA')");
    prompts.messages.clear();
    EXPECT_EQ(backup(copias()), DatabaseBackup::Outcome::Done);
}

TEST_F(DatabaseBackupTest, ALockLeftByAKilledBackupIsEndedButNeverOneARunningBackupHolds) {
    // Another backup at work: it holds its marker and the engine's lock.
    const int marker =
        ::open(QFile::encodeName(BackupLock::markerPath(dbPath)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(marker, LOCK_EX | LOCK_NB), 0);
    connect().executeImmediate("alter database begin backup");
    EXPECT_EQ(backup(copias()), DatabaseBackup::Outcome::Failed);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("já está travado para cópia")));
    EXPECT_TRUE(QDir(copias()).isEmpty());
    EXPECT_NE(backupStateBits(dbPath), 0) << "the other backup's lock is still there for it to end";

    // Its process dies (killed) without ending the lock: the next backup
    // ends it, and says so.
    ::close(marker);
    run("insert into SETOR (NOME) values ('DURANTE A TRAVA')");
    prompts.messages.clear();
    EXPECT_EQ(backup(copias()), DatabaseBackup::Outcome::Done);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("a trava foi desfeita")));
    EXPECT_EQ(prompts.messages[1].text, sucesso(QDir(copias()).filePath(kArquivo)));
    EXPECT_EQ(backupStateBits(dbPath), 0);
    EXPECT_FALSE(QFileInfo::exists(dbPath + QStringLiteral(".delta")));
    EXPECT_FALSE(QFileInfo::exists(BackupLock::markerPath(dbPath)));
    EXPECT_EQ(QDir(copias()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{kArquivo});
    EXPECT_EQ(column(restoredFrom(QDir(copias()).filePath(kArquivo)),
                     "select NOME from SETOR where NOME = 'DURANTE A TRAVA'"),
              QStringList{QStringLiteral("DURANTE A TRAVA")});
}

// A damaged database, or one that is no company database, is not backed
// up as a success: the engine checks the copy before it goes into an
// archive (today all three were "Backup concluído com Sucesso!").
TEST_F(DatabaseBackupTest, ADamagedDatabaseIsRefusedAndNoArchiveIsLeft) {
    const struct {
        const char* name;
        std::function<void(const QString&)> damage;
    } cases[] = {
        {"cut to half its size", [](const QString& file) { truncateFile(file, 0.5); }},
        {"eight pages zeroed",
         [](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const qint64 page = 1024;
             f.seek((f.size() / 2 / page) * page);
             f.write(QByteArray(8 * page, '\0'));
         }},
        {"a database that is no company database",
         [](const QString& file) {
             QFile::remove(file);
             fb::CreateParams p;
             p.connection = {file, kTestDbUser, kTestDbPassword};
             fb::Connection created = fb::Connection::create(p);
             created.executeImmediate("create table NOTAS (TEXTO varchar(20))");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dm->closeConnection();
        QFile::remove(dbPath);
        ASSERT_EQ(copyCompanyDatabase(dir.path()), dbPath);
        c.damage(dbPath);
        prompts.messages.clear();
        EXPECT_EQ(backup(copias()), DatabaseBackup::Outcome::Failed);
        ASSERT_EQ(prompts.messages.size(), 1u) << prompts.texts().join(" | ").toStdString();
        EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("danificado"))) << prompts.messages[0].text.toStdString();
        EXPECT_TRUE(QDir(copias()).isEmpty()) << QDir(copias()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
        EXPECT_EQ(backupStateBits(dbPath) & 0x0C00, 0);
    }
}

TEST_F(DatabaseBackupTest, AStopEndsTheBackupLockAndLeavesNothingBehind) {
    for (const int threshold : {1, 35, 60}) {  // copying, checking, archiving
        SCOPED_TRACE(threshold);
        DatabaseBackup stopped(*dm, prompts, [] { return kWhen; });
        stopped.progress = [threshold](int percent) {
            if (percent >= threshold) fb::requestInterruption(SIGTERM);
        };
        EXPECT_THROW(stopped.BackupExecute(copias()), fb::Interrupted);
        fb::clearInterruption();
        EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join(" | ").toStdString();
        EXPECT_TRUE(QDir(copias()).isEmpty())
            << QDir(copias()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
        EXPECT_EQ(backupStateBits(dbPath), 0);
        EXPECT_FALSE(QFileInfo::exists(BackupLock::markerPath(dbPath)));
    }
    EXPECT_EQ(backup(copias()), DatabaseBackup::Outcome::Done);
}

// A database on a server is copied by the server's backup service and a
// restore here. The embedded engine answers the same service calls as a
// server, so the whole path but the network runs here.
TEST_F(DatabaseBackupTest, ServerCopyHoldsTheCommittedRowsAndPassesValidation) {
    run("insert into SETOR (NOME) values ('SETOR NO SERVIDOR')");
    const QString copy = dir.filePath(QStringLiteral("copia.gdb"));
    copyThroughServer({{}, kTestDbUser, kTestDbPassword}, dbPath, dir.filePath(QStringLiteral("copia.fbk")), copy);
    EXPECT_EQ(validationReport(copy), QString());
    EXPECT_EQ(column(copy, "select NOME from SETOR"), QStringList{QStringLiteral("SETOR NO SERVIDOR")});
}
