#include "printing/ppp_form/ppp_form_parts.h"

#include "printing/report/display_format.h"
#include "printing/report/text_metrics.h"

namespace pppform {

using report::BottomSide;
using report::RightSide;
using report::TextControl;

namespace {

constexpr double kStripBox = 8.0;  // the numeral's box

Panel& strip(Panel& parent, const QString& mark, const QString& title, const FontStyle& font, HAlign titleAlign) {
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

report::Borders cellBorders(double width) { return width > 0 ? RightSide : report::NoSides; }
Align cellAlign(double width) { return width > 0 ? Align::Left : Align::Client; }

}  // namespace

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
    TextControl& label = cell.addLabel(QRectF(0, 0, 0, textHeight(kFontItem, int(caption.count(u'\n')) + 1)),
                                       caption, Align::Top);
    label.font = kFontItem;
    TextControl& value = cell.addField(QRectF(0, 0, 0, textHeight(valueFont)), fieldName, Align::Bottom);
    value.font = valueFont;
    return value;
}

void headingRow(Panel& parent, const std::vector<Column>& columns, double minHeight) {
    Panel& row = parent.addPanel(QRectF(0, 0, 0, minHeight), Align::Top, BottomSide);
    for (const Column& c : columns) {
        TextControl& heading = row.addLabel(QRectF(0, 0, c.width, 0), c.heading, cellAlign(c.width));
        heading.font = kFontCabecalho;
        heading.borders = cellBorders(c.width);
        heading.wordWrap = true;
        heading.padding = kCellPadding;
        heading.alignedTo(c.align == HAlign::Left ? HAlign::Left : HAlign::Center, report::VAlign::Center);
    }
}

void valueRow(Band& band, const std::vector<Column>& columns, double minHeight) {
    band.geometry = QRectF(0, 0, 0, minHeight);
    band.borders = BottomSide;
    for (const Column& c : columns) {
        TextControl& cell = band.addComputed(QRectF(0, 0, c.width, 0), c.value, cellAlign(c.width));
        cell.font = kFontTabela;
        cell.font.italic = c.italic;
        cell.borders = cellBorders(c.width);
        cell.wordWrap = true;
        cell.shrinkToFit = c.shrinkToFit;
        cell.padding = kCellPadding;
        cell.halign = c.align;
    }
}

std::function<QString(const RowView&)> field(const QString& column) {
    return [column](const RowView& row) { return report::fieldText(row.value(column)); };
}

QString period(const RowView& row) {
    const QString end = report::fieldText(row.value(QStringLiteral("DT_FINAL")));
    return report::fieldText(row.value(QStringLiteral("DT_INICIAL"))) + u'\n' +
           (end.isEmpty() ? QStringLiteral("a") : QStringLiteral("a ") + end);
}

QString eficaz(const QVariant& stored) {
    const QString value = report::fieldText(stored);
    if (value == u"S" || value == u"N") return value;
    if (value == u"A") return QStringLiteral("NA");
    return {};
}

}  // namespace pppform
