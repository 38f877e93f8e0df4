// The report layer on laid-out pages: which band lands on which page, where
// its text stands in millimetres, how rows grow, continue and break.
#include "page_reading.h"

#include "printing/report/band_layout.h"
#include "printing/report/display_format.h"
#include "printing/report/page_archive.h"
#include "printing/report/page_exports.h"
#include "printing/report/report.h"
#include "printing/report/report_generator.h"
#include "printing/report/text_metrics.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Tolerance for comparing positions and sizes in millimetres, and font sizes in points, where
// floating-point arithmetic can leave small residues.
constexpr double kTol = 0.01;

// Builds a single-column table holding the integers 1..n. With n of zero the table has its column
// but no rows, which the print-empty cases rely on.
Rows numbered(int n, const QString& column = QStringLiteral("N")) {
    Rows rows({column});
    for (int i = 1; i <= n; ++i) rows.append({i});
    return rows;
}

// A5-sized pages keep the numbers small: 10 mm margins leave 128 x 190 mm.
Report smallReport() {
    Report r;
    // With these margins the printable area runs from x 10 to 138 and from y 10 to 200 mm on the
    // page. The expectations below use those edges directly.
    r.page.paper = QSizeF(148, 210);
    r.page.margins = QMarginsF(10, 10, 10, 10);
    return r;
}

// Words are numbered "palavra0", "palavra1", … and joined by single spaces. Finding the "palavra0
// " prefix locates the first wrapped part, and comparing rejoined lines with this string catches
// any lost or doubled word.
QString longText(int words) {
    QStringList w;
    for (int i = 0; i < words; ++i) w << QStringLiteral("palavra%1").arg(i);
    return w.join(u' ');
}

}  // namespace

TEST(ReportPages, HeaderAndColumnHeaderOnEveryPageTitleOnceDetailsInOrderSummaryAtTheEnd) {
    Report r = smallReport();
    // A band's width of 0 in these geometries is left to the layout; only the height is designed.
    // The header here takes 10 mm at the top of every page.
    r.header().geometry = QRectF(0, 0, 0, 10);
    r.header().addSystemInfo(QRectF(0, 0, 60, 5), TextControl::Source::PageNumber, QStringLiteral("Página "));
    r.columnHeader().geometry = QRectF(0, 0, 0, 6);
    r.columnHeader().addLabel(QRectF(0, 0, 30, 5), QStringLiteral("Número"));
    r.title().geometry = QRectF(0, 0, 0, 8);
    r.title().addLabel(QRectF(0, 0, 60, 5), QStringLiteral("Relatório"));
    Band& detail = r.addDetail();
    detail.geometry = QRectF(0, 0, 0, 20);
    // The field sits 5 mm right of and 2 mm below the band's origin. Zero padding makes row 8
    // print as "008", so pageOf can find each row by an unambiguous text.
    detail.addField(QRectF(5, 2, 30, 5), QStringLiteral("N")).format = zeroPadded(3);
    r.summary().geometry = QRectF(0, 0, 0, 5);
    r.summary().addLabel(QRectF(0, 0, 60, 5), QStringLiteral("Fim"));
    r.master = numbered(20);

    // Trace: 174 mm under the headers; title 8 + 8 rows × 20 = 168 fits, while a ninth row would
    // need 188. Rows 9–16 fill page 2, and rows 17–20 plus the 5 mm summary fit on page 3.
    const std::vector<Page> all = generatePages(r);

    // 190 mm of room, 16 under the headers: 8 rows on the first page after
    // the title (8 + 160 = 168 of 174), 8 on the next ones.
    ASSERT_EQ(all.size(), 3u);
    for (const Page& page : all) {
        EXPECT_EQ(pages::find(page, QStringLiteral("Página %1").arg(page.number)).size(), 1u);
        ASSERT_EQ(pages::find(page, QStringLiteral("Número")).size(), 1u);
        // The column header's top is 20 on every page, so it always follows the 10 mm page header
        // from the top margin at 10.
        EXPECT_NEAR(pages::first(page, QStringLiteral("Número"))->rect.top(), 20, kTol);
    }
    EXPECT_EQ(pages::count(all, QStringLiteral("Relatório")), 1);
    EXPECT_EQ(pages::pageOf(all, QStringLiteral("008")), 1);
    EXPECT_EQ(pages::pageOf(all, QStringLiteral("009")), 2);
    EXPECT_EQ(pages::pageOf(all, QStringLiteral("020")), 3);
    EXPECT_EQ(pages::pageOf(all, QStringLiteral("Fim")), 3);

    // Positions: margin 10 + header 10 + column header 6 + title 8, then the
    // row's own 2 mm; on page 2 the first row sits right under the headers.
    EXPECT_NEAR(pages::first(all[0], QStringLiteral("001"))->rect.top(), 36, kTol);
    // Left edge = left margin 10 + the field's own x offset 5.
    EXPECT_NEAR(pages::first(all[0], QStringLiteral("001"))->rect.left(), 15, kTol);
    // Row 2 starts one 20 mm detail band below row 1: 36 + 20 = 56.
    EXPECT_NEAR(pages::first(all[0], QStringLiteral("002"))->rect.top(), 56, kTol);
    // Page 2 has no title: 10 + 10 + 6 + 2 = 28.
    EXPECT_NEAR(pages::first(all[1], QStringLiteral("009"))->rect.top(), 28, kTol);
    // The summary is the last text laid out on the final page.
    EXPECT_EQ(pages::texts(all[2]).last(), QStringLiteral("Fim"));
}

TEST(ReportPages, AWrappedCellGrowsItsRowAndTheCellsBesideIt) {
    Report r = smallReport();
    Band& row = r.addDetail();
    row.geometry = QRectF(0, 0, 0, 5);
    // A fixed 30 mm code cell at the band's left edge, with a right border separating it from the
    // text beside it.
    row.addField(QRectF(0, 0, 30, 5), QStringLiteral("CODE"), Align::Left).borders = RightSide;
    // Align::Client makes the memo take the width the code cell leaves: 128 − 30 = 98 mm, starting
    // at x 10 + 30 = 40.
    TextControl& memo = row.addMemo(QRectF(0, 0, 0, 5), QStringLiteral("TEXT"), Align::Client);
    memo.borders = BottomSide;
    Rows rows({QStringLiteral("CODE"), QStringLiteral("TEXT")});
    rows.append({1, longText(60)});
    rows.append({2, QStringLiteral("curto")});
    r.master = rows;

    const std::vector<Page> all = generatePages(r);
    ASSERT_EQ(all.size(), 1u);
    const PageItem* text = pages::first(all[0], longText(60));
    // The wrapped item's text joins its lines with newlines, so the single-spaced original never
    // matches any item exactly.
    ASSERT_EQ(text, nullptr) << "a wrapped text comes in lines";
    const PageItem* code = pages::first(all[0], QStringLiteral("1"));
    const PageItem* shortOne = pages::first(all[0], QStringLiteral("curto"));
    ASSERT_TRUE(code && shortOne);

    const PageItem* wrapped = nullptr;
    // The wrapped memo is identified by its first word rather than by position.
    for (const PageItem& item : all[0].items)
        if (item.kind == PageItem::Kind::Text && item.text().startsWith(QStringLiteral("palavra0 "))) wrapped = &item;
    ASSERT_TRUE(wrapped);
    ASSERT_GT(wrapped->lines.size(), 3u);
    TextMetrics metrics;
    for (const TextLine& line : wrapped->lines)
        EXPECT_LE(metrics.width(wrapped->font, line.text), wrapped->rect.width() - 1.2 + kTol) << line.text.toStdString();
    // Turning the newline separators back into spaces must give back the original text exactly.
    EXPECT_EQ(wrapped->text().split(u'\n').join(u' '), longText(60)) << "no word lost or doubled";

    // The row is as tall as its lines; the code cell beside it stretches,
    // and the next row starts below.
    const double height = double(wrapped->lines.size()) * wrapped->lineHeight + 0.6;
    EXPECT_NEAR(wrapped->rect.height(), height, kTol);
    EXPECT_NEAR(code->rect.height(), height, kTol);
    EXPECT_NEAR(code->rect.left(), 10, kTol);
    EXPECT_NEAR(wrapped->rect.left(), 40, kTol);
    EXPECT_NEAR(wrapped->rect.width(), 98, kTol);
    // The second row starts at the top margin plus the first row's grown height, not at its
    // designed 5 mm.
    EXPECT_NEAR(shortOne->rect.top(), 10 + height, kTol);
    // Growth is per row: the short row's cells keep the designed 5 mm.
    EXPECT_NEAR(shortOne->rect.height(), 5, kTol) << "a short text keeps the designed height";
}

TEST(ReportPages, ASubDetailContinuesOnTheNextPageWithoutItsHeadingsAndNeverLeavesThemAlone) {
    // Per master row: a 100 mm detail band, then a sub-detail of 10 mm rows
    // under a 12 mm heading.
    Report r = smallReport();
    Band& big = r.addDetail();
    big.geometry = QRectF(0, 0, 0, 100);
    big.addField(QRectF(0, 0, 50, 5), QStringLiteral("MASTER"));
    SubDetail& sub = r.addSubDetail();
    sub.title().geometry = QRectF(0, 0, 0, 12);
    sub.title().addLabel(QRectF(0, 0, 50, 5), QStringLiteral("Cabeçalho"));
    sub.detail().geometry = QRectF(0, 0, 0, 10);
    sub.detail().addField(QRectF(0, 0, 50, 5), QStringLiteral("ITEM"));
    // The sub-detail's rows are generated per master row. The master's ROWS column is read here
    // even though no band shows it, and each item is labelled with its master's letter, e.g.
    // "A-1".
    sub.rows = [](const RowView& master) {
        Rows rows({QStringLiteral("ITEM")});
        const int n = master.value(QStringLiteral("ROWS")).toInt();
        for (int i = 1; i <= n; ++i) rows.append({QStringLiteral("%1-%2").arg(master.value("MASTER").toString()).arg(i)});
        return rows;
    };
    Rows master({QStringLiteral("MASTER"), QStringLiteral("ROWS")});
    master.append({QStringLiteral("A"), 12});  // 100 + 12 + 7 rows fill page 1; 5 rows on page 2
    master.append({QStringLiteral("B"), 3});   // page 2 from 50: 100 + 12 + 2 rows; B-3 on page 3
    master.append({QStringLiteral("C"), 1});   // page 3 after B-3
    r.master = master;

    // Trace for A: 100 + 12 + 7 × 10 = 182 of 190 fits, while an eighth row needs 192, so
    // A-8..A-12 take 50 mm at the top of page 2. B then starts at 60 and likewise fits only two
    // rows.
    const std::vector<Page> all = generatePages(r);
    EXPECT_EQ(pages::count(all, QStringLiteral("Cabeçalho")), 3) << "once per master row, never repeated";
    EXPECT_EQ(pages::pageOf(all, QStringLiteral("A-7")), 1);
    EXPECT_EQ(pages::pageOf(all, QStringLiteral("A-8")), 2);
    // The continued rows start at the top margin, so no heading is repeated over them.
    EXPECT_NEAR(pages::first(all[1], QStringLiteral("A-8"))->rect.top(), 10, kTol) << "no heading over the rest";
    EXPECT_EQ(pages::find(all[1], QStringLiteral("Cabeçalho")).size(), 1u) << "only B's";

    EXPECT_EQ(pages::pageOf(all, QStringLiteral("B-2")), 2);
    EXPECT_EQ(pages::pageOf(all, QStringLiteral("B-3")), 3);
    EXPECT_NEAR(pages::first(all[2], QStringLiteral("B-3"))->rect.top(), 10, kTol);
    EXPECT_EQ(pages::pageOf(all, QStringLiteral("C")), 3);

    // A heading with no room for its first row goes over with it.
    Report tight = smallReport();
    // The filler band has no controls and the master's M column is shown nowhere, so the only
    // texts are the heading and the sub-detail rows.
    Band& filler = tight.addDetail();
    filler.geometry = QRectF(0, 0, 0, 172);  // 18 mm left: the heading fits, heading + row do not
    SubDetail& block = tight.addSubDetail();
    block.title().geometry = QRectF(0, 0, 0, 12);
    block.title().addLabel(QRectF(0, 0, 50, 5), QStringLiteral("Cabeçalho"));
    block.detail().geometry = QRectF(0, 0, 0, 10);
    block.detail().addField(QRectF(0, 0, 50, 5), QStringLiteral("N"));
    block.rows = [](const RowView&) { return numbered(2); };
    tight.master = numbered(1, QStringLiteral("M"));
    const std::vector<Page> tightPages = generatePages(tight);
    EXPECT_EQ(pages::pageOf(tightPages, QStringLiteral("Cabeçalho")), 2);
    // "1" can only be the sub-detail's first row, which proves the heading moved together with it.
    EXPECT_EQ(pages::pageOf(tightPages, QStringLiteral("1")), 2);
}

TEST(ReportPages, AHeadingGoesWithTheFirstLinesOfARowThatMustBeSplit) {
    // A heading kept with a row taller than any page: the row is split, and
    // the heading stays on a page only when the row's first line fits under it.
    auto build = [](double filler, int words = 1200, bool splits = false) {
        // build lays a filler band of the given height, then a heading kept with one auto-height
        // memo row of `words` words. `splits` lets a row that could fit a page by itself still
        // flow across pages.
        Report r = smallReport();
        Band& before = r.addDetail();
        before.geometry = QRectF(0, 0, 0, filler);
        SubDetail& block = r.addSubDetail();
        block.title().geometry = QRectF(0, 0, 0, 12);
        block.title().addLabel(QRectF(0, 0, 50, 5), QStringLiteral("Cabeçalho"));
        block.detail().autoHeight = true;
        block.detail().splits = splits;
        // The memo has an empty designed rect; with autoHeight the band's height comes from the
        // memo's wrapped lines.
        block.detail().addMemo(QRectF(), QStringLiteral("TEXT"), Align::Top);
        block.rows = [words](const RowView&) {
            Rows rows({QStringLiteral("TEXT")});
            rows.append({longText(words)});
            return rows;
        };
        r.master = numbered(1, QStringLiteral("M"));
        return generatePages(r);
    };
    // Returns the number of the page holding the memo's first part, or 0 when no part is found.
    auto firstLine = [](const std::vector<Page>& all) {
        for (const Page& page : all)
            for (const PageItem& item : page.items)
                if (item.kind == PageItem::Kind::Text && item.text().startsWith(QStringLiteral("palavra0 ")))
                    return page.number;
        return 0;
    };

    const std::vector<Page> roomy = build(160);  // 30 mm left: the heading and some lines
    EXPECT_EQ(pages::pageOf(roomy, QStringLiteral("Cabeçalho")), 1);
    EXPECT_EQ(firstLine(roomy), 1);

    // 14 mm left: the 12 mm heading leaves 2 mm, less than one text line, so both move to page 2.
    const std::vector<Page> tight = build(176);  // 14 mm left: the heading and not one line
    EXPECT_EQ(pages::pageOf(tight, QStringLiteral("Cabeçalho")), 2) << "never alone at the foot of a page";
    EXPECT_EQ(firstLine(tight), 2);
    // The moved heading starts at the top margin of page 2.
    EXPECT_NEAR(pages::first(tight[1], QStringLiteral("Cabeçalho"))->rect.top(), 10, kTol);

    // A row that would fit a page of its own goes over whole, unless it splits.
    const std::vector<Page> whole = build(160, 150);
    // 150 words fit a single page, so without splits the row and its heading wait for page 2
    // rather than start in the 30 mm gap.
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(pages::pageOf(whole, QStringLiteral("Cabeçalho")), 2);
    EXPECT_EQ(firstLine(whole), 2);
    // With splits on, the same row starts under the heading on page 1 and continues on page 2.
    const std::vector<Page> flowing = build(160, 150, true);
    ASSERT_EQ(flowing.size(), 2u);
    EXPECT_EQ(pages::pageOf(flowing, QStringLiteral("Cabeçalho")), 1);
    EXPECT_EQ(firstLine(flowing), 1);
    // Collects the text parts from all pages, with their line breaks turned back into spaces.
    QStringList read;
    for (const Page& page : flowing)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text && item.text().startsWith(QStringLiteral("palavra")))
                read << item.text().replace(u'\n', u' ');
    EXPECT_EQ(read.size(), 2) << "one part on each page";
    EXPECT_EQ(read.join(u' '), longText(150));
}

TEST(ReportPages, ATextTooWideForItsCellIsDrawnSmallerThenWrappedNeverCut) {
    const QString nome = QStringLiteral("ANTÔNIO JOSÉ DE ALBUQUERQUE CAVALCANTI PEREIRA NETO");  // 50 characters
    // Each case gives a cell text, the smallest size it may shrink to (0 in the last case, which
    // must be cut), whether the cell is a memo, and the cell width in mm.
    struct Case {
        const char* name;
        QString text;
        double shrinkTo;
        bool memo;
        double width = 40;
    };
    const Case cases[] = {
        {"fits as it is", QStringLiteral("JOSÉ"), 6, false},
        {"a little too wide", QStringLiteral("MARIA APARECIDA DOS SANTOS"), 6, false},
        {"too wide even at 6 pt", nome, 6, false},
        {"a memo's word too wide for its line", QStringLiteral("12.345.678/0001-95 X"), 6, true, 22},
        {"cut where nothing may shrink", nome, 0, false},
    };
    TextMetrics metrics;
    for (const Case& c : cases) {
        Report r = smallReport();
        Band& row = r.addDetail();
        row.geometry = QRectF(0, 0, 0, 4.5);
        // A memo wraps its text, while a field is one line that shrinks, wraps or cuts depending
        // on shrinkTo.
        TextControl& cell = c.memo ? row.addMemo(QRectF(0, 0, c.width, 4.5), QStringLiteral("V"), Align::Left)
                                   : row.addField(QRectF(0, 0, c.width, 4.5), QStringLiteral("V"), Align::Left);
        cell.font = arial(9.75);
        cell.shrinkTo = c.shrinkTo;
        // A client-aligned label fills the rest of the row; its height shows whether the row grew.
        row.addLabel(QRectF(), QStringLiteral("ao lado"), Align::Client);
        Rows rows({QStringLiteral("V")});
        rows.append({c.text});
        r.master = rows;
        const std::vector<Page> all = generatePages(r);
        ASSERT_EQ(all.size(), 1u) << c.name;
        const PageItem* item = nullptr;
        // The cell is at the left margin (x 10), while the label lies to its right, so left < 11
        // picks out the cell.
        for (const PageItem& i : all[0].items)
            if (i.kind == PageItem::Kind::Text && i.rect.left() < 11) item = &i;
        ASSERT_TRUE(item) << c.name;
        // Text may use the cell width minus the 1.2 mm not available to text.
        const double room = c.width - 1.2;
        for (const TextLine& line : item->lines)
            EXPECT_LE(metrics.width(item->font, line.text), room + kTol) << c.name << ": " << line.text.toStdString();
        const QString shown = item->text().replace(u'\n', u' ');
        const PageItem* beside = pages::first(all[0], QStringLiteral("ao lado"));
        ASSERT_TRUE(beside);
        // The index of the current case selects its checks.
        switch (&c - cases) {
        case 0:
            EXPECT_EQ(item->font, arial(9.75)) << c.name;
            EXPECT_EQ(shown, c.text);
            break;
        case 1:
            // Too wide at 9.75 pt but not at 6 pt: the text shrinks and stays on one line.
            EXPECT_LT(item->font.pointSize, 9.75) << c.name;
            EXPECT_GE(item->font.pointSize, 6) << c.name;
            EXPECT_EQ(item->lines.size(), 1u) << c.name;
            // Sizes move in 0.25 pt steps; the next step up must no longer fit, so the chosen size
            // is the largest that does.
            EXPECT_GT(metrics.width(arial(item->font.pointSize + 0.25), c.text), room) << "no larger size fits";
            EXPECT_NEAR(beside->rect.height(), 4.5, kTol) << "the row keeps its height";
            break;
        case 2:
            // Even 6 pt is too wide, so the text keeps 6 pt and wraps onto more lines.
            EXPECT_EQ(item->font, arial(6)) << c.name;
            EXPECT_GE(item->lines.size(), 2u) << c.name;
            EXPECT_EQ(shown, c.text) << "every word, in order";
            EXPECT_GT(beside->rect.height(), 4.5 + 0.5) << "the row grows with the lines";
            break;
        case 3:
            // The memo's first token is wider than its 22 mm line at 9.75 pt, so the font shrinks
            // rather than the word being broken.
            EXPECT_LT(item->font.pointSize, 9.75) << c.name;
            EXPECT_EQ(item->lines.front().text, QStringLiteral("12.345.678/0001-95")) << "the word is not broken";
            break;
        case 4:
            // With shrinkTo 0 the font stays at its designed size and the single line is cut to a
            // prefix.
            EXPECT_EQ(item->font, arial(9.75)) << c.name;
            EXPECT_EQ(item->lines.size(), 1u);
            EXPECT_TRUE(c.text.startsWith(item->text()) && item->text().size() < c.text.size()) << "cut at the width";
            break;
        }
    }
}

TEST(ReportPages, TheFooterSaysWhoseEachPageIsAndNumbersEachMasterRowsPagesOnTheirOwn) {
    Report r = smallReport();
    // With pagesPerMasterRow on, each master row starts a new page, and its pages get their own
    // "page of pages" count.
    r.pagesPerMasterRow = true;
    r.header().geometry = QRectF(0, 0, 0, 6);
    r.header().addSystemInfo(QRectF(0, 0, 60, 5), TextControl::Source::PageNumber, QStringLiteral("Folha "));
    Band& foot = r.footer();
    foot.geometry = QRectF(0, 0, 0, 6);
    foot.borders = TopSide;
    foot.addSystemInfo(QRectF(0, 0, 40, 0), TextControl::Source::PageOfPages, QStringLiteral("Página %1 de %2"),
                       Align::Right);
    // The footer's client field shows the NOME of the master row whose pages these are.
    foot.addField(QRectF(), QStringLiteral("NOME"), Align::Client);
    SubDetail& sub = r.addSubDetail();
    sub.detail().geometry = QRectF(0, 0, 0, 50);
    sub.detail().addField(QRectF(0, 0, 50, 5), QStringLiteral("ITEM"));
    // Each master row yields ROWS sub-detail rows labelled with the master's NOME, e.g. "BETO-1".
    sub.rows = [](const RowView& master) {
        Rows rows({QStringLiteral("ITEM")});
        for (int i = 1; i <= master.value(QStringLiteral("ROWS")).toInt(); ++i)
            rows.append({QStringLiteral("%1-%2").arg(master.value(QStringLiteral("NOME")).toString()).arg(i)});
        return rows;
    };
    // 190 - 6 - 6 = 178 mm of body: three 50 mm rows a page.
    Rows master({QStringLiteral("NOME"), QStringLiteral("ROWS")});
    master.append({QStringLiteral("ANA"), 1});
    master.append({QStringLiteral("BETO"), 7});
    master.append({QStringLiteral("CAIO"), 4});
    r.master = master;

    // Three 50 mm rows per page: ANA's 1 row takes 1 page, BETO's 7 take 3 (3 + 3 + 1), and CAIO's
    // 4 take 2, giving 6 pages.
    const std::vector<Page> all = generatePages(r);
    ASSERT_EQ(all.size(), 6u);
    // The expected owner name and per-owner page count for each of the six pages, in order.
    const QStringList owner{"ANA", "BETO", "BETO", "BETO", "CAIO", "CAIO"};
    const QStringList counted{"Página 1 de 1", "Página 1 de 3", "Página 2 de 3", "Página 3 de 3", "Página 1 de 2",
                              "Página 2 de 2"};
    for (size_t p = 0; p < all.size(); ++p) {
        const Page& page = all[p];
        EXPECT_EQ(page.number, int(p) + 1);
        // The header's page number keeps counting over the whole report: 1..6.
        EXPECT_TRUE(pages::first(page, QStringLiteral("Folha %1").arg(p + 1))) << "the report's own count goes on";
        const PageItem* name = pages::first(page, owner[qsizetype(p)]);
        const PageItem* number = pages::first(page, counted[qsizetype(p)]);
        ASSERT_TRUE(name && number) << p;
        // The footer's 6 mm occupy 194..200, with the bottom at the printable area's foot.
        EXPECT_NEAR(name->rect.bottom(), 200, kTol) << "at the foot of the printable area";
        // The right-aligned count ends at the right edge of the printable area, 10 + 128 = 138.
        EXPECT_NEAR(number->rect.right(), 138, kTol);
        // Any text that starts above the footer must also end above it, at 194.
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text && item.rect.top() < 194 - kTol) {
                EXPECT_LE(item.rect.bottom(), 194 + kTol) << item.text().toStdString() << " runs into the footer";
            }
    }
    EXPECT_EQ(pages::pageOf(all, QStringLiteral("BETO-1")), 2) << "each master row starts a page";
    EXPECT_EQ(pages::pageOf(all, QStringLiteral("BETO-7")), 4);
    EXPECT_EQ(pages::pageOf(all, QStringLiteral("CAIO-1")), 5);

    // Counted over the whole report when rows share pages.
    r.pagesPerMasterRow = false;
    // Without per-row pages, the 12 sub-detail rows share pages at three a page: 4 pages counted
    // as one run.
    const std::vector<Page> shared = generatePages(r);
    ASSERT_EQ(shared.size(), 4u);
    for (const Page& page : shared)
        EXPECT_TRUE(pages::first(page, QStringLiteral("Página %1 de 4").arg(page.number))) << page.number;
}

TEST(ReportPages, PrintEmptyAndPageBreakAfter) {
    struct Case {
        const char* name;
        bool printEmpty;
        int rows;
        int headings;  // how often the sub-detail's title prints for the two masters
        int details;
    };
    // With no rows and print-empty on, the title and one detail print over an empty row for each
    // of the two masters. With three rows, both masters print a title and three details.
    const Case cases[] = {
        {"no rows, print-empty off: nothing at all", false, 0, 0, 0},
        {"no rows, print-empty on: once over an empty row", true, 0, 2, 2},
        {"rows: one detail per row", false, 3, 2, 6},
    };
    for (const Case& c : cases) {
        Report r = smallReport();
        Band& master = r.addDetail();
        master.geometry = QRectF(0, 0, 0, 10);
        master.addField(QRectF(0, 0, 50, 5), QStringLiteral("M"));
        SubDetail& sub = r.addSubDetail();
        sub.printEmpty = c.printEmpty;
        // A page break after the sub-detail means each master row's block ends its page. No blank
        // page follows the last one, since the expected total is 2.
        sub.pageBreakAfter = true;
        sub.title().geometry = QRectF(0, 0, 0, 6);
        sub.title().addLabel(QRectF(0, 0, 50, 5), QStringLiteral("Título"));
        sub.detail().geometry = QRectF(0, 0, 0, 6);
        // The computed text reads the master's M column from within the sub-detail's row, so it
        // shows "linha de 1" or "linha de 2".
        sub.detail().addComputed(QRectF(0, 0, 50, 5),
                                 [](const RowView& row) { return QStringLiteral("linha de %1").arg(row.value("M").toString()); });
        const int n = c.rows;
        // n is captured by value so the stored row source does not depend on the loop variable.
        sub.rows = [n](const RowView&) { return numbered(n, QStringLiteral("X")); };
        r.master = numbered(2, QStringLiteral("M"));

        const std::vector<Page> all = generatePages(r);
        EXPECT_EQ(pages::count(all, QStringLiteral("Título")), c.headings) << c.name;
        EXPECT_EQ(pages::count(all, QStringLiteral("linha de 1")) + pages::count(all, QStringLiteral("linha de 2")),
                  c.details)
            << c.name << ": the detail sees its master's fields";
        // The break follows only a sub-detail that printed.
        EXPECT_EQ(all.size(), c.details ? 2u : 1u) << c.name;
        // "2" is master 2's own field, which the break pushes to page 2.
        if (c.details) {
            EXPECT_EQ(pages::pageOf(all, QStringLiteral("2")), 2) << c.name;
        }
    }
}

TEST(ReportPages, ABandTallerThanAPageIsSplitBetweenLinesWithNothingLost) {
    Report r = smallReport();
    // With frame on, a rect around the printable area is the first item on every page.
    r.page.frame = true;
    Band& band = r.addDetail();
    band.geometry = QRectF(0, 0, 0, 5);
    band.addLabel(QRectF(0, 0, 20, 5), QStringLiteral("Obs"), Align::Left).borders = AllSides;
    // The memo fills the width the 20 mm caption leaves. 900 words cannot fit one page, so the
    // band must be split between lines.
    TextControl& memo = band.addMemo(QRectF(0, 0, 0, 5), QStringLiteral("TEXT"), Align::Client);
    memo.borders = AllSides;
    Rows rows({QStringLiteral("TEXT")});
    rows.append({longText(900)});
    r.master = rows;

    const std::vector<Page> all = generatePages(r);
    ASSERT_GE(all.size(), 2u);
    QStringList lines;
    for (const Page& page : all) {
        EXPECT_EQ(page.items.front().rect, QRectF(10, 10, 128, 190)) << "the frame, first on every page";
        for (const PageItem& item : page.items) {
            // The caption is skipped, since its text is not part of the memo.
            if (item.kind != PageItem::Kind::Text || item.text() == QStringLiteral("Obs")) continue;
            EXPECT_LE(item.rect.bottom(), 200 + kTol) << "page " << page.number;
            // Each part's lines, stacked from the text top, stay inside the part's rect, so no
            // line is drawn past a cut.
            EXPECT_LE(item.textTop() + double(item.lines.size()) * item.lineHeight, item.rect.bottom() + kTol);
            for (const TextLine& line : item.lines) lines << line.text;
        }
    }
    EXPECT_EQ(lines.join(u' '), longText(900));
    // The caption's cell closes at the foot of the first page and opens again at the top of the next.
    const PageItem* caption = pages::first(all[0], QStringLiteral("Obs"));
    ASSERT_TRUE(caption);
    bool continued = false;
    // On page 2 the caption's bordered 20 mm cell reappears at the top-left of the printable area.
    for (const PageItem& item : all[1].items)
        if (item.borders == AllSides && qAbs(item.rect.left() - 10) < kTol && qAbs(item.rect.top() - 10) < kTol &&
            qAbs(item.rect.width() - 20) < kTol)
            continued = true;
    EXPECT_TRUE(continued);
}

TEST(ReportPages, BeforePrintAndAlignedPanelsThatCollapse) {
    Report r = smallReport();
    Band& band = r.addDetail();
    // A zero-height auto-height band takes its height from its panels, which stack top-aligned: a
    // 6 mm strip, then an 8 mm body.
    band.geometry = QRectF(0, 0, 0, 0);
    band.autoHeight = true;
    Panel& strip = band.addPanel(QRectF(0, 0, 0, 6), Align::Top, BottomSide);
    strip.addLabel(QRectF(0, 0, 40, 5), QStringLiteral("Faixa"));
    Panel& body = band.addPanel(QRectF(0, 0, 0, 8), Align::Top);
    TextControl& value = body.addLabel(QRectF(2, 1, 60, 5), QString());
    // beforePrint runs for each row before the panel is laid out, so the caption set here is the
    // one that prints for that row.
    body.beforePrint = [&value](const RowView& row) {
        value.caption = QStringLiteral("valor %1").arg(row.value("N").toInt());
    };
    // Hiding the strip for row 2 collapses it, so the body moves up and the band shrinks to 8 mm.
    strip.beforePrint = [&strip](const RowView& row) { strip.visible = row.value("N").toInt() != 2; };
    r.master = numbered(3);

    const std::vector<Page> all = generatePages(r);
    ASSERT_EQ(all.size(), 1u);
    // Row 1: strip 10..16, value at 17; row 2 without the strip: 24 high
    // band, value at 25; row 3 from 32: strip to 38, value at 39.
    EXPECT_NEAR(pages::first(all[0], QStringLiteral("valor 1"))->rect.top(), 17, kTol);
    EXPECT_NEAR(pages::first(all[0], QStringLiteral("valor 2"))->rect.top(), 25, kTol);
    EXPECT_NEAR(pages::first(all[0], QStringLiteral("valor 3"))->rect.top(), 39, kTol);
    // Row 2 hides the strip, so only two "Faixa" labels print.
    EXPECT_EQ(pages::count(all, QStringLiteral("Faixa")), 2);
}

// Laying the pages out issues nothing: only the outputs that issue them
// (the printer, a PDF) raise the after-print event, once.
TEST(ReportPages, AfterPrintIsRaisedByThePdfNotByLayingOutOrOtherFormats) {
    Report r = smallReport();
    // 150 mm rows: two would need 300 of the 190 mm, so each row gets a page of its own.
    r.addDetail().geometry = QRectF(0, 0, 0, 150);
    r.master = numbered(3);
    int raised = 0;
    // Counts after-print events.
    r.afterPrint = [&] { ++raised; };
    EXPECT_EQ(int(generatePages(r).size()), 3);
    EXPECT_EQ(raised, 0);
    QTemporaryDir dir;
    // writeReport returns the number of pages written; the text export does not raise the event.
    EXPECT_EQ(writeReport(*pageExport(QStringLiteral("txt")), r, dir.filePath(QStringLiteral("r.txt"))), 3);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(writeReport(*pageExport(QStringLiteral("pdf")), r, dir.filePath(QStringLiteral("r.pdf"))), 3);
    EXPECT_EQ(raised, 1);
}

// A master row with stored pages gives them in its place, whatever its bands
// would lay out; the pages around them keep their own numbering.
TEST(ReportPages, StoredPagesStandInForTheirMasterRowAsArchived) {
    Report issued = smallReport();
    issued.header().geometry = QRectF(0, 0, 0, 10);
    issued.header().addLabel(QRectF(0, 0, 60, 5), QStringLiteral("EMITIDO"));
    issued.addDetail().geometry = QRectF(0, 0, 0, 150);
    issued.master = numbered(2);
    // Pages are archived to bytes and read back; both header copies survive the round trip.
    const std::vector<Page> stored = unarchivePages(archivePages(generatePages(issued)));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(pages::count(stored, QStringLiteral("EMITIDO")), 2) << "archived and read back";
    // Bytes that are not an archive are rejected with std::runtime_error.
    EXPECT_THROW(unarchivePages(QByteArray("nada disso")), std::runtime_error);

    Report r = smallReport();
    // pagesPerMasterRow starts each master row on its own page, so the stored pages form a
    // separate run.
    r.pagesPerMasterRow = true;
    Band& detail = r.addDetail();
    detail.geometry = QRectF(0, 0, 0, 20);
    detail.addField(QRectF(0, 0, 60, 5), QStringLiteral("N"));
    r.master = numbered(3);
    // Master row 2 gives the two stored pages; any other row returns nullopt and is laid out from
    // its bands. stored is captured by reference and outlives the generatePages call below.
    r.storedPages = [&](const RowView& row) -> std::optional<std::vector<Page>> {
        if (row.value(QStringLiteral("N")).toInt() != 2) return std::nullopt;
        return stored;
    };
    const std::vector<Page> out = generatePages(r);
    ASSERT_EQ(out.size(), 4u);
    // Row 2's detail band never prints: its place holds exactly the stored pages' texts.
    EXPECT_EQ(pages::texts(out[0]), QStringList{"1"});
    EXPECT_EQ(pages::texts(out[1]), QStringList{"EMITIDO"});
    EXPECT_EQ(pages::texts(out[2]), QStringList{"EMITIDO"});
    EXPECT_EQ(pages::texts(out[3]), QStringList{"3"});
    // Stored pages are renumbered by position (2 and 3 here), even though they were numbered 1 and
    // 2 in the report that issued them.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[size_t(i)].number, i + 1);
}

TEST(ReportFormats, DisplayMasksAndFieldTexts) {
    struct Case {
        const char* name;
        DisplayFormat format;
        QVariant value;
        QString expected;
    };
    // In the mask, 9 marks a digit place and every other character is a literal. Trailing blanks
    // are dropped, and separators already typed are not doubled. A short value leaves its
    // remaining places blank while keeping the literals. A null value gives an empty text whatever
    // the format.
    const Case cases[] = {
        {"CAT number", editMask(QStringLiteral("9999.999999-9/99")), QStringLiteral("1234567890123"),
         QStringLiteral("1234.567890-1/23")},
        {"CAT number padded by its CHAR column", editMask(QStringLiteral("9999.999999-9/99")),
         QStringLiteral("1234567890123   "), QStringLiteral("1234.567890-1/23")},
        {"CAT number typed with its separators", editMask(QStringLiteral("9999.999999-9/99")),
         QStringLiteral("1234.567890-1/23"), QStringLiteral("1234.567890-1/23")},
        {"short CAT number", editMask(QStringLiteral("9999.999999-9/99")), QStringLiteral("12345"),
         QStringLiteral("1234.5     - /  ")},
        {"no CAT number", editMask(QStringLiteral("9999.999999-9/99")), QVariant(), QString()},
        {"code", zeroPadded(6), 172, QStringLiteral("000172")},
        {"no code", zeroPadded(6), QVariant(), QString()},
        {"date", {}, QDate(2015, 1, 5), QStringLiteral("05/01/2015")},
        {"CHAR padding", {}, QStringLiteral("NA "), QStringLiteral("NA")},
    };
    // An empty DisplayFormat falls back to fieldText, which shows dates as dd/MM/yyyy and drops
    // trailing blanks from strings.
    for (const Case& c : cases)
        EXPECT_EQ(c.format ? c.format(c.value) : fieldText(c.value), c.expected) << c.name;
}

TEST(ReportText, WrappingBreaksAtBlanksAndInsideWordsOnlyWhenTheyAreTooLong) {
    TextMetrics m;
    const FontStyle font = arial(9.75);
    // Width 30 is in mm. The input has two paragraphs separated by an empty one; the last holds a
    // short word and a 60-character word.
    const auto lines = m.wrap(font, QStringLiteral("um dois\n\ntrês ") + QString(60, u'x'), 30);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, QStringLiteral("um dois"));
    // paragraphEnd marks a line that closes its paragraph.
    EXPECT_TRUE(lines[0].paragraphEnd);
    EXPECT_EQ(lines[1].text, QString()) << "an empty paragraph stays an empty line";
    EXPECT_EQ(lines[2].text, QStringLiteral("três"));
    // "três" does not end its paragraph: the long word continues it on later lines.
    EXPECT_FALSE(lines[2].paragraphEnd);
    QString rebuilt;
    // The long word is broken into parts no wider than 30 mm, which concatenate with nothing
    // between them back to the whole word.
    for (size_t i = 3; i < lines.size(); ++i) {
        EXPECT_LE(m.width(font, lines[i].text), 30 + kTol);
        rebuilt += lines[i].text;
    }
    EXPECT_EQ(rebuilt, QString(60, u'x'));
    // Empty text gives no lines at all.
    EXPECT_TRUE(m.wrap(font, QString(), 30).empty());

    // Arial's widths: "Liberation Sans" stands in with the same metrics.
    EXPECT_NEAR(m.width(arial(10), QStringLiteral("MMMMMMMMMM")), 29.35, 0.1);
    const QString name = QStringLiteral("EMPRESA DE NOME MUITO COMPRIDO");
    // cut returns the longest prefix that fits: one more character would exceed 20 mm.
    const QString shown = m.cut(font, name, 20);
    EXPECT_TRUE(name.startsWith(shown) && !shown.isEmpty());
    EXPECT_LE(m.width(font, shown), 20);
    EXPECT_GT(m.width(font, name.left(shown.size() + 1)), 20);
}

TEST(ReportText, AOneLineFieldShrinksToFitWhenAskedOtherwiseItIsCut) {
    const QString wide = QStringLiteral("WW.WWW.WWW/WWWW-62");
    const QString narrow = QStringLiteral("86.420.975/0001-94");
    Report r = smallReport();
    Band& row = r.addDetail();
    row.geometry = QRectF(0, 0, 0, 6);
    // Both fields are bound to DOC at 11.25 pt bold; only the first may shrink, down to 6 pt.
    TextControl& shrunk = row.addField(QRectF(0, 0, 40.5, 6), QStringLiteral("DOC"), Align::Left);
    shrunk.font = arial(11.25, true);
    shrunk.shrinkTo = 6;
    row.addField(QRectF(0, 0, 40.5, 6), QStringLiteral("DOC"), Align::Left).font = arial(11.25, true);
    Rows rows({QStringLiteral("DOC")});
    rows.append({wide});
    rows.append({narrow});
    r.master = rows;

    const std::vector<Page> all = generatePages(r);
    ASSERT_EQ(all.size(), 1u);
    std::vector<const PageItem*> texts;
    for (const PageItem& item : all[0].items)
        if (item.kind == PageItem::Kind::Text) texts.push_back(&item);
    // Two rows of two fields give four text items: row 1's shrinking and plain fields, then row
    // 2's.
    ASSERT_EQ(texts.size(), 4u);
    TextMetrics metrics;
    const double room = 40.5 - 1.2;
    // The wide number: whole in a smaller size beside, cut in the designed one.
    EXPECT_EQ(texts[0]->text(), wide);
    EXPECT_LT(texts[0]->font.pointSize, 11.25);
    // The chosen size is at least the designed size scaled by room over the text's designed width,
    // minus one 0.25 pt step.
    EXPECT_GE(texts[0]->font.pointSize, 11.25 * room / metrics.width(arial(11.25, true), wide) - 0.25);
    EXPECT_LE(metrics.width(texts[0]->font, wide), room);
    // The plain field keeps its font and shows a strict prefix of the wide number.
    EXPECT_TRUE(wide.startsWith(texts[1]->text()) && texts[1]->text() != wide);
    EXPECT_EQ(texts[1]->font, arial(11.25, true));
    // What fits keeps its size.
    EXPECT_EQ(texts[2]->text(), narrow);
    EXPECT_EQ(texts[2]->font, arial(11.25, true));
    EXPECT_EQ(texts[3]->text(), narrow);
}

// A wrapping cell that is to shrink: smaller on one line while the smallest
// size allows it, then wrapped in that size, its band growing to show it all.
TEST(ReportText, AWrappingFieldShrinksBeforeItWraps) {
    constexpr double kSmallest = 6;
    const QString some = QStringLiteral("12.ABC.345/0001-88");
    const QString widest = QStringLiteral("WW.WWW.WWW/WWWW-62");
    Report r = smallReport();
    Band& row = r.addDetail();
    row.geometry = QRectF(0, 0, 0, 4);
    // The designed height is 0; a wrapping cell that may shrink first tries smaller sizes on one
    // line and wraps only at shrinkTo.
    TextControl& cell = row.addField(QRectF(0, 0, 26.5, 0), QStringLiteral("DOC"), Align::Left);
    cell.font = arial(8.25);
    cell.wordWrap = true;
    cell.shrinkTo = kSmallest;
    Rows rows({QStringLiteral("DOC")});
    rows.append({some});
    rows.append({widest});
    r.master = rows;

    const std::vector<Page> all = generatePages(r);
    ASSERT_EQ(all.size(), 1u);
    std::vector<const PageItem*> texts;
    for (const PageItem& item : all[0].items)
        if (item.kind == PageItem::Kind::Text) texts.push_back(&item);
    ASSERT_EQ(texts.size(), 2u);
    TextMetrics metrics;
    const double room = 26.5 - 1.2;
    // Guards the case itself: the first number must be too wide at the designed 8.25 pt, or
    // nothing would shrink.
    ASSERT_GT(metrics.width(arial(8.25), some), room) << "the case needs a number too wide for the cell";
    EXPECT_EQ(texts[0]->text(), some);
    EXPECT_LT(texts[0]->font.pointSize, 8.25);
    EXPECT_GE(texts[0]->font.pointSize, kSmallest);

    ASSERT_GT(metrics.width(arial(kSmallest), widest), room);
    EXPECT_EQ(texts[1]->font.pointSize, kSmallest);
    // The widest number has no blanks and is too wide even at 6 pt, so it is broken inside the
    // word into two lines.
    EXPECT_EQ(texts[1]->lines.size(), 2u);
    // Removing the break with no separator rebuilds the number, showing no character was dropped.
    EXPECT_EQ(texts[1]->text().remove(u'\n'), widest) << "nothing cut";
    // The row grows to two line heights plus the 0.6 mm extra.
    EXPECT_NEAR(texts[1]->rect.height(), 2 * metrics.lineHeight(texts[1]->font) + 0.6, 0.01);
}
