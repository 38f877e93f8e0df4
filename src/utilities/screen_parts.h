#pragma once

#include <QSize>
#include <QString>
#include <QStyle>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// What the backup and restore windows are built from.

// Designed small; the screen preparation gives such screens their standard size.
constexpr QSize kSmallUtilitySize{420, 170};

// A caption above its field, the caption's mnemonic leading to the field.
void addCaptionedField(QBoxLayout* layout, const QString& caption, QWidget* field);

// A few words on what the window does, in the room below the fields. Its
// text is set after the screen preparation, which would end it with a colon.
QLabel* addNote(QBoxLayout* layout);

// A progress bar shown only while work runs.
QProgressBar* addHiddenProgressBar(QBoxLayout* layout);

// The row of buttons at the bottom, on the right.
QHBoxLayout* addButtonRow(QBoxLayout* layout);
QPushButton* addButton(QHBoxLayout* row, const QString& caption, const char* name, QStyle::StandardPixmap icon);
