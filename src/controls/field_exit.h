#pragma once

#include <QFocusEvent>

// Whether a focus change leaves a field for good, so its exit rule runs:
// opening a drop-down list or another window (a message box, a search
// dialog) is no exit from the field.
inline bool isFieldExit(const QFocusEvent* event) {
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}
