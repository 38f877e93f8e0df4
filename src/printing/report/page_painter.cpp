#include "printing/report/page_painter.h"

#include "printing/report/page.h"
#include "printing/report/report_fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace report {

namespace {

class PagePainter {
public:
    PagePainter(QPainter& painter, double dotsPerMm) : p_(painter), k_(dotsPerMm) {}

    void paint(const Page& page) {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setRenderHint(QPainter::TextAntialiasing, true);
        for (const PageItem& item : page.items) {
            switch (item.kind) {
            case PageItem::Kind::Image: p_.drawImage(device(item.rect), item.image); break;
            case PageItem::Kind::Text: drawText(item); break;
            case PageItem::Kind::Box: break;
            }
            drawBorders(item.rect, item.borders);
        }
        p_.restore();
    }

private:
    QRectF device(const QRectF& mm) const { return {mm.x() * k_, mm.y() * k_, mm.width() * k_, mm.height() * k_}; }

    void drawBorders(const QRectF& mm, Borders borders) {
        if (borders == NoSides) return;
        QPen pen(Qt::black);
        pen.setWidthF(kRuleWidthMm * k_);
        pen.setCapStyle(Qt::SquareCap);
        p_.setPen(pen);
        const QRectF r = device(mm);
        if (borders & LeftSide) p_.drawLine(r.topLeft(), r.bottomLeft());
        if (borders & TopSide) p_.drawLine(r.topLeft(), r.topRight());
        if (borders & RightSide) p_.drawLine(r.topRight(), r.bottomRight());
        if (borders & BottomSide) p_.drawLine(r.bottomLeft(), r.bottomRight());
    }

    void drawText(const PageItem& item) {
        const QFont font = qtFont(item.font);
        p_.setFont(font);
        p_.setPen(Qt::black);
        const QFontMetricsF m(p_.font(), p_.device());
        const double left = (item.rect.left() + item.padding.left()) * k_;
        const double width = (item.rect.width() - item.padding.left() - item.padding.right()) * k_;
        double top = item.textTop() * k_;
        for (const TextLine& line : item.lines) {
            const double baseline = top + m.ascent();
            if (item.align == HAlign::Justify && !line.paragraphEnd)
                drawJustified(line.text, left, width, baseline, m);
            else
                p_.drawText(QPointF(left + offset(item.align, width, m.horizontalAdvance(line.text)), baseline),
                            line.text);
            top += item.lineHeight * k_;
        }
    }

    static double offset(HAlign align, double room, double used) {
        switch (align) {
        case HAlign::Center: return (room - used) / 2;
        case HAlign::Right: return room - used;
        case HAlign::Left:
        case HAlign::Justify: return 0;
        }
        return 0;
    }

    // Words spread so the line fills the width; the blanks take the slack.
    void drawJustified(const QString& text, double left, double width, double baseline, const QFontMetricsF& m) {
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 2) {
            p_.drawText(QPointF(left, baseline), text);
            return;
        }
        double wordsWidth = 0;
        for (const QString& word : words) wordsWidth += m.horizontalAdvance(word);
        const double gap = (width - wordsWidth) / double(words.size() - 1);
        double x = left;
        for (const QString& word : words) {
            p_.drawText(QPointF(x, baseline), word);
            x += m.horizontalAdvance(word) + gap;
        }
    }

    QPainter& p_;
    double k_;
};

}  // namespace

void paintPage(QPainter& painter, const Page& page, double dotsPerMm) { PagePainter(painter, dotsPerMm).paint(page); }

}  // namespace report
