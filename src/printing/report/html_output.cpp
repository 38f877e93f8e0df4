/*
 * Writes laid-out pages into one standalone HTML file. Each addPage turns a page into a relatively
 * positioned block of absolutely positioned divs and imgs in millimetres, appends it to the body
 * buffer, and records each distinct font. finish then writes the head with the title and a style
 * sheet built from those fonts, then the buffered body, and commits the file. All pages therefore
 * have to be added before finish. A font's class number is its index in fonts_, which the style
 * sheet lists in the same order.
 */
#include "printing/report/html_output.h"

#include <QBuffer>
#include <algorithm>

namespace report {

namespace {

// Two decimals, so 3.14159 becomes "3.14mm".
QString mm(double value) { return QString::number(value, 'f', 2) + QStringLiteral("mm"); }

// Each ruled side gets its own solid black rule, kRuleWidthMm thick.
QString borderStyle(Borders borders) {
    QString style;
    const QString rule = QStringLiteral(":%1 solid #000000;").arg(mm(kRuleWidthMm));
    if (borders & LeftSide) style += QStringLiteral("border-left") + rule;
    if (borders & TopSide) style += QStringLiteral("border-top") + rule;
    if (borders & RightSide) style += QStringLiteral("border-right") + rule;
    if (borders & BottomSide) style += QStringLiteral("border-bottom") + rule;
    return style;
}

// The room a side's rule takes from the box, or 0 when that side has none.
double ruled(Borders borders, Side side) { return (borders & side) ? kRuleWidthMm : 0.0; }

// Position and size of a box whose outer edge is `rect`: in CSS2 the
// width and height leave out padding and borders.
QString boxStyle(const QRectF& rect, Borders borders, double padLeft = 0, double padTop = 0, double padRight = 0) {
    // For example, a 30 mm rect with 1 mm side padding and left and right rules gives 30 - 2 - 0.4
    // = 27.6. Bottom padding is not taken off because text divs write it as 0. Sizes clamp at 0.
    const double width = rect.width() - padLeft - padRight - ruled(borders, LeftSide) - ruled(borders, RightSide);
    const double height = rect.height() - padTop - ruled(borders, TopSide) - ruled(borders, BottomSide);
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
               .arg(mm(rect.left()), mm(rect.top()), mm(std::max(0.0, width)), mm(std::max(0.0, height))) +
           borderStyle(borders);
}

QString textAlign(HAlign align) {
    switch (align) {
    case HAlign::Center: return QStringLiteral("center");
    case HAlign::Right: return QStringLiteral("right");
    case HAlign::Left:
    case HAlign::Justify: return QStringLiteral("left");  // lines are already broken where the page breaks them
    }
    return QStringLiteral("left");
}

// PNG bytes made in memory, then base64 for the data URI.
QByteArray pngBase64(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

}  // namespace

HtmlFile::HtmlFile(const QString& path, const QString& title) : file_(QStringLiteral("HTML"), path), title_(title) {}

HtmlFile::~HtmlFile() = default;

// Linear search with FontStyle's ==; a new font is added at the end, so classes run f0, f1, … in
// order of first use.
QString HtmlFile::fontClass(const FontStyle& font) {
    auto it = std::find(fonts_.begin(), fonts_.end(), font);
    if (it == fonts_.end()) it = fonts_.insert(fonts_.end(), font);
    return QStringLiteral("f%1").arg(it - fonts_.begin());
}

void HtmlFile::addPage(Page page) {
    QString html = QStringLiteral("<div class=\"pagina\" style=\"width:%1;height:%2\">\n")
                       .arg(mm(page.paperSize.width()), mm(page.paperSize.height()));
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Box:
            html += QStringLiteral("<div style=\"%1\"></div>\n").arg(boxStyle(item.rect, item.borders));
            break;
        case PageItem::Kind::Image:
            html += QStringLiteral("<img alt=\"\" src=\"data:image/png;base64,%1\" style=\"%2\">\n")
                        .arg(QString::fromLatin1(pngBase64(item.image)), boxStyle(item.rect, item.borders));
            break;
        case PageItem::Kind::Text: {
            // Taking textTop turns vertical alignment and top padding into one top padding, since
            // the HTML box is always filled from the top.
            const double padTop = item.textTop() - item.rect.top();
            QStringList lines;
            for (const TextLine& line : item.lines) lines << line.text.toHtmlEscaped();
            // CSS padding goes top, right, bottom, left. With white-space: pre, spaces stay as
            // laid out, and only the <br>s break lines.
            html += QStringLiteral("<div class=\"t %1\" style=\"%2padding:%3 %4 0 %5;line-height:%6;text-align:%7\">"
                                   "%8</div>\n")
                        .arg(fontClass(item.font),
                             boxStyle(item.rect, item.borders, item.padding.left(), padTop, item.padding.right()),
                             mm(padTop), mm(item.padding.right()), mm(item.padding.left()), mm(item.lineHeight),
                             textAlign(item.align), lines.join(QStringLiteral("<br>")));
            break;
        }
        }
    }
    html += QStringLiteral("</div>\n");
    body_ += html.toUtf8();
}

QByteArray HtmlFile::styleSheet() const {
    // Relative pages anchor their absolute children to the paper's corner; every page after the
    // first starts a new printed sheet.
    QString css = QStringLiteral(
        "body { margin: 0; padding: 0; background: #d0d0d0; }\n"
        "div.pagina { position: relative; margin: 8mm auto; background: #ffffff; overflow: hidden; }\n"
        "div.pagina + div.pagina { page-break-before: always; }\n"
        "div.pagina div, div.pagina img { position: absolute; margin: 0; padding: 0; }\n"
        "div.t { white-space: pre; overflow: hidden; color: #000000; }\n"
        "@media print { body { background: #ffffff; } div.pagina { margin: 0; } }\n");
    for (size_t i = 0; i < fonts_.size(); ++i) {
        const FontStyle& f = fonts_[i];
        // The pages are measured in Liberation Sans, so it comes straight after the designed
        // family.
        css += QStringLiteral(".f%1 { font-family: \"%2\", \"Liberation Sans\", Helvetica, sans-serif; "
                              "font-size: %3pt; font-weight: %4; font-style: %5; }\n")
                   .arg(i)
                   .arg(f.family)
                   .arg(f.pointSize)
                   .arg(f.bold ? QStringLiteral("bold") : QStringLiteral("normal"),
                        f.italic ? QStringLiteral("italic") : QStringLiteral("normal"));
    }
    return css.toUtf8();
}

// The head needs the full font list, so it is written only now, before the stored body.
void HtmlFile::finish() {
    QByteArray html =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
        "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n<title>";
    html += title_.toHtmlEscaped().toUtf8();
    html += "</title>\n<style type=\"text/css\">\n";
    html += styleSheet();
    html += "</style>\n</head>\n<body>\n";
    file_.write(html);
    file_.write(body_);
    file_.write("</body>\n</html>\n");
    file_.commit();
}

}  // namespace report
