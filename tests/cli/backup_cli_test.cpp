// vxppp-cli backup and restaurar: the windows' rules, with exit statuses a
// script can act on.
#include "cli/run_cli.h"
#include "cli_company_test.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// SetUp creates the "copias" folder for archives and the "restaurado" folder as a restore target;
// the asserts stop the test if either cannot be created.
class BackupCliTest : public CliCompanyTest {
protected:
    void SetUp() override {
        CliCompanyTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("copias")));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("restaurado")));
    }

    int cli(const QStringList& arguments) {
        return vxpppCli(arguments);
    }

    // Returns the full path only when exactly one file matches, so no archive and several archives
    // both give an empty string, and the asserts that follow fail.
    QString only(const QString& folder, const QString& pattern) const {
        const QStringList found = QDir(folder).entryList({pattern});
        return found.size() == 1 ? QDir(folder).filePath(found.first()) : QString();
    }
};

}  // namespace

TEST_F(BackupCliTest, BacksUpACompanyAndRestoresTheArchive) {
    ASSERT_EQ(cli({"backup", "--firma", "1", "--pasta", dir.filePath("copias")}), 0) << err.toStdString();
    const QString archive = only(dir.filePath("copias"), "bkp_VXPPP_*.zip");
    ASSERT_FALSE(archive.isEmpty());
    // The path in the message uses the platform's native separators.
    EXPECT_EQ(out, QStringLiteral("Backup concluído com sucesso:\n") + QDir::toNativeSeparators(archive) + u'\n');
    EXPECT_EQ(err, QString());

    ASSERT_EQ(cli({"restaurar", "--arquivo", archive, "--pasta", dir.filePath("restaurado")}), 0) << err.toStdString();
    EXPECT_EQ(out, QStringLiteral("Arquivo Restaurado com Sucesso!\n"));
    // The restored file is named from company number 1 padded to five digits; more than 2000 CBO
    // rows shows the table's data came back, not just its structure.
    fb::Connection restored =
        fb::Connection::attach({dir.filePath("restaurado/PPP00001.GDB"), kTestDbUser, kTestDbPassword});
    fb::Transaction t(restored);
    fb::Statement q(t, "select count(*) from CBO");
    q.execute();
    ASSERT_TRUE(q.fetch());
    EXPECT_GT(q.value(0).toInt(), 2000);
}

TEST_F(BackupCliTest, FailuresEndWithTheirReasonOnStandardError) {
    const QString notAZip = dir.filePath("copias/nao-e-zip.zip");
    QFile f(notAZip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("texto");
    f.close();
    // Status 1 is a failure of the work itself and 2 a missing option; the reason only has to
    // appear within err, and out must stay empty in every case.
    const struct {
        QStringList arguments;
        int status;
        QString reason;
    } cases[] = {
        {{"backup", "--firma", "1", "--pasta", dir.filePath("nao-existe")}, 1, "Diretório não existe."},
        {{"backup", "--firma", "7", "--pasta", dir.filePath("copias")}, 1, "PPP00007.GDB"},
        {{"backup", "--firma", "1"}, 2, "Falta a opção --pasta."},
        {{"restaurar", "--arquivo", dir.filePath("nao-existe.zip"), "--pasta", dir.filePath("restaurado")}, 1,
         "Arquivo não existe!"},
        {{"restaurar", "--arquivo", notAZip, "--pasta", dir.filePath("restaurado")}, 1, notAZip},
        {{"restaurar", "--arquivo", notAZip}, 2, "Falta a opção --pasta."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli(c.arguments), c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(err.contains(c.reason)) << err.toStdString();
        EXPECT_EQ(out, QString()) << c.arguments.join(' ').toStdString();
    }
    // None of the failing cases may leave a file in the restore folder.
    EXPECT_TRUE(QDir(dir.filePath("restaurado")).isEmpty());
}

// Two companies backed up into one folder within the same second: two
// archives. An archive holding both (as two backups in the same minute made
// before) is restored only for the company named with --firma.
TEST_F(BackupCliTest, EachCompanyHasItsArchiveAndARestoreTakesOnlyTheCompanyNamed) {
    // The second company is a copy of the first; the extra SETOR row marks it, so a restore of
    // company 2 can be told apart from company 1.
    const QString segunda = copyCompanyDatabase(dir.path(), QStringLiteral("PPP00002.GDB"));
    fb::Connection(fb::Connection::attach({segunda, kTestDbUser, kTestDbPassword}))
        .executeImmediate("insert into SETOR (NOME) values ('DA EMPRESA 2')");
    ASSERT_EQ(cli({"backup", "--firma", "2", "--pasta", dir.filePath("copias")}), 0) << err.toStdString();
    ASSERT_EQ(cli({"backup", "--firma", "1", "--pasta", dir.filePath("copias")}), 0) << err.toStdString();
    // Archive names carry the company's five-digit number, so each pattern must match exactly one
    // of the two archives made in the same second.
    const QString dois = only(dir.filePath("copias"), "bkp_VXPPP_00002_*.zip");
    const QString um = only(dir.filePath("copias"), "bkp_VXPPP_00001_*.zip");
    ASSERT_FALSE(dois.isEmpty());
    ASSERT_FALSE(um.isEmpty());

    // Both databases in one archive.
    const QString ambas = dir.filePath("copias/ambas.zip");
    ASSERT_TRUE(QFile::copy(dois, ambas));
    {
        QProcess zip;
        zip.setWorkingDirectory(dir.path());
        // Python's zipfile appends company 1's database under the name PPP00001.GDB to a copy of
        // company 2's archive, giving one archive that holds both.
        zip.start(QStringLiteral("python3"),
                  {"-c", "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1], 'a'); "
                         "z.write(sys.argv[2], 'PPP00001.GDB'); z.close()",
                   ambas, dbPath});
        ASSERT_TRUE(zip.waitForFinished(60000));
        ASSERT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
    }
    // Without --firma the restore refuses, names both databases in their order in the archive, and
    // writes nothing.
    EXPECT_EQ(cli({"restaurar", "--arquivo", ambas, "--pasta", dir.filePath("restaurado")}), 1);
    EXPECT_TRUE(err.contains("mais de uma empresa (PPP00002.GDB, PPP00001.GDB)")) << err.toStdString();
    EXPECT_TRUE(QDir(dir.filePath("restaurado")).isEmpty());
    // With --firma 2, only that company's file is extracted, and the marker row proves it is
    // company 2's data.
    ASSERT_EQ(cli({"restaurar", "--arquivo", ambas, "--pasta", dir.filePath("restaurado"), "--firma", "2"}), 0)
        << err.toStdString();
    EXPECT_EQ(QDir(dir.filePath("restaurado")).entryList(QDir::Files), QStringList{"PPP00002.GDB"});
    fb::Connection restored =
        fb::Connection::attach({dir.filePath("restaurado/PPP00002.GDB"), kTestDbUser, kTestDbPassword});
    EXPECT_EQ(firstValue(restored, "select count(*) from SETOR where NOME = 'DA EMPRESA 2'").toInt(), 1);
}

TEST_F(BackupCliTest, NeverRestoresOverADatabaseTheProgramHasOpen) {
    ASSERT_EQ(cli({"backup", "--firma", "1", "--pasta", dir.filePath("copias")}), 0) << err.toStdString();
    const QString archive = only(dir.filePath("copias"), "bkp_VXPPP_*.zip");
    // The program, still running on the company.
    fb::Connection program = connect();
    // Restoring into the folder where the open database lives must fail, and the reason names that
    // database's path with native separators.
    EXPECT_EQ(cli({"restaurar", "--arquivo", archive, "--pasta", dir.path()}), 1);
    EXPECT_TRUE(err.contains(QDir::toNativeSeparators(dbPath))) << err.toStdString();
}
