#pragma once

#include <QApplication>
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

// The same, for `field` losing the focus: a window that opens over it and,
// once active, puts the focus on a field of its own does so with an ordinary
// reason; the focus has gone to another window all the same. (The new focus
// widget is already known while the old one hears it is left.)
inline bool isFieldExit(const QWidget* field, const QFocusEvent* event) {
    if (!isFieldExit(event)) return false;
    const QWidget* now = QApplication::focusWidget();
    return !now || now->window() == field->window();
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
