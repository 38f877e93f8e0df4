#pragma once

#include "printing/report/font_style.h"
#include "printing/report/page.h"
#include "printing/report/rows.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What a banded report is made of: the page, the bands with their controls,
// and the rows they print. A report is built once in code, changed by its
// before-print events while it prints, and turned into laid-out pages by
// generate() (report_generator.h). Geometry is in millimetres.
namespace report {

// How a control sits in its parent. None: at its geometry. Top and Bottom:
// stacked against that side of what is left, over the full width, as tall as
// its contents need (a hidden one takes no room, so what follows moves up).
// Left and Right: against that side, geometry's width, the full height left.
// Client: whatever is left.
enum class Align { None, Top, Bottom, Left, Right, Client };

// How a displayed value is written; empty means the value's own text (dates
// as dd/mm/yyyy, CHAR padding dropped).
using DisplayFormat = std::function<QString(const QVariant&)>;

class Control {
public:
    virtual ~Control() = default;

    QString name;
    QRectF geometry;  // relative to the parent's top-left corner
    Align align = Align::None;
    bool visible = true;
    Borders borders = NoSides;

    // Runs every time the control's band is about to print, with the row it
    // prints; may change captions, borders and visibility, which then stay
    // as set until changed again.
    std::function<void(const RowView& row)> beforePrint;
};

// A label, a field text, a memo or a system information: text of one of
// those sources, in a rectangle, aligned.
class TextControl : public Control {
public:
    enum class Source {
        Caption,     // `caption`
        Field,       // the row's `field`, through `format`
        Computed,    // `compute(row)`
        Date,        // `caption` followed by the date the report printed
        PageNumber,  // `caption` followed by the page number
        // `caption` with %1 the page number and %2 the number of pages,
        // both counted within the master row's pages when the report numbers
        // them per master row, else over the whole report: "Página %1 de %2".
        PageOfPages,
    };

    Source source = Source::Caption;
    QString caption;
    QString field;
    DisplayFormat format;
    std::function<QString(const RowView&)> compute;

    FontStyle font;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    // Off: one line per line break of the text, cut at the width. On (a
    // memo): wrapped at the width, the control and its band grow to show
    // every line.
    bool wordWrap = false;
    // 0: as above. Otherwise a text too wide for its room is drawn smaller,
    // down to this size: a one-line text until it fits, then wrapped at that
    // size (and the control grows); a memo until its widest word fits. So
    // nothing is ever cut.
    double shrinkTo = 0;
    QMarginsF padding{0.6, 0.3, 0.6, 0.3};

    TextControl& alignedTo(HAlign h, VAlign v = VAlign::Top) {
        halign = h;
        valign = v;
        return *this;
    }
};

// A picture stretched over its rectangle. A null image prints nothing but
// its borders.
class ImageControl : public Control {
public:
    QImage image;
};

// Groups controls, draws its borders, and lays its aligned children out.
class Panel : public Control {
public:
    // The font new text controls start with.
    FontStyle font;
    // Off: at least geometry's height, taller when a child grows. On: exactly
    // as tall as its visible children need, so hiding them shrinks it.
    bool autoHeight = false;

    const std::vector<std::unique_ptr<Control>>& children() const { return children_; }

    TextControl& addLabel(const QRectF& geometry, const QString& caption, Align align = Align::None);
    TextControl& addField(const QRectF& geometry, const QString& field, Align align = Align::None);
    TextControl& addMemo(const QRectF& geometry, const QString& field, Align align = Align::None);
    TextControl& addComputed(const QRectF& geometry, std::function<QString(const RowView&)> compute,
                             Align align = Align::None);
    TextControl& addSystemInfo(const QRectF& geometry, TextControl::Source info, const QString& prefix,
                               Align align = Align::None);
    ImageControl& addImage(const QRectF& geometry, const QImage& image, Align align = Align::None);
    Panel& addPanel(const QRectF& geometry, Align align = Align::None, Borders borders = NoSides);

private:
    template <class Child>
    Child& addChild(const QRectF& geometry, Align align);
    TextControl& addText(const QRectF& geometry, Align align);

    std::vector<std::unique_ptr<Control>> children_;
};

// A band: a panel as wide as the printable area. Its geometry's height is
// its designed height.
class Band : public Panel {
public:
    enum class Kind { Header, ColumnHeader, Title, Detail, Summary, Footer };

    explicit Band(Kind kind) : kind(kind) {}
    const Kind kind;
    // Printed on the same page as the band after it (a block's headings with
    // its first row), or with the first lines of it when that one is split.
    bool keepWithNext = false;
    // Off: a band that does not fit in what is left of the page goes on the
    // next one whole (split only when taller than a page). On: it starts
    // where the page has room and its lines go on over the next page (a
    // long text that should not leave half a page blank).
    bool splits = false;
};

// A band set over rows read for each master row: its title, one detail per
// row, its summary.
class SubDetail {
public:
    // The rows for the master row being printed.
    std::function<Rows(const RowView& master)> rows;
    bool visible = true;
    // Off: without rows nothing prints, title included. On: it prints once,
    // over an empty row.
    bool printEmpty = false;
    // What prints next starts on a new page.
    bool pageBreakAfter = false;

    Band& title();    // kept with the first detail
    Band& detail();
    Band& summary();

    Band* titleBand() const { return title_.get(); }
    Band* detailBand() const { return detail_.get(); }
    Band* summaryBand() const { return summary_.get(); }

    FontStyle font;  // what its bands start with

private:
    std::unique_ptr<Band> title_, detail_, summary_;
};

struct PageSetup {
    QSizeF paper{210, 297};                   // A4 portrait
    QMarginsF margins{10, 10, 10, 10};
    bool frame = false;                       // a rule around the printable area

    static QSizeF a4() { return {210, 297}; }
    static QSizeF letter() { return {215.9, 279.4}; }
    QRectF printableArea() const;
};

class Report {
public:
    Report();
    ~Report();
    Report(Report&&) noexcept;
    Report& operator=(Report&&) noexcept;

    PageSetup page;
    QString jobTitle;
    FontStyle font;           // what its bands start with
    QDate printDate = QDate::currentDate();
    Rows master;             // one pass of the detail bands and sub-details per row
    // Each master row starts a new page, and the footer numbers and counts
    // the pages of each master row on their own (a document per row).
    bool pagesPerMasterRow = false;
    // What a saved copy is proposed to be called, without suffix: words that
    // say what the pages hold. Empty: the job title.
    QString fileName;

    Band& header();          // at the top of every page
    Band& columnHeader();    // under the header, on every page
    Band& title();           // once, at the start
    Band& summary();         // once, at the end
    // At the foot of every page, over the master row that page starts with;
    // what it takes is taken from the room of the page.
    Band& footer();
    // Printed for each master row, in the order they were added.
    Band& addDetail();
    SubDetail& addSubDetail();

    // Raised when the pages have been issued: sent to the printer, or saved
    // as PDF (from the preview or straight into a file). Previewing alone,
    // or saving in another format, is not issuing them.
    std::function<void()> afterPrint;

    // A master row whose pages were laid out and issued before: those pages
    // go out as they are, in its place, instead of its bands.
    std::function<std::optional<std::vector<Page>>(const RowView& masterRow)> storedPages;
    // The whole report is one document issued before as this PDF: saving it
    // as PDF writes these bytes, not a PDF made anew.
    QByteArray issuedPdf;
    // Said by the preview above the pages ("PPP finalizado em …").
    QString notice;

    Band* headerBand() const { return header_.get(); }
    Band* columnHeaderBand() const { return columnHeader_.get(); }
    Band* titleBand() const { return title_.get(); }
    Band* summaryBand() const { return summary_.get(); }
    Band* footerBand() const { return footer_.get(); }

    // One entry of the per-row sequence: a band or a sub-detail.
    struct RowPart {
        std::unique_ptr<Band> band;
        std::unique_ptr<SubDetail> subDetail;
    };
    const std::vector<RowPart>& rowParts() const { return rowParts_; }

private:
    std::unique_ptr<Band> header_, columnHeader_, title_, summary_, footer_;
    std::vector<RowPart> rowParts_;
};

}  // namespace report
