#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// Labels of fields the printed PPP does not need have this background.
inline const QColor kCampoNaoObrigatorio{140, 198, 198};

// A label on that background, with its hint.
QLabel* colouredLabel(const QString& caption, const QString& hint, QWidget* parent);
