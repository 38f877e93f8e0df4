#pragma once

#include <functional>
#include <thread>

// Blocks SIGINT and SIGTERM in the calling thread and in every thread it
// starts from then on. Called first thing in main, before any library starts
// a thread of its own: a signal then interrupts no thread at all (the
// database engine, interrupted inside, was left unable to detach; and it
// answers SIGTERM itself by cutting every connection), and a
// TerminationWaiter takes it from a thread that waits for nothing else.
// Programs started from here get the signals unblocked.
void blockTerminationSignals();

// Waits, on a thread of its own, for SIGINT and SIGTERM (Ctrl+C in a
// terminal, kill, the end of the session). The first is handed to `heard`
// on that thread, which must only set things for the program's own thread
// to see; a second ends the process at once, as the signal ends any
// program, for one stuck in a long call. One instance at a time.
class TerminationWaiter {
public:
    explicit TerminationWaiter(std::function<void(int signal)> heard);
    ~TerminationWaiter();
    TerminationWaiter(const TerminationWaiter&) = delete;
    TerminationWaiter& operator=(const TerminationWaiter&) = delete;

private:
    std::thread thread_;
};
