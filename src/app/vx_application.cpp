#include "app/vx_application.h"

#include "app/error_display.h"

VxApplication::VxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void VxApplication::setPrompts(Prompts* prompts) { prompts_ = prompts ? prompts : &messageBoxes_; }

bool VxApplication::notify(QObject* receiver, QEvent* event) {
    std::exception_ptr error;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        error = std::current_exception();
    }
    // Shown outside the handler: the box runs an event loop of its own, and
    // an error raised while it is open must find no exception in flight.
    showApplicationError(*prompts_, error);
    return false;
}

VxApplication* VxApplication::instance() { return dynamic_cast<VxApplication*>(QCoreApplication::instance()); }
