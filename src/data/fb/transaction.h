#pragma once

#include <QString>
#include <memory>

namespace Firebird {
class ITransaction;
}

namespace fb {

class Connection;

// The program always works in read committed, record versions, no wait:
// a conflicting update fails at once instead of waiting on another user.
struct TransactionOptions {
    bool readOnly = false;
    bool readCommitted = true;
    bool recordVersion = true;
    bool wait = false;
};

// A transaction on one connection; several may be open on the same one.
// Starts inactive; start() begins it, and the retaining calls keep it
// running. Rolled back when destroyed while active. Must not outlive its
// Connection.
class Transaction final {
public:
    explicit Transaction(Connection& connection, TransactionOptions options = {});
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();             // throws UsageError when already active
    void ensureStarted();     // starts when inactive
    bool isActive() const;

    void commit();
    void commitRetaining();
    // On a lost connection both end the transaction without an error: the
    // server has undone it already.
    void rollback();
    void rollbackRetaining();

    // Runs one statement without parameters or rows in this transaction;
    // for statements run once, where preparing first would only cost time.
    void executeImmediate(const QString& sql, int dialect = 3);

    Connection& connection() const { return *connection_; }
    Firebird::ITransaction* handle();  // starts the transaction when inactive

private:
    template <class Rollback>
    void rollbackOrDrop(Rollback&& rollback);

    Connection* connection_;
    TransactionOptions options_;
    Firebird::ITransaction* handle_ = nullptr;
};

// A point inside a transaction to undo back to, for work that must succeed or
// fail as one within a longer transaction. release() keeps what was done
// since; rollback() undoes it and leaves the transaction running. Undone
// when destroyed unreleased. Must not outlive its Transaction.
class Savepoint final {
public:
    // `name` is an SQL identifier chosen by the program.
    Savepoint(Transaction& transaction, QString name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();
    void rollback();

private:
    Transaction& transaction_;
    QString name_;
    bool open_ = true;
};

}  // namespace fb
