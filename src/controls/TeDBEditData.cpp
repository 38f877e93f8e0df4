#include "controls/TeDBEditData.h"

#include "controls/control_messages.h"
#include "controls/field_exit.h"
#include "controls/field_link.h"
#include "data/dataset/dataset_model.h"
#include "data/prompts.h"

#include <QTimer>
#include <algorithm>
#include <stdexcept>

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
// "99/99/9999": in Qt's mask syntax a digit that may stay blank is a "0".
const QString kDateMask = QStringLiteral("00/00/0000");

}  // namespace

DateEntry readDateEntry(const QString& text) {
    if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) return {};
    const QDate date = QDate::fromString(text.trimmed(), kDateFormat);
    if (!date.isValid()) return {DateEntry::Invalid, {}};
    return {DateEntry::Valid, date};
}

TeDBEditData::TeDBEditData(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent)
    : QLineEdit(parent), prompts_(prompts), link_(new FieldLink(this, dataset, field)) {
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
    if (!link_->isEditing()) {
        dropMask();
        return true;
    }
    const DateEntry entry = readDateEntry(displayText());
    switch (entry.kind) {
    case DateEntry::Blank:
        if (eDataVazia_)
            link_->write(QVariant());
        else
            prompts_.message(MessageKind::Plain, controlmsg::kDataEmBranco);
        break;
    case DateEntry::Valid:
        link_->write(entry.date);
        break;
    case DateEntry::Invalid:
        prompts_.message(MessageKind::Plain, controlmsg::dataInvalida(displayText()));
        // Taking the focus back from inside its own focus-out confuses the
        // focus chain; do it once the change is over.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return false;
    }
    dropMask();
    return true;
}

void TeDBEditData::flush() {
    // A post without leaving the field: hand over what was typed, refusing
    // what the exit would refuse.
    if (!modified_ || !link_->isEditing()) return;
    const DateEntry entry = readDateEntry(displayText());
    switch (entry.kind) {
    case DateEntry::Blank:
        if (!eDataVazia_) throw std::runtime_error(controlmsg::kDataEmBranco.toStdString());
        link_->write(QVariant());
        break;
    case DateEntry::Valid:
        link_->write(entry.date);
        break;
    case DateEntry::Invalid:
        throw std::runtime_error(controlmsg::dataInvalida(displayText()).toStdString());
    }
    modified_ = false;
}

void TeDBEditData::focusInEvent(QFocusEvent* event) {
    if (inputMask().isEmpty()) {
        const QString shown = text();
        setInputMask(kDateMask);
        setText(shown);
    }
    QLineEdit::focusInEvent(event);
}

void TeDBEditData::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (isFieldExit(event)) exitField();
}
