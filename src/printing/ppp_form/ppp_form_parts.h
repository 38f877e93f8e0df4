#pragma once

#include "printing/report/report.h"

#include <QString>
#include <functional>
#include <vector>

// The pieces the PPP form is built of: its type sizes, the title strips of
// sections and blocks, cells with a caption over a value, and tables whose
// headings and rows share their column widths.
namespace pppform {

using report::Align;
using report::Band;
using report::FontStyle;
using report::HAlign;
using report::Panel;
using report::RowView;

inline const FontStyle kFontTitulo = report::arial(12, true);
inline const FontStyle kFontSecao = report::arial(11.25, true);
inline const FontStyle kFontItem = report::arial(9.75, true);
inline const FontStyle kFontCabecalho = report::arial(8.25, true);
inline const FontStyle kFontValor = report::arial(9.75);
inline const FontStyle kFontValorDestaque = report::arial(11.25, true);
inline const FontStyle kFontTabela = report::arial(8.25);
inline const FontStyle kFontDeclaracao = report::arial(6.75);
inline const FontStyle kFontRodape = report::arial(7);

// The smallest size a value is drawn in before it wraps.
inline constexpr double kMenorFonte = 6;

// Table cells keep their text off the rules.
inline const QMarginsF kCellPadding(0.5, 0.3, 0.5, 0.3);

// The height of `lines` lines of `font` with a cell's padding.
double textHeight(const FontStyle& font, int lines = 1);

// A section strip: the Roman numeral in a box at the left, ruled at its
// right, the title centred; ruled below. Stacked at the top of `parent`.
Panel& sectionStrip(Panel& parent, const QString& numeral, const QString& title);
// A block's strip: the item number in a box at the left, then the title in bold.
Panel& blockStrip(Panel& parent, const QString& number, const QString& title);

// A cell of the header block: the caption at the top, the value at the
// bottom. `width` 0: the rest of the row. Ruled at its right unless last.
// Gives the value's field text.
report::TextControl& captionCell(Panel& row, double width, const QString& caption, const QString& field, const FontStyle& valueFont);

// One column of a block's table.
struct Column {
    double width;    // 0: the rest of the row
    QString heading;
    std::function<QString(const RowView&)> value;
    HAlign align = HAlign::Left;
    // Each line of the value stays one line, drawn smaller when it must (a
    // period's dates), instead of wrapping between its words.
    bool keepLines = false;
};

// A period's column: the start date over "a" and the end date.
Column periodColumn(double width, const QString& heading);

// The headings of a table, stacked at the top of `parent`, ruled below; the
// panel that holds them.
Panel& headingRow(Panel& parent, const std::vector<Column>& columns, double minHeight);
// A table row in `band`: one cell per column, wrapping and growing, ruled
// at the right between cells and below.
void valueRow(Band& band, const std::vector<Column>& columns, double minHeight);

// What a row shows of one column.
std::function<QString(const RowView&)> field(const QString& column);
// A period: the start date, and "a" with the end date on a second line;
// nothing when neither date is there.
QString period(const RowView& row);
// Item 17.2: the form's letter for the exam's type. The four periodic
// subtypes the program keeps ("1" annual, "2" biennial, "S" semiannual, "T"
// quarterly) are all "P", periodic, on the form.
QString tipoExame(const QVariant& stored);

// Nothing on the form is ever cut: every text of `form` too wide for its
// cell is drawn smaller, down to kMenorFonte, and then wrapped.
void neverCut(report::Report& form);
// EPC and EPI effectiveness as printed: S, N, NA for "A", nothing otherwise.
QString eficaz(const QVariant& stored);

}  // namespace pppform
