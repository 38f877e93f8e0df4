#include "program_process.h"

#include "app_fixture.h"

#include <QDir>
#include <QFile>
#include <csignal>

ProgramProcess::ProgramProcess(const QString& programFolder, const QString& home)
    : program_(programFolder + "/VxPPP"), home_(home) {
    if (!QFile::exists(program_) && QFile::copy(VXPPP_EXECUTABLE, program_))
        QFile::setPermissions(program_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(home_);
}

ProgramProcess::~ProgramProcess() { stop(); }

void ProgramProcess::stop() {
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
    if (waitUntil([&] { return atWork(pid_); }, 30000)) return testing::AssertionSuccess();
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
    if (process_.exitCode() != 128 + signal)
        return testing::AssertionFailure() << "exit status " << process_.exitCode() << ", not " << 128 + signal;
    return testing::AssertionSuccess();
}
