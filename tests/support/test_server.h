#pragma once

#include <QString>

// The private Firebird server that the ctest fixture `firebird_server` runs
// for the tests that need a real server (tests/server/firebird_server.sh):
// 127.0.0.1, a port of its own, SYSDBA with a known password. A test that
// needs it requires the fixture (FIXTURES_REQUIRED firebird_server) and gets
// VXPPP_TEST_SERVER_ENV, the file the fixture wrote; a benchmark may start
// one of its own with start().
class TestServer {
public:
    // The server the fixture started. Throws when there is none: a server
    // test without its server is a failure, never a skip.
    static const TestServer& fixture();
    // Starts a private server of its own through the same script; stopped and
    // removed when the returned object goes.
    static TestServer start();
    ~TestServer();
    TestServer(TestServer&&) noexcept;
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    QString host, user, password;
    int port = 0;
    // A folder the server may create databases in; the tests' own files go
    // in subfolders of it, so nothing of theirs outlives the server.
    QString dataFolder;

    // "127.0.0.1/port", as ServidorNome names the server.
    QString serverName() const;
    // How the client names a database file of this server.
    QString databaseName(const QString& path) const;

    // Stops the server under whatever is attached, and starts it again on the
    // same port with the same databases. Throw when the script fails.
    void stop() const;
    void restart() const;

private:
    explicit TestServer(QString envFile, bool owned);

    QString envFile_;
    bool owned_ = false;
};
