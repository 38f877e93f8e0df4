#include "cli/run_cli.h"
#include "data/fb/firebird_lock.h"
#include "data/fb/interruption.h"
#include "data/termination_waiter.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

// vxppp-cli SUBCOMMAND [OPTIONS]: the program's work without a window, for
// offices that handle many companies in scripts. It needs no display: fonts
// and PDF output work on Qt's offscreen platform.
int main(int argc, char** argv) {
    // SIGINT and SIGTERM stop the work under way at its next step, which
    // unwinds as a failure does (rolled back, temporary files removed); a
    // second one ends the program at once.
    blockTerminationSignals();
    const TerminationWaiter waiter([](int signal) { fb::requestInterruption(signal); });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    fb::prepareEmbeddedLockFolder();
    QGuiApplication app(argc, argv);

    QTextStream out(stdout);
    QTextStream err(stderr);
    return cli::runCli(QCoreApplication::applicationDirPath(), QCoreApplication::arguments().mid(1), out, err);
}
