/*
 * Keeps a registry of the signal handlers the program wants in place. keepSignalHandler and
 * releaseSignalHandler update it under one mutex and install the change at once, and
 * SignalHandlersKept's destructor installs every kept handler again.
 */
#include "data/fb/signal_handlers.h"

#include <csignal>
#include <map>
#include <mutex>

namespace fb {

namespace {

std::mutex keptMutex;
std::map<int, SignalHandler>& kept() {
    static std::map<int, SignalHandler> handlers;
    return handlers;
}

void install(int signal, SignalHandler handler) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: the handler only takes note.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

// A second call for the same signal replaces the kept handler.
void keepSignalHandler(int signal, SignalHandler handler) {
    const std::lock_guard lock(keptMutex);
    kept()[signal] = handler;
    install(signal, handler);
}

void releaseSignalHandler(int signal) {
    const std::lock_guard lock(keptMutex);
    kept().erase(signal);
    install(signal, SIG_DFL);
}

namespace detail {

// Iterates under the mutex, so it cannot run alongside a change to the registry.
SignalHandlersKept::~SignalHandlersKept() {
    const std::lock_guard lock(keptMutex);
    for (const auto& [signal, handler] : kept()) install(signal, handler);
}

}  // namespace detail
}  // namespace fb
