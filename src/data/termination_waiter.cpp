#include "data/termination_waiter.h"

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <stdexcept>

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

void waitForSignals(const std::function<void(int)>& heard) {
    const sigset_t set = terminationSet();
    bool first = true;
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) continue;
        if (stopping) return;
        if (first) {
            first = false;
            heard(signal);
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

}  // namespace

void blockTerminationSignals() {
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    static const bool childUnblocks = pthread_atfork(nullptr, nullptr, unblockInChild) == 0;
    (void)childUnblocks;
}

TerminationWaiter::TerminationWaiter(std::function<void(int)> heard) {
    if (installed) throw std::logic_error("a TerminationWaiter is already installed");
    installed = true;
    stopping = false;
    blockTerminationSignals();
    thread_ = std::thread([heard = std::move(heard)] { waitForSignals(heard); });
}

TerminationWaiter::~TerminationWaiter() {
    stopping = true;
    pthread_kill(thread_.native_handle(), SIGTERM);
    thread_.join();
    installed = false;
}
