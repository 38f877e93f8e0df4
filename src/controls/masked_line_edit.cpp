#include "controls/masked_line_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

bool MaskedLineEdit::nothingTyped() const {
    const QString typed = text();
    return std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

void MaskedLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (inputMask().isEmpty()) return;
    // Entered by a key, the whole text is selected, as in any other field:
    // what is typed replaces it. (A mask alone would put the cursor after
    // the last digit, where nothing typed is taken.)
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        selectAll();
    else if (nothingTyped())
        setCursorPosition(0);
}

void MaskedLineEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // The click has placed the cursor where it landed; in an empty mask
    // that may be past the first position, and what is typed then is lost.
    if (!inputMask().isEmpty() && nothingTyped()) setCursorPosition(0);
}

void MaskedLineEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const QString before = displayText();
    const int cursorBefore = cursorPosition();
    QLineEdit::keyPressEvent(event);
    if (printable && !isReadOnly() && (!inputMask().isEmpty() || validator()) && displayText() == before &&
        cursorPosition() == cursorBefore)
        QApplication::beep();
}
