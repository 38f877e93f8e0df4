/*
 * Builds the form's layout pieces from report controls: title strips, caption-over-value cells,
 * and tables whose headings (headingRow) and rows (valueRow) share one vector of Column, so each
 * heading lines up with the cell below it. Throughout, a width of 0 means the piece fills the rest
 * of the row and has no right rule; any other width docks it at the left and rules it at its
 * right. There are also formatters that turn a row's stored values into printed text. neverCut
 * runs last, over a finished report, and sets a shrink size on every text control it reaches.
 */
#include "printing/ppp_form/ppp_form_parts.h"

#include "printing/report/display_format.h"
#include "printing/report/text_metrics.h"

namespace pppform {

using report::BottomSide;
using report::RightSide;
using report::TextControl;

namespace {

constexpr double kStripBox = 8.0;  // the numeral's box

// A fixed-height panel docked at the top: the mark in an 8-wide box ruled on its right, and the
// title filling the rest and wrapping if it must.
Panel& strip(Panel& parent, const QString& mark, const QString& title, const FontStyle& font, HAlign titleAlign) {
    // This adds 0.6 on top of the 0.6 already inside textHeight.
    const double height = textHeight(font) + 0.6;
    Panel& panel = parent.addPanel(QRectF(0, 0, 0, height), Align::Top, BottomSide);
    TextControl& box = panel.addLabel(QRectF(0, 0, kStripBox, height), mark, Align::Left);
    box.font = font;
    box.borders = RightSide;
    box.alignedTo(HAlign::Center, report::VAlign::Center);
    TextControl& caption = panel.addLabel(QRectF(0, 0, 0, height), title, Align::Client);
    caption.font = font;
    caption.alignedTo(titleAlign, report::VAlign::Center);
    caption.wordWrap = true;
    return panel;
}

// A width of 0 makes the last cell of a row, so it gets no rule against the row's own edge.
report::Borders cellBorders(double width) { return width > 0 ? RightSide : report::NoSides; }
Align cellAlign(double width) { return width > 0 ? Align::Left : Align::Client; }

}  // namespace

// lineHeight × lines + 0.6, with the 0.6 added once and not per line. That equals kCellPadding's
// top and bottom of 0.3 each. For example, 2 lines gives 2 × lineHeight + 0.6.
double textHeight(const FontStyle& font, int lines) {
    // Kept for the program's life and never destroyed: fonts must not be
    // released after the application object is gone.
    static auto* metrics = new report::TextMetrics;
    return metrics->lineHeight(font) * lines + 0.6;
}

Panel& sectionStrip(Panel& parent, const QString& numeral, const QString& title) {
    return strip(parent, numeral, title, kFontSecao, HAlign::Center);
}

Panel& blockStrip(Panel& parent, const QString& number, const QString& title) {
    return strip(parent, number, title, kFontItem, HAlign::Left);
}

report::TextControl& captionCell(Panel& row, double width, const QString& caption, const QString& fieldName, const FontStyle& valueFont) {
    Panel& cell = row.addPanel(QRectF(0, 0, width, 0), cellAlign(width), cellBorders(width));
    // The caption's height counts its lines. kItem1 holds one '\n', so its label is two lines of
    // kFontItem tall. The value is docked at the bottom, so it lines up across cells whose
    // captions differ in height.
    TextControl& label = cell.addLabel(QRectF(0, 0, 0, textHeight(kFontItem, int(caption.count(u'\n')) + 1)),
                                       caption, Align::Top);
    label.font = kFontItem;
    TextControl& value = cell.addField(QRectF(0, 0, 0, textHeight(valueFont)), fieldName, Align::Bottom);
    value.font = valueFont;
    return value;
}

Panel& headingRow(Panel& parent, const std::vector<Column>& columns, double minHeight) {
    Panel& row = parent.addPanel(QRectF(0, 0, 0, minHeight), Align::Top, BottomSide);
    for (const Column& c : columns) {
        TextControl& heading = row.addLabel(QRectF(0, 0, c.width, 0), c.heading, cellAlign(c.width));
        heading.font = kFontCabecalho;
        heading.borders = cellBorders(c.width);
        heading.wordWrap = true;
        heading.padding = kCellPadding;
        // Any alignment other than Left, Right included, centres the heading.
        heading.alignedTo(c.align == HAlign::Left ? HAlign::Left : HAlign::Center, report::VAlign::Center);
    }
    return row;
}

void valueRow(Band& band, const std::vector<Column>& columns, double minHeight) {
    // The band is at least minHeight tall and ruled below. Each cell's text comes from calling its
    // column's value function on the row.
    band.geometry = QRectF(0, 0, 0, minHeight);
    band.borders = BottomSide;
    for (const Column& c : columns) {
        TextControl& cell = band.addComputed(QRectF(0, 0, c.width, 0), c.value, cellAlign(c.width));
        cell.font = kFontTabela;
        cell.borders = cellBorders(c.width);
        // keepLines turns off wrapping, so the only line breaks are those already in the value,
        // such as the '\n' from period().
        cell.wordWrap = !c.keepLines;
        cell.padding = kCellPadding;
        cell.halign = c.align;
    }
}

Column periodColumn(double width, const QString& heading) {
    Column column{width, heading, period};
    column.keepLines = true;
    return column;
}

std::function<QString(const RowView&)> field(const QString& column) {
    // The column name is captured by value, so the returned function still works after the
    // caller's string is gone.
    return [column](const RowView& row) { return report::fieldText(row.value(column)); };
}

QString period(const RowView& row) {
    const QString start = report::fieldText(row.value(QStringLiteral("DT_INICIAL")));
    const QString end = report::fieldText(row.value(QStringLiteral("DT_FINAL")));
    // Start "01/02/2020" with no end gives "01/02/2020", a newline, then "a". With no start but an
    // end x, the result is an empty first line followed by "a x".
    if (start.isEmpty() && end.isEmpty()) return {};
    return start + u'\n' + (end.isEmpty() ? QStringLiteral("a") : QStringLiteral("a ") + end);
}

QString tipoExame(const QVariant& stored) {
    const QString tipo = report::fieldText(stored);
    // Any other code, empty included, is printed as stored.
    if (tipo == u"1" || tipo == u"2" || tipo == u"S" || tipo == u"T") return QStringLiteral("P");
    return tipo;
}

namespace {

// Recursive. Text controls get shrinkTo, and panels pass it down to each child.
void shrinkInsteadOfCutting(report::Control& control) {
    if (auto* text = dynamic_cast<TextControl*>(&control)) text->shrinkTo = kMenorFonte;
    if (auto* panel = dynamic_cast<Panel*>(&control))
        for (const auto& child : panel->children()) shrinkInsteadOfCutting(*child);
}

}  // namespace

void neverCut(report::Report& form) {
    // Bands the report lacks are null and are skipped.
    for (Band* band : {form.headerBand(), form.columnHeaderBand(), form.titleBand(), form.summaryBand(),
                       form.footerBand()})
        if (band) shrinkInsteadOfCutting(*band);
    // Each row part holds either a band of its own or a sub-detail whose title, detail and summary
    // bands are all treated the same way.
    for (const report::Report::RowPart& part : form.rowParts()) {
        if (part.band) shrinkInsteadOfCutting(*part.band);
        if (part.subDetail)
            for (Band* band :
                 {part.subDetail->titleBand(), part.subDetail->detailBand(), part.subDetail->summaryBand()})
                if (band) shrinkInsteadOfCutting(*band);
    }
}

QString eficaz(const QVariant& stored) {
    const QString value = report::fieldText(stored);
    // Only exact "S", "N" and "A" are recognised. Lowercase, empty or any other value gives an
    // empty string.
    if (value == u"S" || value == u"N") return value;
    if (value == u"A") return QStringLiteral("NA");
    return {};
}

}  // namespace pppform
