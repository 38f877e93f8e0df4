#include "printing/report/text_metrics.h"

#include "printing/report/report_fonts.h"

#include <QFontMetricsF>
#include <algorithm>

namespace report {

namespace {

constexpr double kDotsPerInch = 1200;
constexpr double kMmPerDot = 25.4 / kDotsPerInch;

// Where a word too long for its line is broken, given that its first
// `fitting` characters fit: after the last hyphen or slash among them when
// there is one ("13.1-" / "Período"), else after the last that fits.
int breakInside(const QString& word, int fitting) {
    for (int i = fitting - 1; i > 0; --i)
        if (word[i] == u'-' || word[i] == u'/') return i + 1;
    return fitting;
}

}  // namespace

TextMetrics::TextMetrics() : device_(1, 1, QImage::Format_Mono) {
    const int dotsPerMeter = int(kDotsPerInch / 0.0254 + 0.5);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

// A font's metrics, and the widths of the words measured in it: forms print
// the same captions and words on every page, and shaping a word is the
// costly part of measuring it.
struct TextMetrics::Font {
    Font(const FontStyle& fontStyle, const QPaintDevice* device) : fontStyle(fontStyle), metrics(qtFont(fontStyle), device) {}

    double advance(const QString& text) {
        const auto it = widths.constFind(text);
        if (it != widths.constEnd()) return *it;
        if (widths.size() > kMaxWidths) widths.clear();  // names and codes would grow it without end
        const double w = metrics.horizontalAdvance(text);
        widths.insert(text, w);
        return w;
    }

    static constexpr qsizetype kMaxWidths = 20000;
    FontStyle fontStyle;
    QFontMetricsF metrics;
    QHash<QString, double> widths;
};

TextMetrics::~TextMetrics() = default;

TextMetrics::Font& TextMetrics::font(const FontStyle& fontStyle) {
    for (const auto& f : fonts_)
        if (f->fontStyle == fontStyle) return *f;
    fonts_.push_back(std::make_unique<Font>(fontStyle, &device_));
    return *fonts_.back();
}

double TextMetrics::lineHeight(const FontStyle& fontStyle) { return font(fontStyle).metrics.lineSpacing() * kMmPerDot; }

double TextMetrics::width(const FontStyle& fontStyle, const QString& text) { return font(fontStyle).advance(text) * kMmPerDot; }

int TextMetrics::fittingLength(const QFontMetricsF& m, const QString& text, double widthPx) const {
    int low = 0, high = int(text.size());
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (m.horizontalAdvance(text.left(middle)) <= widthPx)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

QString TextMetrics::cut(const FontStyle& fontStyle, const QString& text, double width) {
    Font& f = font(fontStyle);
    const double widthPx = width / kMmPerDot;
    if (f.advance(text) <= widthPx) return text;
    return text.left(fittingLength(f.metrics, text, widthPx));
}

std::vector<TextLine> TextMetrics::wrap(const FontStyle& fontStyle, const QString& text, double width) {
    std::vector<TextLine> lines;
    if (text.isEmpty()) return lines;
    Font& f = font(fontStyle);
    const QFontMetricsF& m = f.metrics;
    // A hair of tolerance: a word that fits exactly must not drop to the
    // next line over a rounding difference.
    const double widthPx = width / kMmPerDot + 0.01;
    const double space = f.advance(QStringLiteral(" "));

    QString normalized = text;
    normalized.remove(u'\r');
    for (const QString& paragraph : normalized.split(u'\n')) {
        QString line;
        double lineWidth = 0;
        for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            double wordWidth = f.advance(word);
            if (!line.isEmpty()) {
                if (lineWidth + space + wordWidth <= widthPx) {
                    line += u' ' + word;
                    lineWidth += space + wordWidth;
                    continue;
                }
                lines.push_back({line, false});
                line.clear();
            }
            while (wordWidth > widthPx && word.size() > 1) {
                const int n = breakInside(word, std::max(1, fittingLength(m, word, widthPx)));
                lines.push_back({word.left(n), false});
                word = word.mid(n);
                wordWidth = m.horizontalAdvance(word);
            }
            line = word;
            lineWidth = wordWidth;
        }
        lines.push_back({line, true});
    }
    return lines;
}

}  // namespace report
