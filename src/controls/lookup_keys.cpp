/*
 * Tells plain key presses from modified ones; the keypad flag is ignored, so keypad Enter counts
 * as plain.
 */
#include "controls/lookup_keys.h"

#include <QKeyEvent>

namespace lookupkeys {

bool isPlain(const QKeyEvent* event, Qt::Key key) {
    return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isEnter(const QKeyEvent* event) { return isPlain(event, Qt::Key_Return) || isPlain(event, Qt::Key_Enter); }

}  // namespace lookupkeys
