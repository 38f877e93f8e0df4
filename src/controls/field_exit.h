#pragma once

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

// Whether a focus change leaves a field for good, so its exit rule runs:
// opening a drop-down list or another window (a message box, a search
// dialog) is no exit from the field.
inline bool isFieldExit(const QFocusEvent* event) {
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

// A field that refused what was typed takes the focus back, its text
// selected, once the focus change that led to the refusal is over (taking
// it from inside its own focus-out confuses the focus chain). Its window is
// made active again first: after the refusal's message box the window may
// be left inactive, and a field of an inactive window gets keys without
// ever hearing that it is left, so its check would not run again.
inline void takeFocusBack(QLineEdit* field) {
    QTimer::singleShot(0, field, [field = QPointer<QLineEdit>(field)] {
        if (!field) return;
        field->window()->activateWindow();
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}
