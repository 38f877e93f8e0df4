#include "app/vx_application.h"

#include "app/error_display.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

VxApplication::VxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void VxApplication::setPrompts(Prompts* prompts) { prompts_ = prompts ? prompts : &messageBoxes_; }

bool VxApplication::notify(QObject* receiver, QEvent* event) {
    std::exception_ptr error;
    try {
        if (event->type() == QEvent::Hide && receiver->isWidgetType())
            returnToTheWindowBelow(static_cast<QWidget*>(receiver));
        return QApplication::notify(receiver, event);
    } catch (...) {
        error = std::current_exception();
    }
    // Shown outside the handler: the box runs an event loop of its own, and
    // an error raised while it is open must find no exception in flight.
    showApplicationError(*prompts_, error);
    return false;
}

void VxApplication::returnToTheWindowBelow(QWidget* closed) {
    if (!closed->isWindow() || !closed->isModal()) return;
    QPointer<QWidget> below = closed->parentWidget() ? closed->parentWidget()->window() : nullptr;
    // Once the window is gone: another modal window may still be open above.
    QTimer::singleShot(0, this, [below] {
        if (activeWindow()) return;
        QWidget* next = activeModalWidget() ? activeModalWidget() : below.data();
        if (next && next->isVisible()) next->activateWindow();
    });
}

VxApplication* VxApplication::instance() { return dynamic_cast<VxApplication*>(QCoreApplication::instance()); }
