#include "controls/date_edit.h"

#include "controls/control_messages.h"
#include "controls/field_exit.h"
#include "data/prompts.h"

#include <QTimer>

DateEdit::DateEdit(Prompts& prompts, QWidget* parent) : MaskedLineEdit(parent), prompts_(prompts) {
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
}

void DateEdit::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void DateEdit::focusInEvent(QFocusEvent* event) {
    if (inputMask().isEmpty()) {
        const QString shown = text();
        setInputMask(kDateInputMask);
        setText(shown);
    }
    MaskedLineEdit::focusInEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent* event) {
    MaskedLineEdit::focusOutEvent(event);
    if (!isFieldExit(event)) return;
    const DateEntry typed = entry();
    if (typed.kind == DateEntry::Invalid) {
        prompts_.message(MessageKind::Plain, controlmsg::dataInvalida(displayText()));
        // Taking the focus back from inside its own focus-out confuses the
        // focus chain; do it once the change is over.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    // Without the mask a blank field reads empty instead of "  /  /    ".
    setInputMask(QString());
    setDate(typed.date);
}
