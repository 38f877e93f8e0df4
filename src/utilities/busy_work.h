#pragma once

#include <QList>
#include <functional>

class QProgressBar;
class QWidget;

// A long piece of work on a screen: while it runs, the given controls are
// disabled, the wait cursor shows, and the progress bar follows what the
// work reports. Everything is put back when it ends, by error too.
class BusyWork {
public:
    BusyWork(QList<QWidget*> controls, QProgressBar* bar);
    ~BusyWork();
    BusyWork(const BusyWork&) = delete;
    BusyWork& operator=(const BusyWork&) = delete;

    // For the work to call with its share done, 0 to 100.
    std::function<void(int)> progress() const;

private:
    QList<QWidget*> controls_;
    QProgressBar* bar_;
};
