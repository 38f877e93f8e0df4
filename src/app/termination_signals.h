#pragma once

#include "data/termination_waiter.h"

#include <QObject>
#include <memory>

class QSocketNotifier;

// SIGINT and SIGTERM reach the program as `received` on the event loop,
// where it can end as it does when the user leaves it; the work under way
// (a backup, a restore, an import) is asked to stop at once. A second
// signal ends the program at once, for a program stuck in a long call. One
// instance at a time.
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
    void readSignal();

    // The waiting thread writes the signal's number to one end; the event
    // loop watches the other.
    int pipeEnds_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    std::unique_ptr<TerminationWaiter> waiter_;
};
