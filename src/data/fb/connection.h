#pragma once

#include <QString>
#include <memory>

namespace Firebird {
class IAttachment;
}

namespace fb {

struct ConnectionParams {
    QString database;  // a local path (embedded engine) or "host:path"
    QString user;
    QString password;
    QString charset = QStringLiteral("ISO8859_1");
};

struct CreateParams {
    ConnectionParams connection;
    int pageSize = 4096;
    QString defaultCharset = QStringLiteral("ISO8859_1");
    int dialect = 3;
};

// One attachment to a database. Move-only; every Transaction and Statement
// made on it must be destroyed before it.
class Connection final {
public:
    Connection();
    ~Connection();
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    static Connection attach(const ConnectionParams& params);
    static Connection create(const CreateParams& params);

    bool isOpen() const;
    // Whether the attachment still reaches its database: false once the
    // server has gone away or the network failed under it.
    bool isAlive() const;
    void close();  // detaches; does nothing when already closed
    // Deletes the database file this connection is attached to, and closes.
    void dropDatabase();
    const ConnectionParams& params() const { return params_; }

    // What the engine says of the database's size: its page size, and the
    // pages its page inventory marks as in use (the file must hold them all).
    struct SizeInfo {
        qint64 pageSize = 0;
        qint64 pagesInUse = 0;
    };
    SizeInfo sizeInfo() const;

    // Runs one statement that returns no rows, in its own transaction,
    // committed at once (DDL and small maintenance statements).
    void executeImmediate(const QString& sql);

    Firebird::IAttachment* handle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    ConnectionParams params_;
};

}  // namespace fb
