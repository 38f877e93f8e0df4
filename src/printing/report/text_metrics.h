#pragma once

#include "printing/report/font_style.h"
#include "printing/report/page.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class QFontMetricsF;

namespace report {

// Measures text in millimetres on a fixed fine resolution, never on the
// screen or the printer, so the layout is the same for every output.
class TextMetrics {
public:
    TextMetrics();
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    double lineHeight(const FontStyle& font);
    double width(const FontStyle& font, const QString& text);

    // The longest start of `text` that fits in `width`: a one-line field
    // shows what fits in its cell.
    QString cut(const FontStyle& font, const QString& text, double width);

    // `text` broken into lines no wider than `width`: at blanks, and inside a
    // word only when the word alone is wider. A line break in the text ends a
    // paragraph. An empty text has no lines.
    std::vector<TextLine> wrap(const FontStyle& font, const QString& text, double width);

private:
    struct Font;

    Font& font(const FontStyle& fontStyle);
    int fittingLength(const QFontMetricsF& m, const QString& text, double widthPx) const;

    QImage device_;
    std::vector<std::unique_ptr<Font>> fonts_;
};

}  // namespace report
