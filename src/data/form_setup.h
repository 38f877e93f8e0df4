#pragma once

#include <QSize>
#include <QString>

class QWidget;

// The client size a screen gets from the size it was designed with: the
// program's screens come in three standard sizes.
QSize preparedClientSize(QSize designed);

// A label's caption after preparation: trimmed, with ":" added unless empty
// or already there.
QString preparedLabelCaption(const QString& caption);

// Applies the standard preparation to a screen: system menu only, sizeable
// border, the size rule, centred on the desktop, Esc closes it (through its
// normal close checks), colons after label captions. Applying it again
// changes nothing.
void configureScreen(QWidget* screen);
