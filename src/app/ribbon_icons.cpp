/*
 * Draws every ribbon picture with QPainter shapes on a 48 by 48 logical canvas and packs the
 * result into a QIcon. Helpers in the anonymous namespace each draw one motif inside a rectangle
 * they are given, so most of their proportions scale with that rectangle. paintRibbonIcon chooses
 * the motifs for one RibbonIcon value and places them at fixed canvas coordinates. Each helper
 * sets the pen and brush it needs before drawing, so the order of calls within a case only decides
 * what lies on top. ribbonIcon renders the same drawing at two pixel sizes by scaling the painter.
 */
#include "app/ribbon_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The shared palette. kInk is the usual outline colour and kPaper the usual sheet fill.
const QColor kInk(0x37, 0x47, 0x5a);
const QColor kPaper(0xfd, 0xfd, 0xfb);
const QColor kBlue(0x2d, 0x6c, 0xb5);
const QColor kLightBlue(0xa9, 0xc8, 0xec);
const QColor kGreen(0x2e, 0x7d, 0x32);
const QColor kOrange(0xe0, 0x8a, 0x1e);
const QColor kRed(0xc6, 0x28, 0x28);
const QColor kGrey(0x8a, 0x96, 0xa3);
const QColor kBrown(0x8d, 0x5b, 0x3a);

// Round caps and joins keep short strokes and path corners soft at small sizes. Widths are in
// canvas units, so the default 1.6 becomes 3.2 pixels in the 96-pixel rendering.
QPen pen(const QColor& color, qreal width = 1.6) { return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A sheet with a folded corner and a few text lines.
void document(QPainter& p, const QRectF& r, bool lines = true) {
    // The fold is 28% of the width. For listReport's sheet, which is 28 wide, that gives 7.84, and
    // the text lines start 4 units below the fold.
    const qreal fold = r.width() * 0.28;
    // The outline runs clockwise from the top left and cuts the top right corner diagonally from
    // (right - fold, top) to (right, top + fold).
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(pen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawPath(sheet);
    // Only two segments are drawn, but a brush fills a path as if it were closed, so the triangle
    // behind the fold is shaded while the pen strokes just the two inner edges.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(QColor(0xe3, 0xe7, 0xec));
    p.drawPath(corner);
    if (!lines) return;
    p.setPen(pen(kGrey, 1.4));
    const qreal left = r.left() + r.width() * 0.18;
    const qreal right = r.right() - r.width() * 0.18;
    // The lines are 5 units apart from top + fold + 4 while they stay above bottom - 4. For
    // listReport's sheet (8, 4, 28, 38), y runs 15.84, 20.84, 25.84, 30.84, 35.84, which gives
    // five lines from x 13.04 to 30.96.
    for (qreal y = r.top() + fold + 4; y < r.bottom() - 4; y += 5) p.drawLine(QPointF(left, y), QPointF(right, y));
}

// Draws a filled head circle of radius 0.22 × size, with a dome-shaped body 0.84 × size wide and
// 0.55 × size high below it, both without an outline. With both control points at `top`, the curve
// peaks 0.1375 × size below `top`. For Responsavel (head (22, 14), size 34), the head has radius
// 7.48 and the body spans x 7.72 to 36.28 and y 23.52 to 42.22.
void person(QPainter& p, const QPointF& head, qreal size, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(head, size * 0.22, size * 0.22);
    QPainterPath body;
    // Starting the body 0.28 × size below the head centre leaves a small gap under the 0.22 × size
    // radius.
    const qreal top = head.y() + size * 0.28;
    body.moveTo(head.x() - size * 0.42, top + size * 0.55);
    body.cubicTo(head.x() - size * 0.42, top, head.x() + size * 0.42, top, head.x() + size * 0.42, top + size * 0.55);
    // Closing the path draws the straight base line between the two lower ends.
    body.closeSubpath();
    p.drawPath(body);
}

void building(QPainter& p, const QRectF& r) {
    p.setPen(pen(kInk, 1.4));
    p.setBrush(QColor(0xd8, 0xdf, 0xe8));
    p.drawRect(r);
    // Without a pen, the windows and the door are flat fills with no outline.
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The width is split into 7 equal columns and the height into 9 rows. Windows take the odd
    // columns and odd rows 1, 3 and 5, and the door takes the bottom two rows. For (9, 6, 30, 38),
    // w is about 4.29 and h about 4.22, the windows start at x 13.29, 21.86 and 30.43, and the
    // 6-unit door spans y 35.56 to 44.
    const qreal w = r.width() / 7;
    const qreal h = r.height() / 9;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(r.left() + w * (1 + 2 * col), r.top() + h * (1 + 2 * row), w, h));
    p.setBrush(kBrown);
    p.drawRect(QRectF(r.center().x() - w * 0.7, r.bottom() - h * 2, w * 1.4, h * 2));
}

void briefcase(QPainter& p, const QRectF& r) {
    p.setPen(pen(kInk, 1.6));
    p.setBrush(Qt::NoBrush);
    // The handle is drawn as an outline only. The body, drawn next from 20% of the height, covers
    // its lower part, so only an arch shows above the case.
    p.drawRoundedRect(QRectF(r.center().x() - r.width() * 0.18, r.top(), r.width() * 0.36, r.height() * 0.3), 2, 2);
    p.setBrush(kBrown);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.2, r.width(), r.height() * 0.8), 3, 3);
    p.setPen(pen(QColor(0x5d, 0x3a, 0x22), 1.4));
    p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.5), QPointF(r.right(), r.top() + r.height() * 0.5));
    p.setBrush(kOrange);
    // The clasp has a fixed 5 by 4 unit size and does not scale with r, so it is just as large on
    // the small briefcase of RelatorioFuncao. It is still outlined with the strap's dark pen.
    p.drawRect(QRectF(r.center().x() - 2.5, r.top() + r.height() * 0.45, 5, 4));
}

void printer(QPainter& p, const QRectF& r) {
    p.setPen(pen(kInk, 1.4));
    p.setBrush(kPaper);
    // The feed sheet is drawn first so that the body, which starts at 30% of the height, hides its
    // lower edge.
    p.drawRect(QRectF(r.left() + r.width() * 0.22, r.top(), r.width() * 0.56, r.height() * 0.4));
    p.setBrush(QColor(0x6b, 0x78, 0x88));
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.45), 3, 3);
    p.setBrush(kPaper);
    // The output sheet is drawn after the body, so it lies in front of the body's lower part and
    // reaches the bottom of r.
    p.drawRect(QRectF(r.left() + r.width() * 0.22, r.top() + r.height() * 0.6, r.width() * 0.56, r.height() * 0.4));
    p.setPen(pen(kGrey, 1.2));
    for (int i = 1; i <= 2; ++i) {
        // The two printed lines fall at 73% and 86% of the height, on the output sheet.
        const qreal y = r.top() + r.height() * (0.6 + 0.13 * i);
        p.drawLine(QPointF(r.left() + r.width() * 0.3, y), QPointF(r.right() - r.width() * 0.3, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7c, 0xd9, 0x7f));
    // The status light has a fixed radius of 1.8 units and sits 10% in from the right edge, at 42%
    // of the height.
    p.drawEllipse(QPointF(r.right() - r.width() * 0.1, r.top() + r.height() * 0.42), 1.8, 1.8);
}

void calendar(QPainter& p, const QRectF& r) {
    p.setPen(pen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 3, 3);
    p.setBrush(kRed);
    // The red header covers the top quarter. Its square corners paint over the rounded top corners
    // of the page.
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.25));
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    // Each cell slot is a fifth of the width and a quarter of the 75% below the header. The four
    // columns start at 0.6, 1.6, 2.6 and 3.6 slots and each is 0.6 slot wide. For Calendario (6,
    // 8, 36, 34), the slot is 7.2 by 6.375 and the first cell is 4.32 by 3.825 at (10.32, 19.69).
    const qreal cw = r.width() / 5;
    const qreal ch = r.height() * 0.75 / 4;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(r.left() + cw * (0.6 + col * 1.0), r.top() + r.height() * 0.25 + ch * (0.5 + row),
                              cw * 0.6, ch * 0.6));
    // The binder rings reach 3 units above r, so callers place the calendar at y = 8 or lower to
    // keep the rings on the canvas.
    p.setPen(pen(kInk, 2));
    p.drawLine(QPointF(r.left() + r.width() * 0.28, r.top() - 3), QPointF(r.left() + r.width() * 0.28, r.top() + 4));
    p.drawLine(QPointF(r.right() - r.width() * 0.28, r.top() - 3), QPointF(r.right() - r.width() * 0.28, r.top() + 4));
}

void cylinder(QPainter& p, const QRectF& r, const QColor& color) {
    // `e` is the height of the elliptical top and bottom faces, 22% of r's height.
    const qreal e = r.height() * 0.22;
    QPainterPath body;
    body.moveTo(r.left(), r.top() + e / 2);
    body.lineTo(r.left(), r.bottom() - e / 2);
    // arcTo takes whole degrees, counterclockwise from the 3 o'clock position. Starting at 180 and
    // sweeping 180 traces the lower half of the bottom ellipse from left to right.
    body.arcTo(QRectF(r.left(), r.bottom() - e, r.width(), e), 180, 180);
    // The path is left open. Filling closes it with a straight line at top + e / 2, which the top
    // face drawn next covers.
    body.lineTo(r.right(), r.top() + e / 2);
    p.setPen(pen(kInk, 1.4));
    p.setBrush(color);
    p.drawPath(body);
    p.setBrush(color.lighter(130));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), e));
    p.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree, unlike arcTo, hence the factor 16. The two lower
    // half-arcs at 33% and 58% of the height draw the bands on the cylinder.
    p.drawArc(QRectF(r.left(), r.top() + r.height() * 0.33, r.width(), e), 180 * 16, 180 * 16);
    p.drawArc(QRectF(r.left(), r.top() + r.height() * 0.58, r.width(), e), 180 * 16, 180 * 16);
}

void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color) {
    p.setPen(pen(color, 4));
    p.drawLine(from, to);
    // The reversed line points from the tip back along the shaft. Turning it ±35° and cutting it
    // to 8 units gives the two back corners of the head. For Backup, the line from (36, 44) to
    // (36, 20) has an angle of 90°, so the corners lie 8 units up at 125° and 55°.
    const QLineF line(to, from);
    QLineF a = line;
    a.setLength(8);
    a.setAngle(line.angle() + 35);
    QLineF b = line;
    b.setLength(8);
    b.setAngle(line.angle() - 35);
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(a.p2());
    head.lineTo(b.p2());
    head.closeSubpath();
    // The head is drawn with a thin pen after the 4-unit shaft, so it covers the shaft's round cap
    // at the tip.
    p.setPen(pen(color, 1.5));
    p.setBrush(color);
    p.drawPath(head);
}

// A round badge in the lower right corner with a letter or a sign.
void badge(QPainter& p, const QColor& color, const QString& text) {
    // The position is fixed in canvas units (29 to 47 on both axes), whatever is drawn beneath it.
    // The white ring separates the badge from the motif underneath.
    const QRectF r(29, 29, 18, 18);
    p.setPen(pen(Qt::white, 1.5));
    p.setBrush(color);
    p.drawEllipse(r);
    QFont f = p.font();
    f.setBold(true);
    // The pixel size is in canvas units and scales with the painter, so it is 24 pixels in the
    // 96-pixel rendering.
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
}

void medicalCross(QPainter& p, const QPointF& c, qreal size, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Both bars are size long and a third of size thick, centred on c. With size 22 at (24, 24),
    // the vertical bar spans x 20.33 to 27.67 and y 13 to 35.
    p.drawRect(QRectF(c.x() - size / 6, c.y() - size / 2, size / 3, size));
    p.drawRect(QRectF(c.x() - size / 2, c.y() - size / 6, size, size / 3));
}

void label(QPainter& p, const QRectF& r, const QString& text, const QColor& color, int pixels) {
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(pixels);
    p.setFont(f);
    // Text is drawn with the pen, so the pen colour is the text colour. The bold font stays set on
    // the painter for later drawing.
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

void lock(QPainter& p, const QRectF& r) {
    p.setPen(pen(kInk, 2.2));
    p.setBrush(Qt::NoBrush);
    // The shackle is the upper half of an ellipse whose centre lies at 40% of the height. The two
    // short lines extend its ends down to 50%, into the body that starts at 45% and is drawn last
    // over them.
    p.drawArc(QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.8), 0, 180 * 16);
    p.drawLine(QPointF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.4),
               QPointF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.5));
    p.drawLine(QPointF(r.right() - r.width() * 0.2, r.top() + r.height() * 0.4),
               QPointF(r.right() - r.width() * 0.2, r.top() + r.height() * 0.5));
    p.setPen(pen(kInk, 1.2));
    p.setBrush(kOrange);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.45, r.width(), r.height() * 0.55), 2, 2);
}

// Three report icons and EventosGerados share this sheet. Its placement leaves the lower right of
// the canvas for a small motif or a badge.
void listReport(QPainter& p) { document(p, QRectF(8, 4, 28, 38)); }

}  // namespace

void paintRibbonIcon(QPainter& p, RibbonIcon kind) {
    // Antialiasing matters because almost every shape sits at fractional coordinates. A kind
    // without a case draws nothing, and the target keeps whatever it already held.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    switch (kind) {
    case RibbonIcon::Setor:
        building(p, QRectF(9, 6, 30, 38));
        break;
    case RibbonIcon::Medico:
        p.setPen(pen(kInk, 1.4));
        p.setBrush(kPaper);
        // The white disc with an outline frames the red cross drawn over it.
        p.drawEllipse(QRectF(6, 6, 36, 36));
        medicalCross(p, QPointF(24, 24), 22, kRed);
        break;
    case RibbonIcon::Cbo:
        p.setPen(pen(kInk, 1.4));
        p.setBrush(kGreen);
        p.drawRoundedRect(QRectF(9, 5, 30, 38), 2, 2);
        p.setBrush(kPaper);
        // The paper-coloured strip is inset from the left and overlaps the book's lower edge.
        p.drawRect(QRectF(12, 39, 27, 4));
        label(p, QRectF(9, 10, 30, 20), QStringLiteral("CBO"), Qt::white, 11);
        break;
    case RibbonIcon::Procedimento:
        // A clipboard with the table's number.
        p.setPen(pen(kInk, 1.4));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(9, 7, 30, 36), 2, 2);
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(17, 4, 14, 6), 1.5, 1.5);
        label(p, QRectF(9, 12, 30, 14), QStringLiteral("27"), kBlue, 12);
        medicalCross(p, QPointF(24, 33), 12, kRed);
        break;
    case RibbonIcon::AgenteNocivo:
        // A hazard triangle with the table's number.
        {
            // The braces give the path its own scope. A later case label may not jump past a
            // declaration that has a constructor.
            QPainterPath triangle;
            triangle.moveTo(24, 5);
            triangle.lineTo(44, 41);
            triangle.lineTo(4, 41);
            triangle.closeSubpath();
            p.setPen(pen(kInk, 1.6));
            p.setBrush(kOrange);
            p.drawPath(triangle);
            // The label box covers the lower, wider part of the triangle, where the number fits.
            label(p, QRectF(4, 20, 40, 20), QStringLiteral("24"), kInk, 13);
        }
        break;
    case RibbonIcon::Funcao:
        briefcase(p, QRectF(6, 9, 36, 32));
        break;
    case RibbonIcon::Responsavel:
        person(p, QPointF(22, 14), 34, kBlue);
        // The badge is drawn after the person, so it covers the lower right of the body.
        badge(p, kGreen, QStringLiteral("✓"));
        break;
    case RibbonIcon::Ppp:
        document(p, QRectF(9, 4, 30, 40), false);
        label(p, QRectF(9, 16, 30, 16), QStringLiteral("PPP"), kBlue, 11);
        break;
    case RibbonIcon::LancamentoAutomatico: {
        // The back sheet is drawn first, and the front one is offset down and to the left so it
        // covers it. The bolt is drawn over both, reaching y = 46.
        document(p, QRectF(14, 3, 26, 34));
        document(p, QRectF(8, 10, 26, 34));
        QPainterPath bolt;
        bolt.moveTo(28, 22);
        bolt.lineTo(20, 35);
        bolt.lineTo(26, 35);
        bolt.lineTo(22, 46);
        bolt.lineTo(34, 31);
        bolt.lineTo(27, 31);
        bolt.closeSubpath();
        p.setPen(pen(kInk, 1));
        p.setBrush(kOrange);
        p.drawPath(bolt);
        break;
    }
    case RibbonIcon::Finaliza:
        document(p, QRectF(6, 4, 28, 38));
        // The lock overlaps the sheet's lower right corner and reaches x = 43.
        lock(p, QRectF(27, 24, 16, 20));
        break;
    case RibbonIcon::ImprimePpp:
        printer(p, QRectF(4, 8, 40, 34));
        break;
    case RibbonIcon::ImprimeAdministrativo:
        // The printer is shrunk and moved toward the upper left so the badge corner stays free.
        // The other badge variants use the same rectangle.
        printer(p, QRectF(2, 6, 36, 32));
        badge(p, kBlue, QStringLiteral("A"));
        break;
    case RibbonIcon::ImprimeEngenheiro:
        printer(p, QRectF(2, 6, 36, 32));
        badge(p, kOrange, QStringLiteral("E"));
        break;
    case RibbonIcon::ImprimeMedico:
        printer(p, QRectF(2, 6, 36, 32));
        badge(p, kRed, QStringLiteral("M"));
        break;
    case RibbonIcon::RelatorioFuncionario:
        listReport(p);
        // The small person's body reaches y = 37.29, below the sheet's lower edge at 42 only in
        // width, not in height.
        person(p, QPointF(36, 30), 18, kBlue);
        break;
    case RibbonIcon::RelatorioFuncao:
        listReport(p);
        briefcase(p, QRectF(27, 29, 18, 15));
        break;
    case RibbonIcon::RelatorioSetor:
        listReport(p);
        building(p, QRectF(30, 24, 15, 21));
        break;
    case RibbonIcon::ExamesVencidos:
        calendar(p, QRectF(5, 8, 34, 32));
        badge(p, kRed, QStringLiteral("!"));
        break;
    case RibbonIcon::DadosEmpresa:
        building(p, QRectF(6, 6, 28, 38));
        badge(p, kBlue, QStringLiteral("i"));
        break;
    case RibbonIcon::Calendario:
        calendar(p, QRectF(6, 8, 36, 34));
        break;
    case RibbonIcon::Impressora:
        printer(p, QRectF(2, 6, 36, 32));
        badge(p, kGrey, QStringLiteral("⚙"));
        break;
    case RibbonIcon::Importacao:
        // Importacao and AtualizaFolha share this drawing and differ only in the badge.
        cylinder(p, QRectF(20, 16, 24, 28), kLightBlue);
        arrow(p, QPointF(4, 10), QPointF(22, 26), kGreen);
        break;
    case RibbonIcon::AtualizaFolha:
        cylinder(p, QRectF(20, 16, 24, 28), kLightBlue);
        arrow(p, QPointF(4, 10), QPointF(22, 26), kGreen);
        badge(p, kOrange, QStringLiteral("↻"));
        break;
    case RibbonIcon::Backup:
        cylinder(p, QRectF(6, 4, 26, 30), kLightBlue);
        // For Backup the arrow points down beside the cylinder. Restore moves the cylinder down
        // and points its arrow up.
        arrow(p, QPointF(36, 20), QPointF(36, 44), kBlue);
        break;
    case RibbonIcon::Restore:
        cylinder(p, QRectF(6, 14, 26, 30), kLightBlue);
        arrow(p, QPointF(38, 44), QPointF(38, 18), kOrange);
        break;
    case RibbonIcon::Sobre:
        p.setPen(pen(kInk, 1.2));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(6, 6, 36, 36));
        // The label box is the disc itself, so the large letter is centred in it.
        label(p, QRectF(6, 6, 36, 36), QStringLiteral("i"), Qt::white, 24);
        break;
    case RibbonIcon::Sair:
        p.setPen(pen(kInk, 1.4));
        p.setBrush(kBrown);
        p.drawRect(QRectF(8, 5, 22, 38));
        p.setBrush(kOrange);
        p.drawEllipse(QPointF(25, 25), 1.8, 1.8);
        // The arrow starts at the door's knob and runs past its right edge to x = 45.
        arrow(p, QPointF(22, 25), QPointF(45, 25), kRed);
        break;
    case RibbonIcon::EventosSst:
        document(p, QRectF(6, 4, 28, 38));
        label(p, QRectF(8, 16, 24, 14), QStringLiteral("</>"), kBlue, 10);
        arrow(p, QPointF(30, 34), QPointF(46, 34), kGreen);
        break;
    case RibbonIcon::EventosGerados:
        listReport(p);
        badge(p, kGreen, QStringLiteral("✓"));
        break;
    }
}

QIcon ribbonIcon(RibbonIcon kind) {
    QIcon icon;
    for (int size : {48, 96}) {
        // The icon holds two renderings, 48 and 96 pixels, and QIcon picks the closer one for each
        // requested size.
        QPixmap pixmap(size, size);
        // The pixmap is filled with transparency first, so the areas no motif paints stay
        // see-through.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // The scale is 1 or 2, so the same 48-unit coordinates fill either pixmap.
        painter.scale(size / 48.0, size / 48.0);
        paintRibbonIcon(painter, kind);
        // The painter is ended so the pixmap holds every stroke before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
