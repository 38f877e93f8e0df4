/*
 * Paints a fixed text in the widget's palette colour and chosen alignment. It sizes itself from
 * the font, so layouts give it exactly one line of height.
 */
#include "ppp/editor/static_caption.h"

#include <QPainter>

StaticCaption::StaticCaption(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StaticCaption::setText(const QString& text) {
    text_ = text;
    // The size hint depends on the text, so the layout is told to ask for it again.
    updateGeometry();
    update();
}

void StaticCaption::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void StaticCaption::setBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    updateGeometry();
}

QSize StaticCaption::sizeHint() const {
    const QFontMetrics metrics(font());
    // Adds two pixels of margin on each side, matching the inset used in paintEvent.
    return {metrics.horizontalAdvance(text_) + 4, metrics.height() + 4};
}

void StaticCaption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect().adjusted(2, 0, -2, 0), int(alignment_), text_);
}
