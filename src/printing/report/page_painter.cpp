/*
 * Turns one laid-out Page into QPainter calls, scaling millimetre geometry by k_ dots per
 * millimetre. paint() walks the page's items in order. Images are stretched over their rectangle,
 * text is drawn line by line, and each item's borders are queued and drawn in one batch at the
 * end, over everything else. Fonts are built once per FontStyle and cached in fonts_ for the
 * PagePainter's life. current_ remembers the font last set on the painter, so consecutive text
 * items in one style skip setFont.
 */
#include "printing/report/page_painter.h"

#include "printing/report/page.h"
#include "printing/report/report_fonts.h"

#include <QPainter>
#include <QPen>

namespace report {

namespace {

// Where a line starts within its room; only centred and right-aligned
// lines need measuring, and measuring is what drawing text costs most.
double offset(HAlign align, double room, const QString& text, const QFontMetricsF& m) {
    switch (align) {
    // For example, with 100 dots of room and a 60-dot text, the offset is 20.
    case HAlign::Center: return (room - m.horizontalAdvance(text)) / 2;
    case HAlign::Right: return room - m.horizontalAdvance(text);
    case HAlign::Left:
    case HAlign::Justify: return 0;
    }
    // This covers a value outside the four enumerators.
    return 0;
}

}  // namespace

PagePainter::PagePainter(QPainter& painter, double dotsPerMm) : p_(painter), k_(dotsPerMm) {}

PagePainter::~PagePainter() = default;

// The search compares whole FontStyle values. Each Font sits behind its own unique_ptr, so the
// references returned and current_ survive the vector growing.
const PagePainter::Font& PagePainter::font(const FontStyle& fontStyle) {
    for (const auto& f : fonts_)
        if (f->fontStyle == fontStyle) return *f;
    // Building the QFont and its metrics for the painter's device makes point sizes resolve at
    // that device's resolution.
    const QFont qt(qtFont(fontStyle), p_.device());
    fonts_.push_back(std::make_unique<Font>(Font{fontStyle, qt, QFontMetricsF(qt, p_.device())}));
    return *fonts_.back();
}

void PagePainter::paint(const Page& page) {
    // save() and restore() keep this page's hints, pen and font off the caller's painter. Because
    // restore() brings the old font back, current_ is cleared below so the first text item sets
    // its font again.
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
    // Text and rules share one pen: the painter's state changes as little
    // as possible, and the rules go out together at the end of the page.
    QPen pen(Qt::black);
    // kRuleWidthMm is in millimetres, so it is scaled to dots like all other geometry.
    pen.setWidthF(kRuleWidthMm * k_);
    pen.setCapStyle(Qt::SquareCap);
    p_.setPen(pen);
    current_ = nullptr;
    rules_.clear();
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Image:
            p_.drawImage(QRectF(item.rect.x() * k_, item.rect.y() * k_, item.rect.width() * k_, item.rect.height() * k_),
                         item.image);
            break;
        case PageItem::Kind::Text: drawText(item); break;
        // Box items draw nothing of their own; only the borders added below.
        case PageItem::Kind::Box: break;
        }
        addBorders(item);
    }
    // Drawing the rules last puts them on top of images and text.
    if (!rules_.empty()) p_.drawLines(rules_.data(), int(rules_.size()));
    p_.restore();
}

void PagePainter::addBorders(const PageItem& item) {
    const Borders borders = item.borders;
    if (borders == NoSides) return;
    const QRectF r(item.rect.x() * k_, item.rect.y() * k_, item.rect.width() * k_, item.rect.height() * k_);
    // For example, LeftSide|TopSide adds two lines that meet at the rectangle's top-left corner.
    if (borders & LeftSide) rules_.emplace_back(r.topLeft(), r.bottomLeft());
    if (borders & TopSide) rules_.emplace_back(r.topLeft(), r.topRight());
    if (borders & RightSide) rules_.emplace_back(r.topRight(), r.bottomRight());
    if (borders & BottomSide) rules_.emplace_back(r.bottomLeft(), r.bottomRight());
}

void PagePainter::drawText(const PageItem& item) {
    const Font& f = font(item.font);
    if (current_ != &f) {
        p_.setFont(f.font);
        current_ = &f;
    }
    const QFontMetricsF& m = f.metrics;
    // Padding is in millimetres like rect, so left and width give the text area inside the
    // padding, in dots.
    const double left = (item.rect.left() + item.padding.left()) * k_;
    const double width = (item.rect.width() - item.padding.left() - item.padding.right()) * k_;
    double top = item.textTop() * k_;
    for (const TextLine& line : item.lines) {
        // Each line advances by the item's lineHeight rather than the font's own spacing; the
        // baseline sits one ascent below the line's top.
        const double baseline = top + m.ascent();
        // A paragraph's last line is not justified. It falls to the branch below, where Justify's
        // offset is 0, so it is drawn flush left. Empty lines draw nothing but still advance.
        if (item.align == HAlign::Justify && !line.paragraphEnd)
            drawJustified(line.text, left, width, baseline, m);
        else if (!line.text.isEmpty())
            p_.drawText(QPointF(left + offset(item.align, width, line.text, m), baseline), line.text);
        top += item.lineHeight * k_;
    }
}

// The blanks take the slack, so the line fills the width: one run of text
// with wider blanks, not one per word.
void PagePainter::drawJustified(const QString& text, double left, double width, double baseline,
                                const QFontMetricsF& m) {
    const qsizetype blanks = text.count(u' ');
    if (blanks == 0) {
        p_.drawText(QPointF(left, baseline), text);
        return;
    }
    QFont spread = current_->font;
    // The slack is shared equally among the blanks. For example, a width of 500, a text of 440 and
    // 3 blanks give 20 extra dots per blank.
    spread.setWordSpacing((width - m.horizontalAdvance(text)) / double(blanks));
    p_.setFont(spread);
    p_.drawText(QPointF(left, baseline), text);
    // The unspread font is put back so that current_ again matches what the painter holds.
    p_.setFont(current_->font);
}

// A temporary PagePainter builds its fonts afresh for this single page.
void paintPage(QPainter& painter, const Page& page, double dotsPerMm) { PagePainter(painter, dotsPerMm).paint(page); }

}  // namespace report
