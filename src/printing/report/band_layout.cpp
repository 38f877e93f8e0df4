/*
 * Lays out one band for one data row and splits laid-out bands across pages. arrangeBand runs the
 * before-print handlers over the control tree first, so they can change text or visibility; a
 * short-lived BandArranger then measures heights and places boxes, images and text items in
 * rectangles relative to the band's top-left corner. The arranger's text cache keeps each
 * control's string once, plus its lines for the last width asked, so the measuring pass and the
 * placing pass share one wrap at the same width. Measuring (naturalHeight, contentHeight) and
 * placing (placeChildren) dock children in the same order, so placed rectangles match measured
 * heights. splitBand works on the arranged result alone, moving its cut up between text lines.
 */
#include "printing/report/band_layout.h"

#include "printing/report/display_format.h"
#include "printing/report/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace report {

namespace {

// What a text may exceed its room by and still count as fitting, as
// TextMetrics::wrap() allows it: rounding, not ink.
constexpr double kFitTolerance = 0.0002;

// Top and Bottom children span the panel's full width and stack their heights.
bool isStacked(Align a) { return a == Align::Top || a == Align::Bottom; }
// Left and Right children keep their designed width and share one row between the stacked
// children.
bool isSided(Align a) { return a == Align::Left || a == Align::Right; }

// Depth first, a parent's handler before its children's, and regardless of visibility, so a
// handler can show or hide a control before arranging checks it.
void runBeforePrint(Control& control, const RowView& row) {
    if (control.beforePrint) control.beforePrint(row);
    if (auto* panel = dynamic_cast<Panel*>(&control))
        for (const auto& child : panel->children()) runBeforePrint(*child, row);
}

// One band's layout for one row. Texts are read once; their lines are kept
// per width, since measuring asks for them again when placing.
class BandArranger {
public:
    BandArranger(const RowView& row, double width, TextMetrics& metrics, const QDate& printDate)
        : row_(row), width_(width), metrics_(metrics), printDate_(printDate) {}

    // The height is measured at the full width before placing. Since the text cache is keyed by
    // width, the placing pass finds the same lines and needs no second wrap.
    ArrangedBand arrange(Band& band) {
        ArrangedBand arranged;
        arranged.keepWithNext = band.keepWithNext;
        arranged.splits = band.splits;
        const double height = naturalHeight(band, width_);
        place(band, QRectF(0, 0, width_, height), arranged.items);
        arranged.height = height;
        return arranged;
    }

private:
    // Cache entry per control; width -1 means it has not been laid out at any width yet.
    struct Text {
        QString text;
        double width = -1;
        std::vector<TextLine> lines;
        FontStyle font;  // the control's, or smaller when it had to shrink
    };

    // try_emplace adds an entry only for a control not seen before, so format and compute
    // callbacks run once per control per arrangement.
    Text& resolve(const TextControl& c) {
        auto [it, added] = texts_.try_emplace(&c);
        if (added) it->second.text = textOf(c);
        return it->second;
    }

    // Page number sources give only their caption here; placeText tags them, and the number is
    // filled in once the page is known.
    QString textOf(const TextControl& c) const {
        switch (c.source) {
        case TextControl::Source::Caption: return c.caption;
        case TextControl::Source::Field: {
            const QVariant value = row_.value(c.field);
            return c.format ? c.format(value) : fieldText(value);
        }
        case TextControl::Source::Computed: return c.compute ? c.compute(row_) : QString();
        case TextControl::Source::Date: return c.caption + printDate_.toString(QStringLiteral("dd/MM/yyyy"));
        case TextControl::Source::PageNumber:
        case TextControl::Source::PageOfPages: return c.caption;  // the numbers come with the page
        }
        return {};
    }

    // Keeps one width per control: a call with another width wraps again and replaces the lines.
    // Without wrapping or shrinking, each hard line is cut to the room. With shrinking, a line
    // that fits stays whole, and one still too wide at the smallest allowed size is wrapped
    // anyway. An empty text gives no lines.
    const Text& laidOut(const TextControl& c, double width) {
        Text& t = resolve(c);
        if (t.width == width) return t;
        t.width = width;
        // Padding wider than the control clamps the room to 0 instead of going negative.
        const double room = std::max(0.0, width - c.padding.left() - c.padding.right());
        t.font = c.shrinkTo > 0 ? fittingFont(c, t.text, room) : c.font;
        if (c.wordWrap) {
            t.lines = metrics_.wrap(t.font, t.text, room);
        } else {
            t.lines.clear();
            if (!t.text.isEmpty())
                for (const QString& line : t.text.split(u'\n')) {
                    if (c.shrinkTo <= 0) {
                        t.lines.push_back({metrics_.cut(t.font, line, room), true});
                    } else if (metrics_.width(t.font, line) <= room + kFitTolerance) {
                        t.lines.push_back({line, true});
                    } else {
                        const std::vector<TextLine> wrapped = metrics_.wrap(t.font, line, room);
                        t.lines.insert(t.lines.end(), wrapped.begin(), wrapped.end());
                    }
                }
        }
        return t;
    }

    const std::vector<TextLine>& linesOf(const TextControl& c, double width) { return laidOut(c, width).lines; }

    // The control's font, or the largest smaller one (in quarter points,
    // down to shrinkTo) in which the widest line fits the room; for a memo,
    // the widest word, since it wraps between words anyway.
    FontStyle fittingFont(const TextControl& c, const QString& text, double room) {
        QStringList parts;
        if (c.wordWrap) {
            // The words as TextMetrics::wrap() breaks between them; split by
            // hand, since this runs for every text of every form printed.
            for (const QStringView paragraph : QStringView(text).split(u'\n'))
                for (const QStringView word : paragraph.split(u' ', Qt::SkipEmptyParts))
                    parts << word.toString().remove(u'\r');
        } else {
            // Without word wrap, the hard lines are the units that must fit.
            parts = text.split(u'\n');
        }
        auto widest = [&](const FontStyle& font) {
            double w = 0;
            for (const QString& part : parts) w = std::max(w, metrics_.width(font, part));
            return w;
        };
        FontStyle font = c.font;
        const double natural = widest(font);
        // No shrinking happens when the text already fits, or when shrinkTo leaves no smaller size
        // to try.
        if (natural <= room + kFitTolerance || c.shrinkTo >= c.font.pointSize) return font;
        // Widths grow with the size: start near the size that fits, then step down.
        font.pointSize = std::max(c.shrinkTo, std::floor(c.font.pointSize * room / natural * 4) / 4);
        // The 1e-9 lets a size equal to shrinkTo pass despite rounding. The loop stops at shrinkTo
        // even if the text still does not fit, and laidOut then wraps or cuts.
        while (font.pointSize - 0.25 >= c.shrinkTo - 1e-9 && widest(font) > room + kFitTolerance)
            font.pointSize -= 0.25;
        return font;
    }

    // Height in millimetres that a control needs at the given width; invisible controls take none.
    double naturalHeight(const Control& c, double width) {
        if (!c.visible) return 0;
        if (const auto* text = dynamic_cast<const TextControl*>(&c)) {
            // A plain text that neither wraps nor shrinks keeps its designed height without being
            // measured.
            if (!text->wordWrap && text->shrinkTo <= 0) return c.geometry.height();
            const Text& t = laidOut(*text, width);
            // A one-line text keeps its designed height unless it had to wrap.
            if (!text->wordWrap && qsizetype(t.lines.size()) <= t.text.count(u'\n') + 1) return c.geometry.height();
            // For example, 3 lines at a 4 mm line height with 1 mm padding above and below need 14
            // mm, which replaces a designed 10 mm.
            const double needed = double(t.lines.size()) * metrics_.lineHeight(t.font) + text->padding.top() +
                                  text->padding.bottom();
            return std::max(c.geometry.height(), needed);
        }
        if (const auto* panel = dynamic_cast<const Panel*>(&c)) {
            const double content = contentHeight(*panel, width);
            // An autoHeight panel takes its content height even when that is below its design; any
            // other panel only grows.
            return panel->autoHeight ? content : std::max(c.geometry.height(), content);
        }
        return c.geometry.height();
    }

    // Stacked children add up, the side row takes its tallest member, and free children count by
    // their lowest bottom. For example, Top 5 plus a Left of 12 and a Client of 20 gives 25, but a
    // free child at y=3 with height 30 makes it 33.
    double contentHeight(const Panel& panel, double width) {
        double stacked = 0, sideWidth = 0, row = 0, free = 0;
        for (const auto& child : panel.children()) {
            if (!child->visible) continue;
            const QRectF& g = child->geometry;
            if (isStacked(child->align)) {
                stacked += naturalHeight(*child, width);
            } else if (isSided(child->align)) {
                row = std::max(row, naturalHeight(*child, g.width()));
                sideWidth += g.width();
            } else if (child->align == Align::None) {
                free = std::max(free, g.y() + naturalHeight(*child, g.width()));
            }
        }
        // A second pass is needed because a Client child's width is what the sum of all side
        // widths leaves.
        for (const auto& child : panel.children())
            if (child->visible && child->align == Align::Client)
                row = std::max(row, naturalHeight(*child, std::max(0.0, width - sideWidth)));
        return std::max(stacked + row, free);
    }

    // Later items draw over earlier ones. A panel's box goes out before its children, and an
    // image's border goes over the picture.
    void place(const Control& c, const QRectF& rect, std::vector<PlacedItem>& out) {
        if (!c.visible) return;
        if (const auto* text = dynamic_cast<const TextControl*>(&c)) {
            placeText(*text, rect, out);
        } else if (const auto* image = dynamic_cast<const ImageControl*>(&c)) {
            // A null image adds only its border box.
            if (!image->image.isNull()) {
                PageItem item;
                item.kind = PageItem::Kind::Image;
                item.rect = rect;
                item.image = image->image;
                out.push_back({std::move(item), PlacedItem::PageInfo::None, {}});
            }
            placeBox(rect, c.borders, out);
        } else if (const auto* panel = dynamic_cast<const Panel*>(&c)) {
            placeBox(rect, c.borders, out);
            placeChildren(*panel, rect, out);
        }
    }

    // No item is added when there are no rules to draw.
    static void placeBox(const QRectF& rect, Borders borders, std::vector<PlacedItem>& out) {
        if (borders == NoSides) return;
        PageItem box;
        box.rect = rect;
        box.borders = borders;
        out.push_back({std::move(box), PlacedItem::PageInfo::None, {}});
    }

    void placeText(const TextControl& c, const QRectF& rect, std::vector<PlacedItem>& out) {
        using PageInfo = PlacedItem::PageInfo;
        // The caption travels with a page-number item: the pagination step writes it before the
        // number or uses it as the pattern.
        const PageInfo pageInfo = c.source == TextControl::Source::PageNumber    ? PageInfo::Number
                                  : c.source == TextControl::Source::PageOfPages ? PageInfo::NumberOfCount
                                                                                 : PageInfo::None;
        const Text& t = laidOut(c, rect.width());
        // Empty text shrinks to its border box, but page-number items stay, since their text only
        // comes with the page.
        if (t.lines.empty() && pageInfo == PageInfo::None) {
            placeBox(rect, c.borders, out);
            return;
        }
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.rect = rect;
        item.borders = c.borders;
        item.lines = t.lines;
        item.font = t.font;
        item.align = c.halign;
        item.valign = c.valign;
        item.lineHeight = metrics_.lineHeight(t.font);
        item.padding = c.padding;
        out.push_back({std::move(item), pageInfo, c.caption});
    }

    // The area shrinks as children dock. For example, a 100x40 rect with a Top of height 5 and a
    // Left of width 20 leaves the Client 80x35. Free children ignore the area and sit at their
    // designed x,y from the panel's corner.
    void placeChildren(const Panel& panel, const QRectF& rect, std::vector<PlacedItem>& out) {
        QRectF area = rect;
        for (const auto& child : panel.children()) {
            if (!child->visible || !isStacked(child->align)) continue;
            const double h = naturalHeight(*child, area.width());
            if (child->align == Align::Top) {
                place(*child, QRectF(area.left(), area.top(), area.width(), h), out);
                area.setTop(area.top() + h);
            } else {
                place(*child, QRectF(area.left(), area.bottom() - h, area.width(), h), out);
                area.setBottom(area.bottom() - h);
            }
        }
        for (const auto& child : panel.children()) {
            if (!child->visible || !isSided(child->align)) continue;
            const double w = child->geometry.width();
            if (child->align == Align::Left) {
                // Side children take the whole remaining height, whatever they measured.
                place(*child, QRectF(area.left(), area.top(), w, area.height()), out);
                area.setLeft(area.left() + w);
            } else {
                place(*child, QRectF(area.right() - w, area.top(), w, area.height()), out);
                area.setRight(area.right() - w);
            }
        }
        for (const auto& child : panel.children())
            if (child->visible && child->align == Align::Client) place(*child, area, out);
        for (const auto& child : panel.children()) {
            if (!child->visible || child->align != Align::None) continue;
            const QRectF& g = child->geometry;
            place(*child, QRectF(rect.left() + g.x(), rect.top() + g.y(), g.width(), naturalHeight(*child, g.width())),
                  out);
        }
    }

    // Held by reference: the arranger lives only for one arrangeBand call.
    const RowView& row_;
    double width_;
    TextMetrics& metrics_;
    const QDate& printDate_;
    // Keyed by control address, so it stays valid only while the band's controls exist.
    std::unordered_map<const TextControl*, Text> texts_;
};

// Millimetres left above continued text at the top of the rest of a split band.
constexpr double kContinuationGap = 0.3;

// Lines of a text item that end above `cut`.
size_t linesAbove(const PageItem& item, double cut) {
    const double top = item.textTop();
    size_t n = 0;
    while (n < item.lines.size() && top + double(n + 1) * item.lineHeight <= cut + 1e-6) ++n;
    return n;
}

}  // namespace

ArrangedBand arrangeBand(Band& band, const RowView& row, double width, TextMetrics& metrics, const QDate& printDate) {
    runBeforePrint(band, row);
    // The visibility check comes after the handlers, so a handler can hide the whole band.
    if (!band.visible) return {};
    return BandArranger(row, width, metrics, printDate).arrange(band);
}

std::pair<ArrangedBand, ArrangedBand> splitBand(const ArrangedBand& band, double height) {
    // Move the cut up to the top of the first line that would not fit,
    // until no text item has a line across it.
    double cut = height;
    // Repeats because moving the cut up can put it across a text item it missed before; the cut
    // only ever decreases.
    for (bool moved = true; moved;) {
        moved = false;
        for (const PlacedItem& placed : band.items) {
            const PageItem& item = placed.item;
            if (item.kind != PageItem::Kind::Text || item.rect.top() >= cut || item.rect.bottom() <= cut) continue;
            const size_t n = linesAbove(item, cut);
            // All of this item's lines end above the cut, so none is cut.
            if (n == item.lines.size()) continue;
            const double lineTop = item.textTop() + double(n) * item.lineHeight;
            // For example, textTop 2, lineHeight 4 and cut 11 give n=2 and lineTop 10, so the cut
            // moves to 10. The tolerance stops a cut already on a line top from moving again.
            if (lineTop < cut - 1e-6) {
                cut = lineTop;
                moved = true;
            }
        }
    }

    std::pair<ArrangedBand, ArrangedBand> parts;
    auto& [first, rest] = parts;
    // Nothing fits: the first part stays empty with height 0, and the band goes on whole.
    if (cut <= 1e-6) {
        rest = band;
        return parts;
    }
    // The rest starts a hair above the cut, so the continued lines keep a
    // gap under the top of their cells.
    const double shift = cut - kContinuationGap;
    first.height = cut;
    rest.height = band.height - shift;
    // Only the rest inherits keepWithNext and splits; the first part keeps the defaults.
    rest.keepWithNext = band.keepWithNext;
    rest.splits = band.splits;
    for (const PlacedItem& placed : band.items) {
        const QRectF& r = placed.item.rect;
        if (r.bottom() <= cut + 1e-6) {
            first.items.push_back(placed);
        } else if (r.top() >= cut - 1e-6) {
            PlacedItem moved = placed;
            moved.item.rect.translate(0, -shift);
            rest.items.push_back(std::move(moved));
        } else if (placed.item.kind == PageItem::Kind::Image) {
            // A crossing image leaves the first part and starts at the very top of the rest,
            // without the gap.
            PlacedItem moved = placed;  // a picture is never cut: it goes on whole
            moved.item.rect.moveTop(0);
            rest.items.push_back(std::move(moved));
        } else {
            PlacedItem upper = placed, lower = placed;
            upper.item.rect.setBottom(cut);
            // For example, a cell from 5 to 20 with cut 10 (shift 9.7) becomes 5 to 10 above and 0
            // to 10.3 below.
            lower.item.rect = QRectF(r.left(), 0, r.width(), r.bottom() - shift);
            if (placed.item.kind == PageItem::Kind::Text) {
                const size_t n = linesAbove(placed.item, cut);
                upper.item.lines.assign(placed.item.lines.begin(), placed.item.lines.begin() + long(n));
                lower.item.lines.assign(placed.item.lines.begin() + long(n), placed.item.lines.end());
                // Top alignment with the old offset as top padding keeps the upper lines exactly
                // where they were. The lower lines start at the gap, which is where the shift puts
                // the cut.
                upper.item.valign = lower.item.valign = VAlign::Top;
                upper.item.padding.setTop(placed.item.textTop() - r.top());
                lower.item.padding.setTop(kContinuationGap);
            }
            first.items.push_back(std::move(upper));
            rest.items.push_back(std::move(lower));
        }
    }
    return parts;
}

}  // namespace report
