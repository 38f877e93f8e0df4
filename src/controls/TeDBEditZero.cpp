/*
 * Implements the zero-padded code field. keyPressEvent lets through only digits that fit the
 * width, each user edit is written to the column at once, and leaving the field pads the text with
 * padCode and writes it again. Subclasses hook in through padsCode, codeLeft and valueShown.
 */
#include "controls/TeDBEditZero.h"

#include "controls/code_padding.h"
#include "controls/control_messages.h"
#include "controls/field_exit.h"
#include "controls/field_link.h"
#include "data/dataset/dataset_model.h"
#include "data/prompts.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

TeDBEditZero::TeDBEditZero(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent)
    : QLineEdit(parent), prompts_(prompts), link_(new FieldLink(this, dataset, field)) {
    link_->show = [this](const QVariant& v) {
        setText(::displayText(v));
        valueShown();
    };
    link_->setReadOnly = [this](bool readOnly) { setReadOnly(readOnly); };
    // A post writes the text as it stands, unpadded.
    link_->flush = [this] { link_->write(text()); };
    // Every user edit reaches the column straight away, not just on exit.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { link_->write(t); });
    link_->refresh();
}

bool TeDBEditZero::exitField() {
    if (!link_->isEditing()) return true;
    if (padsCode()) {
        bool invalid = false;
        const QString padded = padCode(text(), eTamanhoCampo_, &invalid);
        if (invalid) {
            prompts_.message(MessageKind::Plain, controlmsg::kCodigoErrado);
            takeFocusBack(this);
            return false;
        }
        // The edit and the column both get the padded form.
        setText(padded);
        link_->write(padded);
    }
    // Runs whether or not the code was padded, as long as the dataset edits and the text was not
    // refused.
    codeLeft();
    return true;
}

void TeDBEditZero::keyPressEvent(QKeyEvent* event) {
    // The edit mask of the code: digits only, as many as the width.
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Ctrl and Alt combinations, keys with no printable text and any key in read-only mode go to
    // QLineEdit unchecked, so shortcuts, arrows and paste keep working.
    if (printable && !isReadOnly()) {
        const bool digits = std::all_of(typed.begin(), typed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // A selection counts as replaced. With width 5 and "1234" holding "34" selected, typing
        // "567" gives 4 − 2 + 3 = 5, which is accepted.
        const bool room = text().size() - selectedText().size() + typed.size() <= eTamanhoCampo_;
        if (!digits || !room) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TeDBEditZero::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (isFieldExit(event)) exitField();
}
