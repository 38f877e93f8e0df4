/*
 * Small builders shared by the utility windows: each creates one widget or row, names it, and adds
 * it to the given layout in calling order. A caller adds captioned fields, a note, a hidden
 * progress bar and a button row in that order, then fills the row with addButton. Labels take the
 * field's parent; the other new widgets are unparented until the layout is installed on a widget.
 */
#include "utilities/screen_parts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

void addCaptionedField(QBoxLayout* layout, const QString& caption, QWidget* field) {
    // The label is parented to the field's parent and named "lbl" plus the field's name, so the
    // field must already have a parent and a name.
    auto* label = new QLabel(caption, field->parentWidget());
    label->setObjectName(QStringLiteral("lbl") + field->objectName());
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    // An 8-pixel gap separates this pair from whatever comes next.
    layout->addSpacing(8);
}

QLabel* addNote(QBoxLayout* layout) {
    auto* note = new QLabel;
    note->setObjectName(QStringLiteral("lblNota"));
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    note->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(note);
    return note;
}

QProgressBar* addHiddenProgressBar(QBoxLayout* layout) {
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("progresso"));
    // A 0 to 100 range, so progress is given as a percentage.
    bar->setRange(0, 100);
    bar->hide();
    layout->addWidget(bar);
    return bar;
}

QHBoxLayout* addButtonRow(QBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons added later to the right.
    row->addStretch(1);
    layout->addLayout(row);
    return row;
}

QPushButton* addButton(QHBoxLayout* row, const QString& caption, const char* name, QStyle::StandardPixmap icon) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    button->setIcon(button->style()->standardIcon(icon));
    // With autoDefault off, focusing the button never makes it the default for Enter.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}
