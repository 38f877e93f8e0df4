/*
 * Runs the built program as a child process for tests and inspects it from outside through /proc.
 * The constructor copies the executable into the test's program folder once and creates the home
 * folder. startUntil launches the copy offscreen with that HOME, records its pid and polls a
 * caller's predicate. endsOnSignal sends a real signal to that pid and judges the exit. stop kills
 * whatever is still running and is also run by the destructor, so startUntil must come before
 * endsOnSignal or pid_ is still 0.
 */
#include "program_process.h"

#include "app_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>

ProgramProcess::ProgramProcess(const QString& programFolder, const QString& home)
    : program_(programFolder + "/VxPPP"), home_(home) {
    // The copy is made only when no executable is there yet, and permissions are set only if the
    // copy succeeded; a failed copy is reported later by startUntil instead of here.
    if (!QFile::exists(program_) && QFile::copy(VXPPP_EXECUTABLE, program_))
        QFile::setPermissions(program_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(home_);
}

ProgramProcess::~ProgramProcess() { stop(); }

void ProgramProcess::stop() {
    // A process that never started or has already ended is left alone, so the destructor after a
    // successful endsOnSignal does nothing.
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished();
}

testing::AssertionResult ProgramProcess::startUntil(const QStringList& arguments,
                                                    const std::function<bool(qint64)>& atWork) {
    if (!QFile::exists(program_))
        return testing::AssertionFailure() << "the program could not be copied to " << program_.toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home_);
    process_.setProcessEnvironment(environment);
    process_.start(program_, arguments);
    if (!process_.waitForStarted()) return testing::AssertionFailure() << "the program did not start";
    pid_ = process_.processId();
    // The pid is read once, right after start, and every poll of the predicate gets that same
    // value.
    if (waitUntil([&] { return atWork(pid_); }, 30000)) return testing::AssertionSuccess();
    // The process is killed before its standard error is read, so the failure shows whatever it
    // had written up to that point.
    stop();
    return testing::AssertionFailure() << "the program did not get to work: "
                                       << process_.readAllStandardError().toStdString();
}

testing::AssertionResult ProgramProcess::endsOnSignal(int signal) {
    ::kill(pid_, signal);
    if (!process_.waitForFinished(20000)) {
        stop();
        return testing::AssertionFailure() << "still running 20 s after the signal";
    }
    if (process_.exitStatus() != QProcess::NormalExit) return testing::AssertionFailure() << "it crashed";
    // The shell convention expected here adds 128 to the signal number: SIGTERM (15) must end with
    // 143, SIGINT (2) with 130.
    if (process_.exitCode() != 128 + signal)
        return testing::AssertionFailure() << "exit status " << process_.exitCode() << ", not " << 128 + signal;
    return testing::AssertionSuccess();
}

bool hasOpen(qint64 pid, const QString& path) {
    // Links under /proc/<pid>/fd point at resolved absolute paths, so the path is resolved the
    // same way before comparing.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    // QDir::System is needed to list descriptors whose links lead to sockets, pipes or other
    // non-files, which are otherwise skipped.
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == canonical) return true;
    return false;
}

// The processor time process `pid` has used, in clock ticks.
static long long cpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // -1 means the process is gone or its stat file is unreadable.
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    // The fields after the command's closing parenthesis; utime and stime
    // are the 12th and 13th of them.
    const QByteArray line = stat.readAll();
    // The last ')' is used because the command name inside the parentheses may itself hold spaces
    // or ')'; +2 skips ") ", so index 0 is the state letter and indexes 11 and 12 are utime and
    // stime.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

bool idleFor(qint64 pid, int ms) {
    const long long before = cpuTicks(pid);
    QThread::msleep(ms);
    // A failed first read gives false, and a failed second read gives -1, which can never equal a
    // non-negative first reading, so that also gives false.
    return before >= 0 && cpuTicks(pid) == before;
}

