#pragma once

#include <stdexcept>

namespace Firebird {
class IAttachment;
}

namespace fb {

// The process was asked to stop (SIGINT, SIGTERM) while it worked. Thrown
// at the next point where work can stop cleanly: the running unit of work
// unwinds, its transaction rolls back, its temporary files go. Not a
// refusal of the server: nothing is explained to the user but the stop.
class Interrupted : public std::runtime_error {
public:
    explicit Interrupted(int signal);
    int signal() const { return signal_; }

private:
    int signal_;
};

// Asks the work under way to stop: from now on every statement, commit and
// attachment throws Interrupted, and the statements already running on the
// open attachments are cancelled by the engine. Safe to call from any
// thread (not from a signal handler: the program takes signals in a thread
// of its own).
void requestInterruption(int signal);

// The signal that asked to stop; 0 while nobody has.
int interruptionSignal();

// Throws Interrupted once a stop has been asked, unless this thread is
// cleaning up (InterruptionShield).
void throwIfInterrupted();

// Forgets a stop asked before: for a process that goes on to a new run.
void clearInterruption();

// While alive, the calling thread is cleaning up after a failure or a stop
// (rolling back, ending a lock, putting files back): its statements run
// even though a stop has been asked.
class InterruptionShield {
public:
    InterruptionShield();
    ~InterruptionShield();
    InterruptionShield(const InterruptionShield&) = delete;
    InterruptionShield& operator=(const InterruptionShield&) = delete;
};

namespace detail {

// The attachments whose running statements a stop cancels; the connection
// class keeps this list.
void addCancellable(Firebird::IAttachment* attachment);
void removeCancellable(Firebird::IAttachment* attachment);

}  // namespace detail
}  // namespace fb
