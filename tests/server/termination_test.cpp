// The program itself, started as a process on a company of the server, ends
// cleanly on SIGTERM and SIGINT: the database library, which catches both at
// its first attachment, does not keep it running, and its attachment ends.
#include "server_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>

namespace {

class ProgramProcessTest : public ServerProgramTest {
protected:
    void SetUp() override {
        ServerProgramTest::SetUp();
        // The program reads VxPPP.ini beside itself: a copy of it in this
        // test's program folder works on this test's settings alone.
        program = programFolder + "/VxPPP";
        ASSERT_TRUE(QFile::copy(VXPPP_EXECUTABLE, program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(dir.filePath("home"));
    }

    // The program's attachments to the company database, seen by the server.
    int attachmentsOf(qint64 pid) const {
        return committedOnServer(1, "select count(*) from mon$attachments where mon$remote_pid = :CODE", pid).toInt();
    }

    QString program;
};

TEST_F(ProgramProcessTest, EndsCleanlyOnSigtermAndSigint) {
    prepareCompanyDatabase(1);
    writeDados(1);
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        QProcess vxppp;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", dir.filePath("home"));
        vxppp.setProcessEnvironment(environment);
        vxppp.start(program, launcherArguments("1", "86.420.975/0001-94", "ACME"));
        ASSERT_TRUE(vxppp.waitForStarted());
        const qint64 pid = vxppp.processId();

        // At work: attached, with its company's first start done.
        const bool atWork = waitUntil(
            [&] {
                return attachmentsOf(pid) > 0 && committedOnServer(1, "select count(*) from EMPRESA").toInt() == 1;
            },
            30000);
        if (!atWork) {
            vxppp.kill();
            vxppp.waitForFinished();
            FAIL() << "the program did not start: " << vxppp.readAllStandardError().toStdString();
        }

        ::kill(pid, signal);
        if (!vxppp.waitForFinished(20000)) {
            vxppp.kill();
            vxppp.waitForFinished();
            FAIL() << "still running 20 s after the signal";
        }
        EXPECT_EQ(vxppp.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(vxppp.exitCode(), 128 + signal);
        EXPECT_EQ(attachmentsOf(pid), 0);
    }
}

}  // namespace
