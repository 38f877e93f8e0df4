#pragma once

#include "printing/report/report.h"

#include <QString>
#include <vector>

// The frame the registry and overdue-exams listings share: Letter paper,
// portrait, margins of 10 mm left and right and 5 mm top and bottom; at
// the top of every page a framed header with the listing's title, the
// company, the date and the page number, and under it the column headings,
// ruled below.
namespace listing {

using report::HAlign;

// The printable width of the frame.
inline constexpr double kWidth = 215.9 - 20;
// A line of the listings' body type.
inline constexpr double kLineHeight = 4.6;
inline const report::FontStyle kFont = report::arial(9.75);

// A column: where it starts, how wide it is, its heading and how its
// heading and values sit in it.
struct Column {
    double left;
    double width;
    QString heading;
    HAlign align = HAlign::Left;
};

// A listing titled `title` (also its job title) whose header names `empresa`
// and, under it, says in `scope` what the listing holds, when that is more
// than the title says (up to two lines).
report::Report frame(const QString& title, const QString& empresa, const QString& scope = {});

// The headings of `columns` under the page header, on every page.
void addHeadings(report::Report& listing, const std::vector<Column>& columns);

// The detail band of one record on one line.
report::Band& addRecordLine(report::Report& listing);

// A one-line field in `column` of `band`, `top` from the band's top.
report::TextControl& addCell(report::Panel& band, const Column& column, const QString& field, double top = 0);

// Codes print with six digits, right-aligned.
report::TextControl& addCode(report::Panel& band, const Column& column, const QString& field, double top = 0);

}  // namespace listing
