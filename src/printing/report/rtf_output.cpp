/*
 * Writes laid-out pages as an RTF document in which each page item becomes a paragraph framed at a
 * fixed place on its page. The constructor opens the document group with code page 1252, one Arial
 * font and the title. Each addPage call appends one page's frames; the first also fixes the paper
 * size, and later ones start with a page break. finish closes the group and commits the file, so
 * calls run constructor, addPage, then finish.
 */
#include "printing/report/rtf_output.h"

#include <QBuffer>
#include <QImage>
#include <cmath>

namespace report {

namespace {

// RTF measures in twentieths of a point.
int twips(double mm) { return int(std::lround(mm * 1440.0 / 25.4)); }

QByteArray number(int value) { return QByteArray::number(value); }

QByteArray frame(const QRectF& rect) {
    // Positions against the page itself, in twips: a left of 10 mm gives 10 × 1440 / 25.4 ≈ 566.9,
    // so \posx567. Width and height are at least one twip, and the minus sign makes the height
    // exact.
    return "\\pard\\plain\\pvpg\\phpg\\posx" + number(twips(rect.left())) + "\\posy" + number(twips(rect.top())) +
           "\\absw" + number(std::max(1, twips(rect.width()))) + "\\absh-" +
           number(std::max(1, twips(rect.height()))) + "\\nowrap\\dxfrtext0\\dfrmtxtx0\\dfrmtxty0";
}

QByteArray rules(Borders borders) {
    QByteArray out;
    const QByteArray rule = "\\brdrs\\brdrw" + number(twips(kRuleWidthMm)) + "\\brsp0";
    if (borders & TopSide) out += "\\brdrt" + rule;
    if (borders & LeftSide) out += "\\brdrl" + rule;
    if (borders & BottomSide) out += "\\brdrb" + rule;
    if (borders & RightSide) out += "\\brdrr" + rule;
    return out;
}

QByteArray alignment(HAlign align) {
    switch (align) {
    case HAlign::Center: return "\\qc";
    case HAlign::Right: return "\\qr";
    case HAlign::Justify: return "\\qj";
    case HAlign::Left: return "\\ql";
    }
    return "\\ql";
}

QByteArray font(const FontStyle& f) {
    // \fs counts half-points, so a 10.5 pt font gives \fs21; the trailing blank ends the last
    // control word before the text.
    QByteArray out = "\\f0\\fs" + number(int(std::lround(f.pointSize * 2)));
    if (f.bold) out += "\\b";
    if (f.italic) out += "\\i";
    return out + ' ';
}

QByteArray textFrame(const PageItem& item) {
    QByteArray out = frame(item.rect) + rules(item.borders) + alignment(item.align) +
                     "\\li" + number(twips(item.padding.left())) + "\\ri" + number(twips(item.padding.right())) +
                     "\\sb" + number(twips(item.textTop() - item.rect.top())) + "\\sa0\\sl-" +
                     number(std::max(1, twips(item.lineHeight))) + "\\slmult0" + font(item.font);
    for (size_t i = 0; i < item.lines.size(); ++i) {
        // Manual line breaks keep the lines the layout measured, all inside one paragraph.
        if (i > 0) out += "\\line ";
        out += rtfText(item.lines[i].text);
    }
    return out + "\\par\n";
}

// An empty paragraph in a 1 pt font with a 1-twip line, so only the frame's rules show.
QByteArray boxFrame(const PageItem& item) { return frame(item.rect) + rules(item.borders) + "\\fs2\\sl-1\\slmult0\\par\n"; }

QByteArray imageFrame(const PageItem& item) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    item.image.save(&buffer, "PNG");
    QByteArray out = frame(item.rect) + rules(item.borders) + "\\fs2{\\pict\\pngblip\\picw" +
                     number(item.image.width()) + "\\pich" + number(item.image.height()) + "\\picwgoal" +
                     number(twips(item.rect.width())) + "\\pichgoal" + number(twips(item.rect.height())) + '\n';
    const QByteArray hex = png.toHex();
    // The PNG goes out as hex, 128 digits (64 bytes) to a line.
    for (qsizetype i = 0; i < hex.size(); i += 128) out += hex.mid(i, 128) + '\n';
    return out + "}\\par\n";
}

}  // namespace

QByteArray rtfText(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0xA0 && u <= 0xFF) {  // the same letters in ISO 8859-1 and code page 1252
            out += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
        } else if (u >= 0x80) {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

RtfFile::RtfFile(const QString& path, const QString& title) : file_(QStringLiteral("RTF"), path) {
    file_.write("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046\n"
                "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
                "{\\info{\\title " + rtfText(title) + "}}\n");
}

RtfFile::~RtfFile() = default;

void RtfFile::addPage(Page page) {
    QByteArray out;
    // Only the first page sets the paper size and zero margins, once for the whole document; each
    // later page starts with a page-break paragraph in a 1 pt font.
    if (first_) {
        out += "\\paperw" + number(twips(page.paperSize.width())) + "\\paperh" +
               number(twips(page.paperSize.height())) + "\\margl0\\margr0\\margt0\\margb0\\viewkind1\n";
        first_ = false;
    } else {
        out += "\\pard\\plain\\fs2\\page\\par\n";
    }
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text: out += textFrame(item); break;
        case PageItem::Kind::Box: out += boxFrame(item); break;
        case PageItem::Kind::Image: out += imageFrame(item); break;
        }
    }
    file_.write(out);
}

void RtfFile::finish() {
    file_.write("}\n");
    file_.commit();
}

}  // namespace report
