#pragma once

#include <QObject>
#include <thread>

class QSocketNotifier;

// Blocks SIGINT and SIGTERM in the calling thread and in every thread it
// starts from then on. Called first thing in main, before any library starts
// a thread of its own: a signal then interrupts no thread at all (the
// database engine, interrupted inside, was left unable to detach), and
// TerminationSignals takes it from a thread that waits for nothing else.
// Programs started from here get the signals unblocked.
void blockTerminationSignals();

// SIGINT and SIGTERM (Ctrl+C in a terminal, kill, the end of the session)
// reach the program as `received` on the event loop, where it can end as it
// does when the user leaves it. A second signal ends the program at once,
// for a program stuck in a long call. One instance at a time.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void received(int signal);

private:
    static void waitForSignals(int writeEnd);
    void readSignal();

    // The waiting thread writes the signal's number to one end; the event
    // loop watches the other.
    int pipeEnds_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    std::thread waiter_;
};
