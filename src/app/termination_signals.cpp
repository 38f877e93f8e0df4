#include "app/termination_signals.h"

#include "data/fb/interruption.h"

#include <QSocketNotifier>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds_) != 0)
        throw std::runtime_error("Não foi possível preparar o tratamento dos sinais de término.");
    notifier_ = new QSocketNotifier(pipeEnds_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    waiter_ = std::make_unique<TerminationWaiter>([writeEnd = pipeEnds_[0]](int signal) {
        // Long work (a backup, a restore) runs on the event loop's thread
        // and only peeks at events: it hears the stop here, at once.
        fb::requestInterruption(signal);
        const char number = char(signal);
        [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    });
}

TerminationSignals::~TerminationSignals() {
    waiter_.reset();
    delete notifier_;
    ::close(pipeEnds_[0]);
    ::close(pipeEnds_[1]);
}

void TerminationSignals::readSignal() {
    char number = 0;
    if (::read(pipeEnds_[1], &number, 1) != 1) return;
    emit received(int(number));
}
