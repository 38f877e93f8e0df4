/*
 * Tests for the command-line layer. CliContext opens a company's database by number from the
 * program folder set up by CliCompanyTest. runCli turns an unreadable database file into a
 * two-line Portuguese message and turns bad usage into status 2 with the usage text. The built
 * binary must also start and answer help with no display at all. The dispatch tests use plain
 * local streams in the system's temporary folder instead of the fixture.
 */
#include "cli/cli_context.h"
#include "cli/run_cli.h"
#include "cli_company_test.h"
#include "data/fb/statement.h"
#include "data/sDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

// Counting CBO rows through the transaction of the returned data module shows that a real
// connection was made. The bound of 2000 is what the fixture's company 1 database must exceed.
TEST_F(CliCompanyTest, OpensTheDatabaseOfAnExistingCompany) {
    cli::CliContext context(dir.path(), {}, outStream, errStream);
    TfrmDM& dm = context.openCompany(QStringLiteral("1"));
    fb::Statement q(dm.IBTransaction1(), QStringLiteral("select count(*) from CBO"));
    q.execute();
    ASSERT_TRUE(q.fetch());
    EXPECT_GT(q.value(0).toInt(), 2000);
}

// Company "12" has no file. openCompany must throw a runtime_error naming the file it looked for,
// with the number zero-padded to five digits ("12" gives PPP00012.GDB). The final check makes sure
// that refusing to open it did not create it.
TEST_F(CliCompanyTest, NeverCreatesTheDatabaseOfACompanyNotStartedYet) {
    cli::CliContext context(dir.path(), {}, outStream, errStream);
    try {
        context.openCompany(QStringLiteral("12"));
        FAIL() << "a missing company database was opened";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("PPP00012.GDB"))) << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("PPP00012.GDB"))));
}

// A file of 8192 'x' bytes stands where the engine expects a database. The run must end with
// status 1 and write nothing but the two expected lines.
TEST_F(CliCompanyTest, ADatabaseTheEngineRefusesIsToldInPortugueseWithTheServersTextAsDetails) {
    QFile damaged(dir.filePath(QStringLiteral("PPP00003.GDB")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(8192, 'x'));
    damaged.close();

    EXPECT_EQ(cli::runCli(dir.path(), {QStringLiteral("verificar"), QStringLiteral("--firma"), QStringLiteral("3"),
                                       QStringLiteral("--todos")},
                          outStream, errStream),
              1);
    // SkipEmptyParts drops the empty piece after the final newline, so only real lines are
    // counted.
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << err.toStdString();
    // A file that is no database is told as such, not as a wrong password
    // or a general refusal.
    EXPECT_EQ(lines[0], QStringLiteral("O arquivo %1 não é um banco de dados da empresa ou está danificado.")
                            .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("PPP00003.GDB")))))
        << err.toStdString();
    // The second line passes the engine's own text through after "Detalhes: ", which must still
    // name the refused file.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Detalhes: "))) << err.toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("PPP00003.GDB"), Qt::CaseInsensitive)) << err.toStdString();
}

// Every value must be refused as UsageError: empty, letters, text with a statement in it, and a
// six-digit number. A fresh context per value keeps one refusal from affecting the next.
TEST_F(CliCompanyTest, ACompanyNumberThatIsNotANumberIsWrongUsage) {
    for (const char* firma : {"", "abc", "1; drop", "123456"}) {
        cli::CliContext context(dir.path(), {}, outStream, errStream);
        EXPECT_THROW(context.openCompany(QString::fromLatin1(firma)), cli::UsageError) << firma;
    }
}

TEST(CliDispatch, WrongUsageShowsTheUsageWithStatusTwo) {
    QString out, err;
    QTextStream o(&out), e(&err);
    // Running with no arguments at all counts as wrong usage, the same as an unknown command.
    EXPECT_EQ(cli::runCli(QDir::tempPath(), {}, o, e), 2);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Uso:"))) << err.toStdString();

    err.clear();
    EXPECT_EQ(cli::runCli(QDir::tempPath(), {QStringLiteral("imprimir-tudo")}, o, e), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("Comando desconhecido: imprimir-tudo")));

    // "ajuda" is the one way to ask for the usage text: it goes to standard output with status 0
    // instead of to standard error with status 2.
    EXPECT_EQ(cli::runCli(QDir::tempPath(), {QStringLiteral("ajuda")}, o, e), 0);
    EXPECT_TRUE(out.startsWith(QStringLiteral("Uso:")));
}

// Removing DISPLAY and QT_QPA_PLATFORM leaves the program no configured display. NormalExit rules
// out a crash, and exit code 0 means the help was printed.
TEST(CliProcess, RunsWithoutADisplay) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VXPPP_CLI_PATH), {QStringLiteral("ajuda")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}
