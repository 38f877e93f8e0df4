#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// The program itself as a process, as the launcher starts it: a copy of its
// executable in a test's program folder (it reads the VxPPP.ini beside
// itself, so it works on that test's settings alone), offscreen, with a
// HOME of its own.
class ProgramProcess {
public:
    ProgramProcess(const QString& programFolder, const QString& home);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts it and waits until `atWork(pid)` holds, 30 s at most.
    testing::AssertionResult startUntil(const QStringList& arguments, const std::function<bool(qint64 pid)>& atWork);
    // Sends `signal` and waits for the end, 20 s at most; it must end
    // normally with 128 + `signal`, as a shell reports a signal.
    testing::AssertionResult endsOnSignal(int signal);
    qint64 pid() const { return pid_; }

private:
    void stop();

    QString program_, home_;
    QProcess process_;
    qint64 pid_ = 0;
};

// Whether process `pid` has `path` open: the program is attached to it.
bool hasOpen(qint64 pid, const QString& path);

// Whether process `pid` used no processor time for `ms` milliseconds: it
// waits for the user (a window, a message box).
bool idleFor(qint64 pid, int ms);
