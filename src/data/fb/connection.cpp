/*
 * Wraps one Firebird attachment behind a pimpl: attach and create fill a DPB with the credentials
 * (and, for create, the page size, dialect and default charset), open it through the dispatcher
 * provider, and register the attachment as cancellable so that requestInterruption can cancel a
 * statement running on it. close and dropDatabase take it off that list before ending it. Every
 * throwing Firebird call goes through detail::guarded, so failures reach callers as DbError;
 * cleanup paths use QuietStatus so they never throw. A moved-from Connection is left with its own
 * empty Impl, so it reads as closed and its destructor does nothing.
 */
#include "data/fb/connection.h"

#include "data/fb/db_error.h"
#include "data/fb/fb_api.h"
#include "data/fb/interruption.h"
#include "data/fb/latin1.h"

using namespace Firebird;

namespace fb {

// Null means closed; isOpen, close and handle all test this pointer.
struct Connection::Impl {
    IAttachment* attachment = nullptr;
};

Connection::Connection() : impl_(std::make_unique<Impl>()) {}

Connection::~Connection() { close(); }

Connection::Connection(Connection&& other) noexcept
    : impl_(std::move(other.impl_)), params_(std::move(other.params_)) {
    // The source keeps an Impl with a null attachment instead of a null impl_, so it is a closed
    // but otherwise ordinary Connection.
    other.impl_ = std::make_unique<Impl>();
}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        // Detaches the current attachment and takes it off the cancellable list first; overwriting
        // impl_ without this would leave it attached and still listed.
        close();
        impl_ = std::move(other.impl_);
        params_ = std::move(other.params_);
        other.impl_ = std::make_unique<Impl>();
    }
    return *this;
}

namespace {

// User name and password go through toLatin1Checked with a field name for the message; the charset
// is only converted, and is left out of the DPB when empty.
void addCredentials(IXpbBuilder* dpb, ThrowStatusWrapper* st, const ConnectionParams& p) {
    dpb->insertString(st, isc_dpb_user_name, toLatin1Checked(p.user, QStringLiteral("usuário")).constData());
    dpb->insertString(st, isc_dpb_password, toLatin1Checked(p.password, QStringLiteral("senha")).constData());
    if (!p.charset.isEmpty()) dpb->insertString(st, isc_dpb_lc_ctype, p.charset.toLatin1().constData());
}

// Disposes the builder on every exit from the guarded lambda, including when an insert or the
// attach throws through the status wrapper.
struct XpbHolder {
    IXpbBuilder* builder;
    ~XpbHolder() { builder->dispose(); }
};

}  // namespace

// If guarded throws, `c` is destroyed with a null attachment, so its close() does nothing and
// nothing was added to the cancellable list.
Connection Connection::attach(const ConnectionParams& params) {
    throwIfInterrupted();
    Connection c;
    c.params_ = params;
    const QByteArray path = toLatin1Checked(params.database, QStringLiteral("banco de dados"));
    c.impl_->attachment = detail::guarded([&](ThrowStatusWrapper* st) {
        XpbHolder dpb{detail::util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0)};
        addCredentials(dpb.builder, st, params);
        IProvider* provider = detail::master()->getDispatcher();
        IAttachment* a = provider->attachDatabase(st, path.constData(), dpb.builder->getBufferLength(st),
                                                  dpb.builder->getBuffer(st));
        provider->release();
        return a;
    });
    // Registered only after a successful attach, so the list never holds a failed or null
    // attachment.
    detail::addCancellable(c.impl_->attachment);
    return c;
}

Connection Connection::create(const CreateParams& params) {
    throwIfInterrupted();
    Connection c;
    c.params_ = params.connection;
    const QByteArray path = toLatin1Checked(params.connection.database, QStringLiteral("banco de dados"));
    c.impl_->attachment = detail::guarded([&](ThrowStatusWrapper* st) {
        XpbHolder dpb{detail::util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0)};
        addCredentials(dpb.builder, st, params.connection);
        dpb.builder->insertInt(st, isc_dpb_page_size, params.pageSize);
        dpb.builder->insertInt(st, isc_dpb_sql_dialect, params.dialect);
        if (!params.defaultCharset.isEmpty())
            dpb.builder->insertString(st, isc_dpb_set_db_charset, params.defaultCharset.toLatin1().constData());
        IProvider* provider = detail::master()->getDispatcher();
        IAttachment* a = provider->createDatabase(st, path.constData(), dpb.builder->getBufferLength(st),
                                                  dpb.builder->getBuffer(st));
        provider->release();
        return a;
    });
    detail::addCancellable(c.impl_->attachment);
    return c;
}

bool Connection::isOpen() const { return impl_ && impl_->attachment; }

// Uses a quiet status, so a dead server gives false instead of an exception.
bool Connection::isAlive() const {
    if (!isOpen()) return false;
    detail::QuietStatus st;
    impl_->attachment->ping(&st);
    return !st.failed();
}

void Connection::close() {
    if (!isOpen()) return;
    // Removed before the detach so a concurrent requestInterruption, which holds the same mutex,
    // never calls cancelOperation on a detached interface.
    detail::removeCancellable(impl_->attachment);
    detail::QuietStatus st;
    impl_->attachment->detach(&st);
    if (st.failed()) {
        // Still-open transactions refuse a detach; the attachment goes anyway
        // and the server rolls them back.
        impl_->attachment->release();
    }
    impl_->attachment = nullptr;
}

// handle() throws UsageError on a closed connection before anything is removed.
void Connection::dropDatabase() {
    IAttachment* attachment = handle();
    detail::removeCancellable(attachment);
    try {
        detail::guarded([&](ThrowStatusWrapper* st) { attachment->dropDatabase(st); });
    } catch (...) {
        // A failed drop leaves the attachment open, so it goes back on the cancellable list before
        // the error is rethrown.
        detail::addCancellable(attachment);
        throw;
    }
    impl_->attachment = nullptr;  // a successful drop releases the interface
}

void Connection::executeImmediate(const QString& sql) {
    if (!isOpen()) throw UsageError("executeImmediate on a closed connection");
    throwIfInterrupted();
    const QByteArray text = toLatin1Checked(sql, QStringLiteral("comando SQL"));
    detail::guarded([&](ThrowStatusWrapper* st) {
        ITransaction* tra = impl_->attachment->startTransaction(st, 0, nullptr);
        try {
            // Length 0 means the text is null-terminated; the 3 is the SQL dialect, and no
            // parameters or output are passed.
            impl_->attachment->execute(st, tra, 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
            tra->commit(st);
        } catch (...) {
            // The rollback uses a quiet status so the original error, not a rollback failure, is
            // what propagates; a failed rollback still releases the transaction interface.
            detail::QuietStatus quiet;
            tra->rollback(&quiet);
            if (quiet.failed()) tra->release();
            throw;
        }
    });
}

Connection::SizeInfo Connection::sizeInfo() const {
    IAttachment* attachment = handle();
    throwIfInterrupted();
    const unsigned char items[] = {isc_info_page_size, isc_info_db_file_size, isc_info_end};
    unsigned char buffer[64] = {};
    detail::guarded([&](ThrowStatusWrapper* st) {
        attachment->getInfo(st, sizeof items, items, sizeof buffer, buffer);
    });
    SizeInfo info;
    // The reply is a run of items: one item byte, a two-byte length, then the value. A page size
    // of 4096 arrives as length 4 and bytes 00 10 00 00; the loop below reads p[3] down to p[0],
    // giving 0x1000 = 4096.
    for (const unsigned char* p = buffer; p < buffer + sizeof buffer && *p != isc_info_end;) {
        const unsigned char item = *p++;
        // Stops on a truncated reply or when the length bytes would fall past the buffer; a field
        // not seen keeps 0.
        if (item == isc_info_truncated || p + 2 > buffer + sizeof buffer) break;
        // Lengths and values are little-endian whatever the machine.
        const int length = int(p[0]) | (int(p[1]) << 8);
        p += 2;
        // More than 8 bytes would not fit in a qint64, and a length past the buffer end would read
        // outside it.
        if (length > 8 || p + length > buffer + sizeof buffer) break;
        qint64 value = 0;
        for (int i = length - 1; i >= 0; --i) value = (value << 8) | p[i];
        p += length;
        if (item == isc_info_page_size) info.pageSize = value;
        if (item == isc_info_db_file_size) info.pagesInUse = value;
    }
    return info;
}

// Every public method that needs the raw attachment goes through here, so a closed connection
// gives UsageError, not a null dereference.
IAttachment* Connection::handle() const {
    if (!isOpen()) throw UsageError("the connection is closed");
    return impl_->attachment;
}

}  // namespace fb
