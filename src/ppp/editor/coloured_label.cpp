/*
 * Builds a label that paints its own background in kCampoNaoObrigatorio and carries the hint as
 * its tooltip; autoFillBackground makes the Window colour show.
 */
#include "ppp/editor/coloured_label.h"

#include <QLabel>

QLabel* colouredLabel(const QString& caption, const QString& hint, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kCampoNaoObrigatorio);
    label->setPalette(palette);
    label->setToolTip(hint);
    label->setContentsMargins(3, 1, 3, 1);
    return label;
}
