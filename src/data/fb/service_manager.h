#pragma once

#include <QString>
#include <functional>

namespace Firebird {
class IService;
}

namespace fb {

struct ServiceParams {
    QString server;  // host name of a Firebird server; empty for the embedded engine
    QString user;
    QString password;
};

// The service manager of a Firebird server (or of the embedded engine): the
// engine's own logical backup and restore. A backup through it is read in
// one snapshot transaction, so it holds exactly what was committed when it
// began, however busy the database is; and it reaches a database on
// another machine, whose file this program cannot read. Move-only.
class ServiceManager final {
public:
    static ServiceManager attach(const ServiceParams& params);
    ~ServiceManager();
    ServiceManager(ServiceManager&& other) noexcept;
    ServiceManager& operator=(ServiceManager&& other) noexcept;
    ServiceManager(const ServiceManager&) = delete;
    ServiceManager& operator=(const ServiceManager&) = delete;

    using Sink = std::function<void(const char* data, qsizetype size)>;

    // Backs up `database` (its path as the server sees it) and hands the
    // backup's bytes to `sink` as the server sends them. Returns when the
    // server has sent the whole backup; a failed backup throws DbError.
    void backup(const QString& database, const Sink& sink);

    // Creates `database` (a path as the server sees it, which must not exist)
    // from the backup file `backupFile` on the server's machine. Returns when
    // the database is complete.
    void restore(const QString& backupFile, const QString& database);

    // Takes `database` out of use: from now on nobody attaches to it until
    // bringOnline(). Refused (DbError) when anybody is attached: nobody's
    // work is cut off.
    void shutDown(const QString& database);
    void bringOnline(const QString& database);

    // The engine's full validation of `database`, which must have no other
    // attachment: every page, record and index read and checked, nothing
    // changed. The engine's report, empty when it found nothing wrong; a
    // file it cannot even open throws DbError.
    QString validate(const QString& database);

private:
    ServiceManager() = default;
    void start(const QByteArray& spb);
    // Reads the service's output until it ends, handing data to `sink`.
    void readUntilEnd(const Sink& sink);
    void detach();

    Firebird::IService* service_ = nullptr;
};

}  // namespace fb
