/*
 * Builds the report model. Panel's add methods create typed child controls that the panel owns and
 * that start from the panel's font. Report and SubDetail create each fixed band on first access
 * and return that same band afterwards. Per-row parts go into rowParts_ in the order added, each
 * holding either a band or a sub-detail. Fonts are copied when a band or control is created, so
 * changing a font later does not reach what was already made.
 */
#include "printing/report/report.h"

namespace report {

namespace {

std::unique_ptr<Band> newBand(Band::Kind kind, const FontStyle& font) {
    auto band = std::make_unique<Band>(kind);
    band->font = font;
    return band;
}

// The font only matters on the first call, when the band is created; later calls return the
// existing band unchanged.
Band& bandOf(std::unique_ptr<Band>& slot, Band::Kind kind, const FontStyle& font) {
    if (!slot) slot = newBand(kind, font);
    return *slot;
}

}  // namespace

template <class Child>
Child& Panel::addChild(const QRectF& geometry, Align align) {
    // The child lives on the heap and is owned by children_. The returned reference stays valid
    // when the vector reallocates.
    auto child = std::make_unique<Child>();
    child->geometry = geometry;
    child->align = align;
    Child& added = *child;
    children_.push_back(std::move(child));
    return added;
}

TextControl& Panel::addText(const QRectF& geometry, Align align) {
    TextControl& text = addChild<TextControl>(geometry, align);
    // The panel's font is copied at creation; later changes to the panel's font leave this control
    // as it is.
    text.font = font;
    return text;
}

TextControl& Panel::addLabel(const QRectF& geometry, const QString& caption, Align align) {
    TextControl& label = addText(geometry, align);
    label.caption = caption;
    return label;
}

TextControl& Panel::addField(const QRectF& geometry, const QString& field, Align align) {
    TextControl& text = addText(geometry, align);
    text.source = TextControl::Source::Field;
    text.field = field;
    return text;
}

TextControl& Panel::addMemo(const QRectF& geometry, const QString& field, Align align) {
    // A memo is a field text with word wrap on.
    TextControl& memo = addField(geometry, field, align);
    memo.wordWrap = true;
    return memo;
}

TextControl& Panel::addComputed(const QRectF& geometry, std::function<QString(const RowView&)> compute,
                                Align align) {
    TextControl& text = addText(geometry, align);
    text.source = TextControl::Source::Computed;
    text.compute = std::move(compute);
    return text;
}

TextControl& Panel::addSystemInfo(const QRectF& geometry, TextControl::Source info, const QString& prefix,
                                  Align align) {
    TextControl& text = addText(geometry, align);
    text.source = info;
    // The prefix goes into caption, which the system-information sources print before their value.
    text.caption = prefix;
    return text;
}

ImageControl& Panel::addImage(const QRectF& geometry, const QImage& image, Align align) {
    ImageControl& control = addChild<ImageControl>(geometry, align);
    control.image = image;
    return control;
}

Panel& Panel::addPanel(const QRectF& geometry, Align align, Borders borders) {
    Panel& panel = addChild<Panel>(geometry, align);
    panel.borders = borders;
    panel.font = font;
    return panel;
}

Band& SubDetail::title() {
    if (!title_) {
        title_ = newBand(Band::Kind::Title, font);
        // Only this title is marked to stay with what follows; the lazily made bands from bandOf
        // keep the default.
        title_->keepWithNext = true;  // headings never end a page alone
    }
    return *title_;
}
Band& SubDetail::detail() { return bandOf(detail_, Band::Kind::Detail, font); }
Band& SubDetail::summary() { return bandOf(summary_, Band::Kind::Summary, font); }

// For example, A4 with 10 mm margins gives a 190 × 277 rectangle at (10, 10).
QRectF PageSetup::printableArea() const { return QRectF(QPointF(0, 0), paper).marginsRemoved(margins); }

Report::Report() = default;
Report::~Report() = default;
Report::Report(Report&&) noexcept = default;
Report& Report::operator=(Report&&) noexcept = default;

Band& Report::header() { return bandOf(header_, Band::Kind::Header, font); }
Band& Report::columnHeader() { return bandOf(columnHeader_, Band::Kind::ColumnHeader, font); }
Band& Report::title() { return bandOf(title_, Band::Kind::Title, font); }
Band& Report::summary() { return bandOf(summary_, Band::Kind::Summary, font); }
Band& Report::footer() { return bandOf(footer_, Band::Kind::Footer, font); }

// Unlike the lazy accessors, each call adds a new detail band at the end of the per-row sequence.
Band& Report::addDetail() {
    RowPart part;
    part.band = newBand(Band::Kind::Detail, font);
    Band& band = *part.band;
    rowParts_.push_back(std::move(part));
    return band;
}

// The sub-detail is placed in the same sequence as the detail bands, so bands and sub-details
// print in the order they were added.
SubDetail& Report::addSubDetail() {
    RowPart part;
    part.subDetail = std::make_unique<SubDetail>();
    part.subDetail->font = font;
    SubDetail& sub = *part.subDetail;
    rowParts_.push_back(std::move(part));
    return sub;
}

}  // namespace report
