/*
 * Draws the program's emblem, a shield with initials above the program's name and a subtitle, at
 * any widget size. paintEmblem works only in the fixed design space of designSize(); paintEvent
 * gets the target rectangle from pictureRect and maps the painter onto it.
 */
#include "app/emblem_widget.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Every coordinate below is in the 480 by 300 design space.
void paintEmblem(QPainter& p) {
    const QColor navy(0x1f, 0x3b, 0x5f);
    const QColor blue(0x2d, 0x6c, 0xb5);
    const QColor gold(0xd9, 0xa4, 0x41);

    // A shield with the initials, and the program's name under it.
    QPainterPath shield;
    // The outline is symmetric about x = 240, the design's centre, and spans x 150 to 330 and y 20
    // to 215.
    shield.moveTo(240, 20);
    shield.cubicTo(275, 38, 305, 42, 330, 40);
    shield.lineTo(330, 120);
    shield.cubicTo(330, 170, 290, 195, 240, 215);
    shield.cubicTo(190, 195, 150, 170, 150, 120);
    shield.lineTo(150, 40);
    shield.cubicTo(175, 42, 205, 38, 240, 20);
    shield.closeSubpath();
    QLinearGradient fill(150, 20, 330, 215);
    fill.setColorAt(0, blue);
    fill.setColorAt(1, navy);
    p.setPen(QPen(gold, 5));
    p.setBrush(fill);
    p.drawPath(shield);

    QFont initials(QStringLiteral("Liberation Sans"));
    initials.setBold(true);
    initials.setPixelSize(58);
    p.setFont(initials);
    p.setPen(Qt::white);
    p.drawText(QRectF(150, 60, 180, 90), Qt::AlignCenter, QStringLiteral("PPP"));
    p.setPen(QPen(gold, 3));
    p.drawLine(QPointF(185, 150), QPointF(295, 150));

    QFont name(QStringLiteral("Liberation Sans"));
    name.setPixelSize(22);
    p.setFont(name);
    p.setPen(navy);
    p.drawText(QRectF(0, 228, 480, 34), Qt::AlignCenter, QStringLiteral("Perfil Profissiográfico Previdenciário"));
    name.setPixelSize(14);
    p.setFont(name);
    p.setPen(QColor(0x5f, 0x6b, 0x7a));
    p.drawText(QRectF(0, 262, 480, 24), Qt::AlignCenter, QStringLiteral("Registro e impressão do PPP dos trabalhadores"));
}

}  // namespace

EmblemWidget::EmblemWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Imagem"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xf8));
    setPalette(pal);
}

QRectF EmblemWidget::pictureRect(const QSizeF& area) {
    QSizeF size = designSize();
    // Only shrinks: an area of 240 by 300 turns 480 by 300 into 240 by 150, placed at (0, 75).
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area, Qt::KeepAspectRatio);
    QRectF rect(QPointF(), size);
    rect.moveCenter(QPointF(area.width() / 2, area.height() / 2));
    return rect;
}

void EmblemWidget::paintEvent(QPaintEvent*) {
    const QRectF target = pictureRect(size());
    // A zero-sized widget gives an empty rectangle, and nothing is painted.
    if (target.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(target.topLeft());
    // Both factors are equal, because pictureRect kept the proportions.
    p.scale(target.width() / designSize().width(), target.height() / designSize().height());
    paintEmblem(p);
}
