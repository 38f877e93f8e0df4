#include "printing/report/text_output.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace report {

namespace {

// A condensed character: 17.1 to the inch.
constexpr double kColumnMm = 25.4 / 17.1;
// Lines whose middles are closer than this are one printed line.
constexpr double kSameLineMm = 1.2;

struct Piece {
    double y = 0;      // the middle of the text line, or the rule's height
    double left = 0;   // mm, from the page's leftmost item
    double right = 0;
    QString text;      // empty: a rule
    HAlign align = HAlign::Left;
};

struct Row {
    double y = 0;
    bool rule = false;
    std::vector<Piece> pieces;
};

int columnOf(double mm) { return int(std::lround(mm / kColumnMm)); }

QString rowText(std::vector<Piece>& pieces) {
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.left < b.left; });
    QString line;
    for (const Piece& p : pieces) {
        const int from = columnOf(p.left);
        const int cell = std::max(1, columnOf(p.right) - from);
        int start = from;
        const int length = int(p.text.size());
        if (p.align == HAlign::Right && length < cell) start = from + cell - length;
        if (p.align == HAlign::Center && length < cell) start = from + (cell - length) / 2;
        if (!line.isEmpty()) start = std::max(start, int(line.size()) + 1);
        if (line.size() < start) line += QString(start - line.size(), u' ');
        line += p.text;
    }
    return line;
}

QString ruleText(const std::vector<Piece>& rules) {
    QString line;
    for (const Piece& r : rules) {
        const int from = columnOf(r.left);
        const int to = std::max(from + 1, columnOf(r.right));
        if (line.size() < to) line += QString(to - line.size(), u' ');
        for (int c = from; c < to; ++c) line[c] = u'-';
    }
    return line;
}

}  // namespace

QStringList pageLines(const Page& page) {
    double left = page.paperSize.width();
    for (const PageItem& item : page.items) left = std::min(left, item.rect.left());

    std::vector<Piece> texts, rules;
    for (const PageItem& item : page.items) {
        const double l = item.rect.left() - left, r = item.rect.right() - left;
        if (item.borders & TopSide) rules.push_back({item.rect.top(), l, r, {}, HAlign::Left});
        if (item.borders & BottomSide) rules.push_back({item.rect.bottom(), l, r, {}, HAlign::Left});
        if (item.kind != PageItem::Kind::Text) continue;
        const double textLeft = l + item.padding.left(), textRight = r - item.padding.right();
        double top = item.textTop();
        for (const TextLine& line : item.lines) {
            if (!line.text.trimmed().isEmpty())
                texts.push_back({top + item.lineHeight / 2, textLeft, textRight, line.text, item.align});
            top += item.lineHeight;
        }
    }

    // Rules and texts each gather into rows of their own; a rule row never
    // takes text, so a heading and the rule under it stay two lines.
    std::vector<Row> rows;
    auto gather = [&rows](std::vector<Piece>& pieces, bool rule) {
        std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.y < b.y; });
        const size_t first = rows.size();
        for (Piece& p : pieces) {
            if (rows.size() > first && p.y - rows.back().y <= kSameLineMm)
                rows.back().pieces.push_back(std::move(p));
            else
                rows.push_back({p.y, rule, {std::move(p)}});
        }
    };
    gather(texts, false);
    gather(rules, true);
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.y < b.y; });

    QStringList lines;
    for (Row& row : rows) {
        const QString line = row.rule ? ruleText(row.pieces) : rowText(row.pieces);
        // Two rules in a row (a cell's bottom and the next one's top) print once.
        if (row.rule && !lines.isEmpty() && lines.back() == line) continue;
        lines << line;
    }
    return lines;
}

TextFile::TextFile(const QString& path, const QString&) : file_(QStringLiteral("texto"), path) {}

TextFile::~TextFile() = default;

void TextFile::addPage(Page page) {
    QString text;
    for (const QString& line : pageLines(page)) text += line + QStringLiteral("\r\n");
    text += u'\f';
    file_.write(text.toLatin1());
}

void TextFile::finish() { file_.commit(); }

}  // namespace report
