#include "data/fb/interruption.h"

#include "data/fb/fb_api.h"

#include <QString>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <mutex>
#include <vector>

namespace fb {

namespace {

std::atomic<int> requested{0};
thread_local int shieldDepth = 0;

std::mutex& cancellableMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Firebird::IAttachment*>& cancellable() {
    static std::vector<Firebird::IAttachment*> attachments;
    return attachments;
}

QString signalName(int signal) {
    switch (signal) {
    case SIGINT: return QStringLiteral("SIGINT");
    case SIGTERM: return QStringLiteral("SIGTERM");
    default: return QStringLiteral("sinal %1").arg(signal);
    }
}

}  // namespace

Interrupted::Interrupted(int signal)
    : std::runtime_error(QStringLiteral("Interrompido (%1).").arg(signalName(signal)).toStdString()),
      signal_(signal) {}

void requestInterruption(int signal) {
    int none = 0;
    if (!requested.compare_exchange_strong(none, signal)) return;
    // A statement already running (a long select, a delete of thousands of
    // rows) stops now instead of at its end.
    const std::lock_guard lock(cancellableMutex());
    for (Firebird::IAttachment* attachment : cancellable()) {
        detail::QuietStatus st;
        attachment->cancelOperation(&st, fb_cancel_raise);
    }
}

int interruptionSignal() { return requested.load(); }

void throwIfInterrupted() {
    const int signal = requested.load();
    if (signal != 0 && shieldDepth == 0) throw Interrupted(signal);
}

void clearInterruption() { requested = 0; }

InterruptionShield::InterruptionShield() {
    ++shieldDepth;
    if (requested.load() == 0) return;
    // The engine keeps a cancel asked while nothing ran for the next
    // operation of the attachment: the cleanup's own (ending the backup
    // lock, rolling back) would be the one cancelled.
    const std::lock_guard lock(cancellableMutex());
    for (Firebird::IAttachment* attachment : cancellable()) {
        detail::QuietStatus disable;
        attachment->cancelOperation(&disable, fb_cancel_disable);
        detail::QuietStatus enable;
        attachment->cancelOperation(&enable, fb_cancel_enable);
    }
}
InterruptionShield::~InterruptionShield() { --shieldDepth; }

namespace detail {

void addCancellable(Firebird::IAttachment* attachment) {
    const std::lock_guard lock(cancellableMutex());
    cancellable().push_back(attachment);
}

void removeCancellable(Firebird::IAttachment* attachment) {
    const std::lock_guard lock(cancellableMutex());
    auto& list = cancellable();
    list.erase(std::remove(list.begin(), list.end(), attachment), list.end());
}

}  // namespace detail
}  // namespace fb
