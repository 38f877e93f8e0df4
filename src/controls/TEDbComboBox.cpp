/*
 * Implements the combo bound to a column. items_ fill the shown list and values_ give the stored
 * codes by the same position. indexOfValue turns the column's text into a position, and the choice
 * is written back only when the user changed it. showing_ marks index changes made by the code so
 * they do not count as choices. readOnly_, set through the link, blocks keys, wheel, clicks and
 * the popup.
 */
#include "controls/TEDbComboBox.h"

#include "controls/field_exit.h"
#include "controls/field_link.h"

#include <QKeyEvent>

namespace {

QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(u' ')) text.chop(1);
    return text;
}

}  // namespace

int indexOfValue(const QStringList& values, const QString& columnText) {
    const QString wanted = withoutTrailingBlanks(columnText);
    // Linear search. With duplicate values the first position wins, and no match gives -1, which
    // leaves the combo with no current item.
    for (qsizetype i = 0; i < values.size(); ++i)
        if (withoutTrailingBlanks(values[i]) == wanted) return int(i);
    return -1;
}

TEDbComboBox::TEDbComboBox(Dataset* dataset, const QString& field, QWidget* parent)
    : QComboBox(parent), link_(new FieldLink(this, dataset, field)) {
    link_->show = [this](const QVariant& v) { showValue(v); };
    link_->setReadOnly = [this](bool readOnly) { readOnly_ = readOnly; };
    link_->flush = [this] { writeChoice(); };
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!showing_) chosen_ = true;
    });
    link_->refresh();
}

void TEDbComboBox::setItems(const QStringList& items) {
    items_ = items;
    // clear and addItems move the current index; showing_ keeps those moves from counting as a
    // choice.
    showing_ = true;
    clear();
    addItems(items_);
    showing_ = false;
    // Clearing lost the selection, so the column's value is matched against the new list again.
    showValue(link_->value());
}

void TEDbComboBox::setValues(const QStringList& values) {
    values_ = values;
    // New codes can put the column's value at another position, or at none.
    showValue(link_->value());
}

QString TEDbComboBox::selectedValue() const {
    const int i = currentIndex();
    // An item with no matching code (3 items, 2 values, index 2) gives an empty string, and that
    // is what writeChoice would store.
    return i >= 0 && i < values_.size() ? values_[i] : QString();
}

void TEDbComboBox::showValue(const QVariant& value) {
    showing_ = true;
    setCurrentIndex(indexOfValue(values_, value.toString()));
    showing_ = false;
    // What is shown is the record's own value, so no choice is pending.
    chosen_ = false;
}

void TEDbComboBox::writeChoice() {
    // Without a user choice nothing is written, so a column value that matches no code is not
    // overwritten with an empty string.
    if (!chosen_ || !link_->isEditing()) return;
    link_->write(selectedValue());
    chosen_ = false;
}

void TEDbComboBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        showValue(link_->value());
        event->accept();
        return;
    }
    if (readOnly_) {
        // Tab and the screen's own keys still reach the parents.
        const bool changesChoice = !event->text().isEmpty() || event->key() == Qt::Key_Up ||
                                   event->key() == Qt::Key_Down || event->key() == Qt::Key_PageUp ||
                                   event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Home ||
                                   event->key() == Qt::Key_End || event->key() == Qt::Key_F4 ||
                                   event->key() == Qt::Key_Space;
        // Keys that would change the choice are swallowed. Ignored keys go on to the parent
        // widgets.
        if (changesChoice)
            event->accept();
        else
            event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TEDbComboBox::wheelEvent(QWheelEvent* event) {
    if (readOnly_) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void TEDbComboBox::mousePressEvent(QMouseEvent* event) {
    if (readOnly_) {
        // A click still gives the box the focus, so focus moves and field exits work, but the list
        // does not open.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void TEDbComboBox::showPopup() {
    if (readOnly_) return;
    QComboBox::showPopup();
}

void TEDbComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (isFieldExit(event)) writeChoice();
}
