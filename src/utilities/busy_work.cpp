#include "utilities/busy_work.h"

#include <QApplication>
#include <QProgressBar>
#include <QWidget>

BusyWork::BusyWork(QList<QWidget*> controls, QProgressBar* bar) : controls_(std::move(controls)), bar_(bar) {
    for (QWidget* control : controls_) control->setEnabled(false);
    bar_->setValue(0);
    bar_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyWork::~BusyWork() {
    QApplication::restoreOverrideCursor();
    bar_->hide();
    for (QWidget* control : controls_) control->setEnabled(true);
}

std::function<void(int)> BusyWork::progress() const {
    return [bar = bar_](int percent) {
        if (percent == bar->value()) return;
        bar->setValue(percent);
        // Repaint, but let no key or click in: the window must not close or
        // start the work again while it runs.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}
