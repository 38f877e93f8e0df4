// The program itself, started as a process on the embedded engine, ends on
// SIGTERM and SIGINT with the signal's status, and leaves its company
// database free for the next one to open.
#include "app_fixture.h"
#include "program_process.h"

#include "data/fb/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>

namespace {

// Whether process `pid` has `path` open: the program is attached to it.
bool hasOpen(qint64 pid, const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == canonical) return true;
    return false;
}

// The processor time process `pid` has used, in clock ticks.
long long cpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    // The fields after the command's closing parenthesis; utime and stime
    // are the 12th and 13th of them.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// Whether process `pid` used no processor time for `ms` milliseconds.
bool idleFor(qint64 pid, int ms) {
    const long long before = cpuTicks(pid);
    QThread::msleep(ms);
    return before >= 0 && cpuTicks(pid) == before;
}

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
