// A handler the program keeps for SIGTERM is the one that runs, even though
// the client library puts in its own at its first attachment: the library
// neither sees the signal nor shuts itself down, so the program can still
// roll back and detach as it ends.
#include "data/fb/connection.h"
#include "data/fb/signal_handlers.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

volatile sig_atomic_t received = 0;
void takeNote(int signal) { received = signal; }

// Exit statuses of the child process, one per way to fail.
enum Outcome { kKept = 0, kReplaced = 1, kNotReceived = 2, kLibraryShutDown = 3 };

Outcome keptAcrossTheFirstAttachment() {
    fb::keepSignalHandler(SIGTERM, takeNote);
    QTemporaryDir dir;
    fb::Connection connection = fb::Connection::create({{dir.filePath("s.fdb"), "SYSDBA", "masterkey"}});
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    if (now.sa_handler != takeNote) return kReplaced;
    std::raise(SIGTERM);
    if (received != SIGTERM) return kNotReceived;
    try {
        fb::Transaction t(connection);
        fb::Statement s(t, "select 1 from rdb$database");
        s.execute();
        s.fetch();
        t.commit();
    } catch (const std::exception&) {
        return kLibraryShutDown;
    }
    return kKept;
}

TEST(SignalHandlers, AKeptHandlerRunsAloneAfterTheLibrarysFirstAttachment) {
    // The library installs its handlers once per process, at its first
    // attachment: the check runs in a fresh process that has not attached yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(keptAcrossTheFirstAttachment()), ::testing::ExitedWithCode(kKept), "");
}

}  // namespace
