#include "app/termination_signals.h"

#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <pthread.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sigset_t terminationSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// A program the user starts from here gets the signals as usual.
void unblockInChild() {
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

// Set while the waiting thread is being stopped: the signal that wakes it
// is ours, not the user's.
std::atomic<bool> stopping{false};
bool installed = false;

}  // namespace

void blockTerminationSignals() {
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    static const bool childUnblocks = pthread_atfork(nullptr, nullptr, unblockInChild) == 0;
    (void)childUnblocks;
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (installed) throw std::logic_error("TerminationSignals is already installed");
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds_) != 0)
        throw std::runtime_error("Não foi possível preparar o tratamento dos sinais de término.");
    installed = true;
    stopping = false;
    blockTerminationSignals();
    notifier_ = new QSocketNotifier(pipeEnds_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    waiter_ = std::thread([writeEnd = pipeEnds_[0]] { waitForSignals(writeEnd); });
}

TerminationSignals::~TerminationSignals() {
    stopping = true;
    pthread_kill(waiter_.native_handle(), SIGTERM);
    waiter_.join();
    delete notifier_;
    ::close(pipeEnds_[0]);
    ::close(pipeEnds_[1]);
    installed = false;
}

void TerminationSignals::waitForSignals(int writeEnd) {
    const sigset_t set = terminationSet();
    bool first = true;
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) continue;
        if (stopping) return;
        if (first) {
            first = false;
            const char number = char(signal);
            [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
            continue;
        }
        // A second signal: the program did not end on the first (stuck in
        // a long call), so it ends now as the signal ends any program.
        ::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        ::raise(signal);
    }
}

void TerminationSignals::readSignal() {
    char number = 0;
    if (::read(pipeEnds_[1], &number, 1) != 1) return;
    emit received(int(number));
}
