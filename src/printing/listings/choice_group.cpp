/*
 * Lays out a captioned set of radio buttons, one grid row each, where each button's id equals its
 * index. An optional field can sit in the second column of a choice's row. The button group keeps
 * the choices exclusive. currentIndexChanged fires only for the button being checked, not for the
 * one being unchecked.
 */
#include "printing/listings/choice_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QGridLayout>

ChoiceGroup::ChoiceGroup(const QString& caption, const QStringList& choices, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), grid_(new QGridLayout(this)) {
    grid_->setVerticalSpacing(2);
    // Column 2 takes the spare width, keeping the buttons and side fields at their natural size.
    grid_->setColumnStretch(2, 1);
    for (qsizetype i = 0; i < choices.size(); ++i) {
        auto* choice = new QRadioButton(choices[i], this);
        group_->addButton(choice, int(i));
        grid_->addWidget(choice, int(i), 0);
    }
    // The first choice starts checked before the signal is connected, so no change is emitted for
    // it.
    setCurrentIndex(0);
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) emit currentIndexChanged(id);
    });
}

// Returns -1 when nothing is checked, as with an empty list of choices.
int ChoiceGroup::currentIndex() const { return group_->checkedId(); }

void ChoiceGroup::setCurrentIndex(int index) {
    // An index with no button is ignored.
    if (QAbstractButton* choice = group_->button(index)) choice->setChecked(true);
}

QString ChoiceGroup::currentText() const {
    const QAbstractButton* checked = group_->checkedButton();
    return checked ? checked->text() : QString();
}

QRadioButton* ChoiceGroup::button(int index) const { return qobject_cast<QRadioButton*>(group_->button(index)); }

void ChoiceGroup::setBeside(int index, QWidget* field) { grid_->addWidget(field, index, 1); }
