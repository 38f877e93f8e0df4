/*
 * Implements the date field bound to a column. The date mask goes on when the focus comes in and
 * comes off again on exit. The column's date is shown through showValue, and modified_ records
 * typing. readDateEntry reads the typed text on two paths. exitField tells the user and may take
 * the focus back. flush, run by the link on a post, throws the same messages instead.
 */
#include "controls/TeDBEditData.h"

#include "controls/control_messages.h"
#include "controls/field_exit.h"
#include "controls/field_link.h"
#include "data/dataset/dataset_model.h"
#include "data/prompts.h"

#include <stdexcept>

namespace {

// What was typed, for the message: the mask's blanks after it mean nothing.
QString typedText(const QLineEdit& edit) { return edit.displayText().trimmed(); }

}  // namespace

TeDBEditData::TeDBEditData(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent)
    : MaskedLineEdit(parent), prompts_(prompts), link_(new FieldLink(this, dataset, field)) {
    link_->show = [this](const QVariant& v) { showValue(v); };
    link_->setReadOnly = [this](bool readOnly) { setReadOnly(readOnly); };
    link_->flush = [this] { flush(); };
    connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
    link_->refresh();
}

void TeDBEditData::showValue(const QVariant& value) {
    setText(::displayText(value));
    modified_ = false;
}

void TeDBEditData::dropMask() {
    // Taking the mask away empties the text; show the column's date again.
    if (!inputMask().isEmpty()) setInputMask(QString());
    showValue(link_->value());
}

bool TeDBEditData::exitField() {
    // When the dataset is not editing nothing is checked or written; the field just goes back to
    // the column's date without the mask.
    if (!link_->isEditing()) {
        dropMask();
        return true;
    }
    const DateEntry entry = readDateEntry(displayText());
    switch (entry.kind) {
    case DateEntry::Blank:
        // Blank without eDataVazia shows the message only. Nothing is written, the focus is not
        // taken back, and dropMask below shows the column's date again.
        if (eDataVazia_)
            link_->write(QVariant());
        else
            prompts_.message(MessageKind::Plain, controlmsg::kDataEmBranco);
        break;
    case DateEntry::Valid:
        // A date the field only shows, never typed here, is not refused
        // again on the way through.
        if (const QString why = modified_ ? refusalOf(entry.date) : QString(); !why.isEmpty()) {
            prompts_.message(MessageKind::Plain, why);
            takeFocusBack(this);
            // Returning before dropMask keeps the mask and the typed text, so it can be corrected.
            return false;
        }
        link_->write(entry.date);
        break;
    case DateEntry::Invalid:
        prompts_.message(MessageKind::Plain, controlmsg::dataInvalida(typedText(*this)));
        takeFocusBack(this);
        return false;
    }
    dropMask();
    return true;
}

QString TeDBEditData::refusalOf(const QDate& date) const { return refusal ? refusal(date) : QString(); }

void TeDBEditData::flush() {
    // A post without leaving the field: hand over what was typed, refusing
    // what the exit would refuse.
    if (!modified_ || !link_->isEditing()) return;
    const DateEntry entry = readDateEntry(displayText());
    switch (entry.kind) {
    case DateEntry::Blank:
        // Each throw happens before anything is written, and modified_ stays true, so a later exit
        // or post checks the text again.
        if (!eDataVazia_) throw std::runtime_error(controlmsg::kDataEmBranco.toStdString());
        link_->write(QVariant());
        break;
    case DateEntry::Valid:
        if (const QString why = refusalOf(entry.date); !why.isEmpty()) throw std::runtime_error(why.toStdString());
        link_->write(entry.date);
        break;
    case DateEntry::Invalid:
        throw std::runtime_error(controlmsg::dataInvalida(typedText(*this)).toStdString());
    }
    // Reached only after a write; every refusal leaves modified_ set.
    modified_ = false;
}

void TeDBEditData::focusInEvent(QFocusEvent* event) {
    // The mask goes on only when absent. setInputMask empties the text, so the shown date is saved
    // first and typed back through the mask.
    if (inputMask().isEmpty()) {
        const QString shown = text();
        setInputMask(kDateInputMask);
        setText(shown);
    }
    MaskedLineEdit::focusInEvent(event);
}

void TeDBEditData::focusOutEvent(QFocusEvent* event) {
    MaskedLineEdit::focusOutEvent(event);
    // The result is not needed here: a refusal inside exitField has already taken the focus back.
    if (isFieldExit(event)) exitField();
}
