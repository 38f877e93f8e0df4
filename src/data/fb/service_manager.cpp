/*
 * Drives the engine's service manager. attach opens a service handle, and each operation then
 * builds a start parameter block and starts the service with start. It then drains the service's
 * output with readUntilEnd, which returns only once the service has nothing more to send.
 * Operations on one ServiceManager run one after another on the single handle it owns; moving
 * hands that handle over, and detach releases it quietly.
 */
#include "data/fb/service_manager.h"

#include "data/fb/db_error.h"
#include "data/fb/fb_api.h"
#include "data/fb/interruption.h"
#include "data/fb/latin1.h"

#include <QByteArray>

using namespace Firebird;

namespace fb {

namespace {

// Disposes the builder on every exit from buildXpb, including when fill throws.
struct XpbHolder {
    IXpbBuilder* builder;
    ~XpbHolder() { builder->dispose(); }
};

// Builds a parameter block of `kind` with `fill` and returns its bytes.
template <class Fill>
QByteArray buildXpb(unsigned kind, Fill&& fill) {
    return detail::guarded([&](ThrowStatusWrapper* st) {
        XpbHolder xpb{detail::util()->getXpbBuilder(st, kind, nullptr, 0)};
        fill(xpb.builder, st);
        // The bytes are copied into the QByteArray before XpbHolder disposes the builder that owns
        // them.
        return QByteArray(reinterpret_cast<const char*>(xpb.builder->getBuffer(st)),
                          int(xpb.builder->getBufferLength(st)));
    });
}

QByteArray pathBytes(const QString& path) { return toLatin1Checked(path, QStringLiteral("banco de dados")); }

// Two bytes, low byte first: 0x10 0x27 gives 10000.
unsigned readLength(const unsigned char* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }

}  // namespace

ServiceManager ServiceManager::attach(const ServiceParams& params) {
    throwIfInterrupted();
    // An empty server name attaches locally; server "db1" gives "db1:service_mgr". Each field is
    // checked for ISO8859_1, so an error names the field it came from.
    const QByteArray name = params.server.isEmpty()
                                ? QByteArray("service_mgr")
                                : toLatin1Checked(params.server, QStringLiteral("servidor")) + ":service_mgr";
    const QByteArray spb = buildXpb(IXpbBuilder::SPB_ATTACH, [&](IXpbBuilder* b, ThrowStatusWrapper* st) {
        b->insertString(st, isc_spb_user_name, toLatin1Checked(params.user, QStringLiteral("usuário")).constData());
        b->insertString(st, isc_spb_password, toLatin1Checked(params.password, QStringLiteral("senha")).constData());
    });
    ServiceManager manager;
    manager.service_ = detail::guarded([&](ThrowStatusWrapper* st) {
        IProvider* provider = detail::master()->getDispatcher();
        IService* service = provider->attachServiceManager(st, name.constData(), unsigned(spb.size()),
                                                           reinterpret_cast<const unsigned char*>(spb.constData()));
        // The provider is needed only to attach and is released at once; the service handle is
        // kept.
        provider->release();
        return service;
    });
    return manager;
}

ServiceManager::~ServiceManager() { detach(); }

// The moved-from object is left without a handle, so its destructor detaches nothing.
ServiceManager::ServiceManager(ServiceManager&& other) noexcept : service_(other.service_) {
    other.service_ = nullptr;
}

ServiceManager& ServiceManager::operator=(ServiceManager&& other) noexcept {
    if (this != &other) {
        detach();
        service_ = other.service_;
        other.service_ = nullptr;
    }
    return *this;
}

// Uses a quiet status so that the destructor never throws. When detach fails, the handle is
// released instead, and the pointer is cleared either way.
void ServiceManager::detach() {
    if (!service_) return;
    detail::QuietStatus st;
    service_->detach(&st);
    if (st.failed()) service_->release();
    service_ = nullptr;
}

void ServiceManager::backup(const QString& database, const Sink& sink) {
    const QByteArray path = pathBytes(database);
    start(buildXpb(IXpbBuilder::SPB_START, [&](IXpbBuilder* b, ThrowStatusWrapper* st) {
        b->insertTag(st, isc_action_svc_backup);
        b->insertString(st, isc_spb_dbname, path.constData());
        // "stdout" makes the server send the backup to us instead of
        // writing it on its own disk.
        b->insertString(st, isc_spb_bkp_file, "stdout");
    }));
    readUntilEnd(sink);
}

void ServiceManager::restore(const QString& backupFile, const QString& database) {
    const QByteArray source = pathBytes(backupFile);
    const QByteArray target = pathBytes(database);
    start(buildXpb(IXpbBuilder::SPB_START, [&](IXpbBuilder* b, ThrowStatusWrapper* st) {
        b->insertTag(st, isc_action_svc_restore);
        b->insertString(st, isc_spb_bkp_file, source.constData());
        b->insertString(st, isc_spb_dbname, target.constData());
        // Create only: a restore must never replace a database.
        b->insertInt(st, isc_spb_options, isc_spb_res_create);
    }));
    // No output is wanted, but it is still read to its end, so the call returns only when the
    // restore has finished.
    readUntilEnd({});
}

void ServiceManager::shutDown(const QString& database) {
    const QByteArray path = pathBytes(database);
    start(buildXpb(IXpbBuilder::SPB_START, [&](IXpbBuilder* b, ThrowStatusWrapper* st) {
        b->insertTag(st, isc_action_svc_properties);
        b->insertString(st, isc_spb_dbname, path.constData());
        b->insertBytes(st, isc_spb_prp_shutdown_mode, "\x03", 1);  // full: nobody at all
        // Wait for no attachment to end: one that exists refuses the shutdown.
        b->insertInt(st, isc_spb_prp_attachments_shutdown, 0);
    }));
    readUntilEnd({});
}

void ServiceManager::bringOnline(const QString& database) {
    const QByteArray path = pathBytes(database);
    start(buildXpb(IXpbBuilder::SPB_START, [&](IXpbBuilder* b, ThrowStatusWrapper* st) {
        b->insertTag(st, isc_action_svc_properties);
        b->insertString(st, isc_spb_dbname, path.constData());
        b->insertBytes(st, isc_spb_prp_online_mode, "\x00", 1);  // normal
    }));
    readUntilEnd({});
}

QString ServiceManager::validate(const QString& database) {
    const QByteArray path = pathBytes(database);
    start(buildXpb(IXpbBuilder::SPB_START, [&](IXpbBuilder* b, ThrowStatusWrapper* st) {
        b->insertTag(st, isc_action_svc_repair);
        b->insertString(st, isc_spb_dbname, path.constData());
        b->insertInt(st, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full | isc_spb_rpr_check_db);
    }));
    QByteArray report;
    // The report is collected whole and decoded with the local 8-bit encoding; trimming turns an
    // answer of only whitespace into an empty string.
    readUntilEnd([&](const char* data, qsizetype size) { report.append(data, size); });
    return QString::fromLocal8Bit(report).trimmed();
}

// Checks for a stop before each start, so no new server work begins once a stop has been asked.
void ServiceManager::start(const QByteArray& spb) {
    if (!service_) throw UsageError("the service manager is not attached");
    throwIfInterrupted();
    detail::guarded([&](ThrowStatusWrapper* st) {
        service_->start(st, unsigned(spb.size()), reinterpret_cast<const unsigned char*>(spb.constData()));
    });
}

void ServiceManager::readUntilEnd(const Sink& sink) {
    // Wait at most a second per question, so a slow service is asked again
    // rather than waited on blindly.
    static const unsigned char send[] = {isc_info_svc_timeout, 4, 0, 1, 0, 0, 0, isc_info_end};
    static const unsigned char receive[] = {isc_info_svc_to_eof};
    std::vector<unsigned char> buffer(60000);
    // Each pass asks for output up to end of file and walks the items of the answer. The loop
    // repeats while a pass brought data or a waiting marker, and a stop is checked between passes.
    for (bool more = true; more;) {
        throwIfInterrupted();
        detail::guarded([&](ThrowStatusWrapper* st) {
            service_->query(st, sizeof send, send, sizeof receive, receive, unsigned(buffer.size()), buffer.data());
        });
        more = false;
        const unsigned char* p = buffer.data();
        const unsigned char* const end = p + buffer.size();
        // Parsing stops at isc_info_end or at the end of the 60000-byte buffer. Lengths are
        // checked before reading, so a cut answer throws instead of being read past.
        while (p < end && *p != isc_info_end) {
            switch (*p++) {
            case isc_info_svc_to_eof: {
                if (end - p < 2) throw UsageError("service answer cut short");
                // A data item is a two-byte length followed by that many bytes: [to_eof, 5, 0,
                // five bytes] hands 5 bytes to the sink and asks again. A length of 0 with no
                // other marker ends the loop.
                const unsigned length = readLength(p);
                p += 2;
                if (unsigned(end - p) < length) throw UsageError("service answer cut short");
                if (length > 0) {
                    if (sink) sink(reinterpret_cast<const char*>(p), qsizetype(length));
                    more = true;
                }
                p += length;
                break;
            }
            case isc_info_truncated:      // the buffer was full: more is waiting
            case isc_info_svc_timeout:    // nothing yet within the second
            case isc_info_data_not_ready:
                more = true;
                break;
            default:
                throw UsageError("unexpected item in the service's answer");
            }
        }
    }
}

}  // namespace fb
