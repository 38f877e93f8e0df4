#pragma once

#include <QObject>

class QSocketNotifier;

// SIGINT and SIGTERM (Ctrl+C in a terminal, kill, the end of the session)
// reach the program as `received` on the event loop, where it can end as it
// does when the user leaves it; a signal handler itself may do next to
// nothing. A second signal ends the program at once, for a program stuck
// in a long call. One instance at a time; destroying it restores the
// default actions.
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

    QSocketNotifier* notifier_ = nullptr;
};
