#include "app/termination_signals.h"

#include "data/fb/signal_handlers.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

// The handler writes to one end of a socket pair; the event loop watches
// the other end.
int pipeEnds[2] = {-1, -1};
volatile sig_atomic_t pending = 0;

void onSignal(int signal) {
    if (pending) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    pending = 1;
    const char number = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &number, 1);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (pipeEnds[0] >= 0) throw std::logic_error("TerminationSignals is already installed");
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0)
        throw std::runtime_error("Não foi possível preparar o tratamento dos sinais de término.");
    pending = 0;
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    // The database library puts its own handlers in at its first attachment;
    // kept here, ours are put back after every one.
    for (int signal : kSignals) fb::keepSignalHandler(signal, onSignal);
}

TerminationSignals::~TerminationSignals() {
    for (int signal : kSignals) fb::releaseSignalHandler(signal);
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::readSignal() {
    char number = 0;
    if (::read(pipeEnds[1], &number, 1) != 1) return;
    emit received(int(number));
}
