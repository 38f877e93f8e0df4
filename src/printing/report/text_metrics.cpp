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

TextMetrics::~TextMetrics() = default;

const QFontMetricsF& TextMetrics::metrics(const FontSpec& font) {
    for (const auto& [spec, m] : cache_)
        if (spec == font) return *m;
    cache_.emplace_back(font, std::make_unique<QFontMetricsF>(qtFont(font), &device_));
    return *cache_.back().second;
}

double TextMetrics::lineHeight(const FontSpec& font) { return metrics(font).lineSpacing() * kMmPerDot; }

double TextMetrics::width(const FontSpec& font, const QString& text) {
    return metrics(font).horizontalAdvance(text) * kMmPerDot;
}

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

QString TextMetrics::cut(const FontSpec& font, const QString& text, double width) {
    const QFontMetricsF& m = metrics(font);
    const double widthPx = width / kMmPerDot;
    if (m.horizontalAdvance(text) <= widthPx) return text;
    return text.left(fittingLength(m, text, widthPx));
}

std::vector<TextLine> TextMetrics::wrap(const FontSpec& font, const QString& text, double width) {
    std::vector<TextLine> lines;
    if (text.isEmpty()) return lines;
    const QFontMetricsF& m = metrics(font);
    // A hair of tolerance: a word that fits exactly must not drop to the
    // next line over a rounding difference.
    const double widthPx = width / kMmPerDot + 0.01;
    const double space = m.horizontalAdvance(u' ');

    QString normalized = text;
    normalized.remove(u'\r');
    for (const QString& paragraph : normalized.split(u'\n')) {
        QString line;
        double lineWidth = 0;
        for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            double wordWidth = m.horizontalAdvance(word);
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
