/*
 * Implements the CPF/CNPJ edit. The mask is rebuilt whenever the mode, the options or the blank
 * character change. The check decides on the typed number when it is handed over, and storedText
 * shapes what goes into the column. The bound edit fills a FieldLink's show, read-only and flush
 * hooks and records user typing in modified_. It writes through runCheck and then writeText, both
 * when the field is left and when the record is posted.
 */
#include "controls/TDBCheckDocEdit.h"

#include "controls/field_exit.h"
#include "controls/field_link.h"
#include "data/dataset/dataset_model.h"

#include <QKeyEvent>
#include <algorithm>

namespace {

// The mask's punctuation. It is stripped from the stored value unless opMaskSave is set.
bool isMaskLiteral(QChar c) { return c == u'.' || c == u'/' || c == u'-'; }

}  // namespace

QValidator::State DocumentTypingValidator::validate(QString& input, int&) const {
    return acceptTypedDocument(input) ? Acceptable : Invalid;
}

TCustomCheckDocEdit::TCustomCheckDocEdit(QWidget* parent) : MaskedLineEdit(parent) {
    // The CNPJ mask places letters and digits; the validator keeps out what
    // the mask lets through (letters of other alphabets) and, in automatic
    // mode, which has no mask, does the mask's work.
    setValidator(new DocumentTypingValidator(this));
    // Gives the edit the mask of the default mode and options from the start. During construction
    // only the base maskChanged runs, and it does nothing.
    applyMask();
}

void TCustomCheckDocEdit::setMode(CheckDocMode mode) {
    mode_ = mode;
    applyMask();
}

void TCustomCheckDocEdit::setOptions(CheckDocOptions options) {
    options_ = options;
    applyMask();
}

void TCustomCheckDocEdit::setDefaultBlank(QChar blank) {
    defaultBlank_ = blank;
    applyMask();
}

void TCustomCheckDocEdit::applyMask() {
    const QString mask = qtInputMask(mode_, options_, defaultBlank_);
    // Skipping an unchanged mask keeps setInputMask from emptying the text and keeps maskChanged
    // from reloading the column for nothing.
    if (mask == inputMask()) return;
    setInputMask(mask);
    maskChanged();
}

bool TCustomCheckDocEdit::runCheck() {
    const ExitCheck check = checkOnExit(text(), mode_, options_);
    if (check.valid) {
        // Only automatic mode replaces the typed text with the form checkOnExit returns.
        if (mode_ == CheckDocMode::moAutoDetect && text() != check.text) setText(check.text);
        if (OnRightCheck) OnRightCheck(*this);
        return true;
    }
    if (OnInvalidCheck) OnInvalidCheck(*this);
    // With no refusedAs the method returns false without selecting, taking the focus back or
    // throwing.
    if (check.refusedAs) {
        selectAll();
        takeFocusBack(this);
        const QString& message = *check.refusedAs == DocumentKind::Cpf ? InvalidCPFMessage : InvalidCGCMessage;
        // With an empty message for the refused kind nothing is thrown; the selection and the
        // regained focus are all the user gets.
        if (!message.isEmpty()) throw EInvalidCPFCGC(message.toStdString());
    }
    return false;
}

QString TCustomCheckDocEdit::storedText() const {
    const QString typed = text();
    // A text of nothing but dots, slashes, hyphens and spaces counts as nothing typed, so the
    // column gets an empty string instead of bare punctuation.
    const bool nothing = std::all_of(typed.begin(), typed.end(), [](QChar c) { return isMaskLiteral(c) || c == u' '; });
    if (nothing) return {};
    const bool masked = !inputMask().isEmpty();
    // With no mask, or under opMaskSave, the text is kept as typed. Otherwise "123.456.789-09"
    // becomes "12345678909".
    if (!masked || options_.testFlag(CheckDocOption::opMaskSave)) return typed;
    QString digits;
    for (QChar c : typed)
        if (!isMaskLiteral(c)) digits += c;
    return digits;
}

TDBCheckDocEdit::TDBCheckDocEdit(Dataset* dataset, const QString& field, QWidget* parent)
    : TCustomCheckDocEdit(parent), link_(new FieldLink(this, dataset, field)) {
    link_->show = [this](const QVariant& v) { showValue(v); };
    link_->setReadOnly = [this](bool readOnly) { setReadOnly(readOnly); };
    // A post without leaving the field hands the value over all the same,
    // check included.
    link_->flush = [this] {
        // Only a user edit made while the dataset edits is written; a value that was merely shown
        // is left alone.
        if (!modified_ || !link_->isEditing()) return;
        // A refusal that has a message throws EInvalidCPFCGC out of the post before writeText
        // runs.
        runCheck();
        writeText();
    };
    // textEdited fires for user typing only, not for setText, so values shown from the column
    // leave modified_ false.
    connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
    link_->refresh();
}

void TDBCheckDocEdit::showValue(const QVariant& value) {
    setText(::displayText(value));
    modified_ = false;
}

// The guard skips reading the column while there is no link.
void TDBCheckDocEdit::maskChanged() {
    // The new mask emptied the text; the column still has its value.
    if (link_) showValue(link_->value());
}

void TDBCheckDocEdit::writeText() {
    link_->write(storedText());
    modified_ = false;
}

void TDBCheckDocEdit::exitField() {
    if (!link_->isEditing()) return;
    const QString before = text();
    runCheck();
    // In automatic mode runCheck can rewrite the text with setText, which does not set modified_.
    // A changed text is therefore written as well.
    if (modified_ || text() != before) writeText();
}

void TDBCheckDocEdit::keyPressEvent(QKeyEvent* event) {
    // Esc drops the edit. The column's value comes back and modified_ is cleared, so leaving the
    // field writes nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        showValue(link_->value());
        selectAll();
        event->accept();
        return;
    }
    TCustomCheckDocEdit::keyPressEvent(event);
}

void TDBCheckDocEdit::focusOutEvent(QFocusEvent* event) {
    TCustomCheckDocEdit::focusOutEvent(event);
    // Only a focus loss that isFieldExit accepts runs the check and the write.
    if (isFieldExit(event)) exitField();
}
