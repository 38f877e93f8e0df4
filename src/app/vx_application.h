#pragma once

#include "app/message_box_prompts.h"

#include <QApplication>

class Prompts;

// The program's application object. Qt cannot carry an exception through its
// event loop, so every event passes through notify(), and whatever escapes a
// handler is shown by the application-wide error display; the event loop,
// and the screen that raised the error, go on.
//
// Closing a modal window (a message box, a screen, a section dialog) gives
// the keyboard back to the window it was opened over. Window managers do
// this, but not every platform has one (a bare X server, the offscreen
// platform of the tests), and a field of an inactive window gets keys
// without ever hearing that it is left, so its exit checks would not run.
class VxApplication : public QApplication {
public:
    VxApplication(int& argc, char** argv);

    // Where the error display shows its box; message boxes by default.
    // Tests install scripted prompts. Null restores the default.
    void setPrompts(Prompts* prompts);
    Prompts& prompts() const { return *prompts_; }

    bool notify(QObject* receiver, QEvent* event) override;

    static VxApplication* instance();  // null when the application object is another kind

private:
    void returnToTheWindowBelow(QWidget* closed);

    MessageBoxPrompts messageBoxes_;
    Prompts* prompts_ = &messageBoxes_;
};
