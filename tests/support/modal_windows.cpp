/*
 * Polls every 10 ms for a visible modal widget. The timer stops and is queued for deletion before
 * inspect runs, so it acts on one dialog only.
 */
#include "modal_windows.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

void whenModalShown(std::function<void(QWidget*)> inspect) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect = std::move(inspect)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        inspect(modal);
        if (modal->isVisible()) modal->close();
    });
    poll->start(10);
}
