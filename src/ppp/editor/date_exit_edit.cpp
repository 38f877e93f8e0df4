#include "ppp/editor/date_exit_edit.h"

#include "controls/field_exit.h"

void DateExitEdit::focusOutEvent(QFocusEvent* event) {
    // TeDBEditData's own exit, keeping its answer.
    QLineEdit::focusOutEvent(event);
    if (!isFieldExit(event)) return;
    if (exitField() && afterExit) afterExit();
}
