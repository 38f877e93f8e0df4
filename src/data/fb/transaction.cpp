/*
 * Wraps one Firebird transaction, whose handle is null while inactive. start() builds a parameter
 * block from the options and asks the connection's attachment to begin, and handle() starts lazily
 * on first use. Commit and rollback clear the handle, while the retaining variants keep it. Both
 * rollbacks go through rollbackOrDrop, which treats a lost connection as a rollback already done.
 * Savepoint sends its SAVEPOINT, RELEASE and ROLLBACK TO statements through executeImmediate on
 * the same transaction.
 */
#include "data/fb/transaction.h"

#include "data/fb/connection.h"
#include "data/fb/db_error.h"
#include "data/fb/fb_api.h"
#include "data/fb/interruption.h"
#include "data/fb/latin1.h"

#include <QRegularExpression>

using namespace Firebird;

namespace fb {

Transaction::Transaction(Connection& connection, TransactionOptions options)
    : connection_(&connection), options_(options) {}

Transaction::~Transaction() {
    if (!handle_) return;
    detail::QuietStatus st;
    // A quiet status keeps the destructor from throwing; if the rollback fails, release() lets go
    // of the interface instead.
    handle_->rollback(&st);
    if (st.failed()) handle_->release();
    handle_ = nullptr;
}

void Transaction::start() {
    if (handle_) throw UsageError("the transaction is already active");
    throwIfInterrupted();
    IAttachment* attachment = connection_->handle();
    handle_ = detail::guarded([&](ThrowStatusWrapper* st) {
        IXpbBuilder* tpb = detail::util()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
        // Disposes of the builder on every exit from the lambda, including when insertTag throws.
        struct Holder {
            IXpbBuilder* b;
            ~Holder() { b->dispose(); }
        } holder{tpb};
        // The builder writes the TPB version byte itself.
        tpb->insertTag(st, options_.readOnly ? isc_tpb_read : isc_tpb_write);
        // With default options the block holds write, read committed, record version and no wait.
        if (options_.readCommitted) {
            tpb->insertTag(st, isc_tpb_read_committed);
            tpb->insertTag(st, options_.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
        } else {
            tpb->insertTag(st, isc_tpb_concurrency);
        }
        tpb->insertTag(st, options_.wait ? isc_tpb_wait : isc_tpb_nowait);
        return attachment->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
    });
}

void Transaction::ensureStarted() {
    if (!handle_) start();
}

bool Transaction::isActive() const { return handle_ != nullptr; }

void Transaction::commit() {
    if (!handle_) return;
    throwIfInterrupted();
    detail::guarded([&](ThrowStatusWrapper* st) { handle_->commit(st); });
    handle_ = nullptr;  // a successful commit releases the interface
}

void Transaction::commitRetaining() {
    if (!handle_) return;
    throwIfInterrupted();
    // handle_ is kept: the same transaction goes on running.
    detail::guarded([&](ThrowStatusWrapper* st) { handle_->commitRetaining(st); });
}

template <class Rollback>
void Transaction::rollbackOrDrop(Rollback&& rollback) {
    try {
        detail::guarded(rollback);
    } catch (const DbError& e) {
        // A transaction whose connection is lost has been undone by the
        // server already: the rollback asked for has happened. Only the
        // handle is left to let go; the transaction is over.
        if (!e.isConnectionFailure()) throw;
        // Any other error is rethrown with handle_ still set, so the destructor can still roll
        // back.
        handle_->release();
        handle_ = nullptr;
    }
}

void Transaction::rollback() {
    if (!handle_) return;
    rollbackOrDrop([&](ThrowStatusWrapper* st) { handle_->rollback(st); });
    // Reached only after a successful or dropped rollback.
    handle_ = nullptr;
}

void Transaction::rollbackRetaining() {
    if (!handle_) return;
    rollbackOrDrop([&](ThrowStatusWrapper* st) { handle_->rollbackRetaining(st); });
}

void Transaction::executeImmediate(const QString& sql, int dialect) {
    const QByteArray text = toLatin1Checked(sql, QStringLiteral("comando SQL"));
    IAttachment* attachment = connection_->handle();
    // handle() starts the transaction when inactive, so this also works before start().
    ITransaction* tra = handle();
    detail::guarded([&](ThrowStatusWrapper* st) {
        attachment->execute(st, tra, 0, text.constData(), unsigned(dialect), nullptr, nullptr, nullptr, nullptr);
    });
}

Savepoint::Savepoint(Transaction& transaction, QString name) : transaction_(transaction), name_(std::move(name)) {
    // The name is pasted unquoted into SQL, so only plain identifiers pass: "SP_1" is accepted,
    // "1SP" or "a b" is refused.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    if (!identifier.match(name_).hasMatch()) throw UsageError("invalid savepoint name");
    transaction_.executeImmediate(QStringLiteral("SAVEPOINT ") + name_);
}

Savepoint::~Savepoint() {
    // An ended transaction has already undone the savepoint along with it.
    if (!open_ || !transaction_.isActive()) return;
    try {
        rollback();
    } catch (...) {
        // Destructors never throw; the transaction's own end undoes it anyway.
    }
}

void Savepoint::release() {
    if (!open_) return;
    open_ = false;
    transaction_.executeImmediate(QStringLiteral("RELEASE SAVEPOINT ") + name_);
}

void Savepoint::rollback() {
    if (!open_) return;
    // Cleared before the statement runs, so the destructor does not try again if it fails.
    open_ = false;
    transaction_.executeImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name_);
}

ITransaction* Transaction::handle() {
    ensureStarted();
    return handle_;
}

}  // namespace fb
