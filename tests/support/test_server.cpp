/*
 * Wraps the Firebird server that firebird_server.sh runs. The constructor reads the host, port,
 * credentials and data folder from the env file the script wrote, and every action goes back
 * through that script with the same file. fixture() reads the ctest fixture's file and never
 * removes the server. start() has the script make a new server, which the returned object owns and
 * removes on destruction.
 */
#include "test_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <stdexcept>

#ifndef VXPPP_TEST_SERVER_SCRIPT
#error "VXPPP_TEST_SERVER_SCRIPT must name tests/server/firebird_server.sh"
#endif

namespace {

QString scriptPath() { return QStringLiteral(VXPPP_TEST_SERVER_SCRIPT); }

void run(const QString& action, const QString& envFile) {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral("bash"), {scriptPath(), action, envFile});
    // Waits up to 120000 ms, which is two minutes. A timeout, a crash or a non-zero exit each
    // throws with the action's name.
    if (!script.waitForFinished(120000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        throw std::runtime_error("firebird_server.sh " + action.toStdString() + " failed");
}

}  // namespace

TestServer::TestServer(QString envFile, bool owned) : envFile_(std::move(envFile)), owned_(owned) {
    QFile file(envFile_);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("no test server: " + envFile_.toStdString() +
                                 " is missing (run the tests through ctest, which starts the server first)");
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        // Splits at the first '=', so a value may itself hold '='. For example,
        // VXPPP_TEST_SERVER_PORT=3051 sets port to 3051.
        const QString key = line.left(eq), value = line.mid(eq + 1);
        if (key == u"VXPPP_TEST_SERVER_HOST") host = value;
        else if (key == u"VXPPP_TEST_SERVER_PORT") port = value.toInt();
        else if (key == u"VXPPP_TEST_SERVER_USER") user = value;
        else if (key == u"VXPPP_TEST_SERVER_PASSWORD") password = value;
        else if (key == u"VXPPP_TEST_SERVER_DATA") dataFolder = value;
    }
    // A port that fails to parse reads as 0 and counts as missing. User and password may stay
    // empty.
    if (host.isEmpty() || port == 0 || dataFolder.isEmpty())
        throw std::runtime_error("incomplete test server file " + envFile_.toStdString());
}

const TestServer& TestServer::fixture() {
    // A function-local static is made on the first call; if that call throws, the next call tries
    // again.
    static const TestServer server(qEnvironmentVariable("VXPPP_TEST_SERVER_ENV"), false);
    return server;
}

TestServer TestServer::start() {
    // The file lives beside the server's folder, which the script makes.
    const QString envFile = QDir::temp().filePath(
        QStringLiteral("vxppp-fbserver-%1.env").arg(QCoreApplication::applicationPid()));
    // The process id in the env file name keeps test processes that run at the same time from
    // sharing one file.
    run(QStringLiteral("start"), envFile);
    return TestServer(envFile, true);
}

TestServer::TestServer(TestServer&& other) noexcept
    : host(std::move(other.host)), user(std::move(other.user)), password(std::move(other.password)),
      port(other.port), dataFolder(std::move(other.dataFolder)), envFile_(std::move(other.envFile_)),
      owned_(other.owned_) {
    // Only one object may run remove for the server, so the moved-from object gives up ownership.
    other.owned_ = false;
}

TestServer::~TestServer() {
    if (!owned_) return;
    try {
        run(QStringLiteral("remove"), envFile_);
    } catch (...) {
        // Nothing is left to do at the end of a run; the script said why.
    }
}

QString TestServer::serverName() const { return host + u'/' + QString::number(port); }

QString TestServer::databaseName(const QString& path) const { return serverName() + u':' + path; }

void TestServer::stop() const { run(QStringLiteral("stop"), envFile_); }

void TestServer::restart() const { run(QStringLiteral("restart"), envFile_); }
