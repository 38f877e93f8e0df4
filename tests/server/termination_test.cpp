// The program itself, started as a process on a company of the server, ends
// cleanly on SIGTERM and SIGINT: the database library, which catches both at
// its first attachment, does not keep it running, and its attachment ends.
#include "program_process.h"
#include "server_fixture.h"

#include <csignal>

namespace {

TEST_F(ServerProgramTest, TheProgramAsAProcessEndsCleanlyOnSigtermAndSigint) {
    // The program's attachments to the company database, seen by the server.
    const auto attachmentsOf = [&](qint64 pid) {
        return committedOnServer(1, "select count(*) from mon$attachments where mon$remote_pid = :CODE", pid).toInt();
    };
    prepareCompanyDatabase(1);
    writeDados(1);
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        ProgramProcess vxppp(programFolder, dir.filePath("home"));
        // At work: attached, with its company's first start done.
        ASSERT_TRUE(vxppp.startUntil(launcherArguments("1", "86.420.975/0001-94", "ACME"), [&](qint64 pid) {
            return attachmentsOf(pid) > 0 && committedOnServer(1, "select count(*) from EMPRESA").toInt() == 1;
        }));
        EXPECT_TRUE(vxppp.endsOnSignal(signal));
        EXPECT_EQ(attachmentsOf(vxppp.pid()), 0);
    }
}

}  // namespace
