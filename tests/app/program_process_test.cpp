// The program itself, started as a process on the embedded engine, ends on
// SIGTERM and SIGINT with the signal's status, and leaves its company
// database free for the next one to open.
#include "app_fixture.h"
#include "program_process.h"

#include "data/fb/connection.h"

#include <csignal>

namespace {

TEST_F(ProgramFolderTest, TheProgramOnTheEmbeddedEngineEndsOnSigtermAndSigint) {
    const QString database = prepareCompanyDatabase(1);
    writeDados(1);
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        ProgramProcess vxppp(programFolder, dir.filePath("home"));
        // At work: attached, then idle in its window, as a user leaves it.
        ASSERT_TRUE(vxppp.startUntil(launcherArguments("1", "86.420.975/0001-94", "ACME"),
                                     [&](qint64 pid) { return hasOpen(pid, database) && idleFor(pid, 500); }));
        EXPECT_TRUE(vxppp.endsOnSignal(signal));
        EXPECT_NO_THROW(connectTo(1)) << "detached: the database opens again";
    }
}

}  // namespace
