// The sample payroll writer run as the user runs it.
#include "payroll/dbf_table.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Outcome of one tool run: the exit code, with stdout and stderr decoded as UTF-8.
struct ToolRun {
    int status;
    QString out, err;
};

// Runs the built sample writer from the path given by VXPPP_SAMPLE_PAYROLL_PATH, inside
// `workingFolder`, so a relative folder argument is created there. It waits at most 60000 ms, one
// minute.
ToolRun samplePayroll(const QString& workingFolder, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(VXPPP_SAMPLE_PAYROLL_PATH), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

TEST(SamplePayroll, HelpPrintsTheUsageAndWritesNothing) {
    QTemporaryDir dir;
    // Both spellings of help must exit with 0 and print the usage on stdout.
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const ToolRun run = samplePayroll(dir.path(), {QString::fromLatin1(help)});
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("Uso: sample_payroll PASTA"))) << run.out.toStdString();
    }
    // An unrecognized option exits with 2 and prints the usage on stderr instead.
    const ToolRun wrong = samplePayroll(dir.path(), {QStringLiteral("--pasta")});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.err.startsWith(QStringLiteral("Uso:"))) << wrong.err.toStdString();
    // The folder is still empty after the three runs, so neither the help runs nor "--pasta"
    // created anything.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << "no folder named after an option";

    // A plain name is taken as the target folder. Its FUNCIONA table under "folha/firma1" must
    // then hold 310 records.
    const ToolRun written = samplePayroll(dir.path(), {QStringLiteral("folha")});
    ASSERT_EQ(written.status, 0) << written.err.toStdString();
    EXPECT_EQ(payroll::DbfTable(dir.filePath(QStringLiteral("folha/firma1")), QStringLiteral("FUNCIONA")).recordCount(),
              310);
}
