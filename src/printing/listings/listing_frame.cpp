/*
 * Lays out the page frame the registry and overdue-exams listings share. frame makes a Report with
 * the paper, margins and body font, and a bordered header band. The header holds the title and
 * company on the left, and the date and page number right-aligned in a right column. A non-empty
 * scope adds a word-wrapped text that makes the header taller. addHeadings fills the column-header
 * band from Column descriptions. addRecordLine adds a one-line detail band, and addCell and
 * addCode place fields in it at the same left and width as the headings, so headings and values
 * line up.
 */
#include "printing/listings/listing_frame.h"

#include "printing/report/display_format.h"

namespace listing {

namespace {

const report::FontStyle kTitleFont = report::arial(12, true);
const report::FontStyle kHeadingFont = report::arial(9.75, true);
constexpr double kHeaderHeight = 13.5;
constexpr double kHeadingsHeight = 6.2;
constexpr double kRightColumn = 52;
const report::FontStyle kScopeFont = report::arial(8.25);
constexpr double kScopeHeight = 8;

}  // namespace

report::Report frame(const QString& title, const QString& empresa, const QString& scope) {
    report::Report listing;
    listing.jobTitle = title;
    listing.page.paper = report::PageSetup::letter();
    listing.page.margins = QMarginsF(10, 5, 10, 5);
    listing.font = kFont;

    report::Band& header = listing.header();
    header.geometry = QRectF(0, 0, 0, kHeaderHeight);
    header.borders = report::AllSides;
    // Text starts 1.5 inside the border. Its width leaves the right column plus 1.5 on each side:
    // 195.9 - 52 - 3 = 140.9.
    const double left = 1.5, textWidth = kWidth - kRightColumn - 3;
    header.addLabel(QRectF(left, 1.2, textWidth, 6), title).font = kTitleFont;
    header.addLabel(QRectF(left, 7.6, textWidth, kLineHeight), QStringLiteral("Empresa: ") + empresa);
    // 195.9 - 52 - 1.5 = 142.4, so the right column ends 1.5 inside the right border, at 194.4.
    const double right = kWidth - kRightColumn - 1.5;
    header.addSystemInfo(QRectF(right, 1.8, kRightColumn, kLineHeight), report::TextControl::Source::Date,
                         QStringLiteral("Data: "))
        .alignedTo(HAlign::Right);
    header.addSystemInfo(QRectF(right, 7.6, kRightColumn, kLineHeight), report::TextControl::Source::PageNumber,
                         QStringLiteral("Página  "))
        .alignedTo(HAlign::Right);
    if (!scope.isEmpty()) {
        // The scope starts 0.8 above the base header's bottom, at 12.7, and runs 8 down to 20.7.
        // The header grows to 13.5 + 8 = 21.5 so the wrapped text fits.
        report::TextControl& said = header.addLabel(QRectF(left, kHeaderHeight - 0.8, kWidth - 3, kScopeHeight), scope);
        said.font = kScopeFont;
        said.wordWrap = true;
        header.geometry.setHeight(kHeaderHeight + kScopeHeight);
    }
    return listing;
}

void addHeadings(report::Report& listing, const std::vector<Column>& columns) {
    report::Band& headings = listing.columnHeader();
    headings.geometry = QRectF(0, 0, 0, kHeadingsHeight);
    headings.borders = report::BottomSide;
    // Each heading takes its column's left, width and alignment, the same values addCell uses for
    // the values below it.
    for (const Column& column : columns) {
        report::TextControl& heading =
            headings.addLabel(QRectF(column.left, 1.2, column.width, kLineHeight), column.heading);
        heading.font = kHeadingFont;
        heading.halign = column.align;
    }
}

report::TextControl& addCell(report::Panel& band, const Column& column, const QString& field, double top) {
    report::TextControl& cell = band.addField(QRectF(column.left, top, column.width, kLineHeight), field);
    cell.halign = column.align;
    return cell;
}

report::Band& addRecordLine(report::Report& listing) {
    report::Band& line = listing.addDetail();
    // One line high, so each record takes one body line unless a subclass places cells lower with
    // `top`.
    line.geometry = QRectF(0, 0, 0, kLineHeight);
    return line;
}

report::TextControl& addCode(report::Panel& band, const Column& column, const QString& field, double top) {
    report::TextControl& cell = addCell(band, column, field, top);
    // Code cells override the column's own alignment, so a code column's heading and its values
    // can sit differently.
    cell.format = report::zeroPadded(6);
    cell.halign = HAlign::Right;
    return cell;
}

}  // namespace listing
