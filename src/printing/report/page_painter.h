#pragma once

#include "printing/report/font_style.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <memory>
#include <vector>

class QPainter;

namespace report {

struct Page;
struct PageItem;

// Draws laid-out pages with a painter whose device has `dotsPerMm` dots per
// millimetre and its origin at the paper's top-left corner. The same code
// draws on the preview, the printer and the PDF. Fonts follow the device's
// resolution, so point sizes come out right on each. Keep one for all the
// pages of an output: it keeps the fonts it has set up.
class PagePainter {
public:
    PagePainter(QPainter& painter, double dotsPerMm);
    ~PagePainter();

    void paint(const Page& page);

private:
    struct Font {
        FontStyle fontStyle;
        QFont font;
        QFontMetricsF metrics;
    };

    const Font& font(const FontStyle& fontStyle);
    void drawText(const PageItem& item);
    void drawJustified(const QString& text, double left, double width, double baseline, const QFontMetricsF& m);
    void addBorders(const PageItem& item);

    QPainter& p_;
    double k_;
    std::vector<std::unique_ptr<Font>> fonts_;
    const Font* current_ = nullptr;
    std::vector<QLineF> rules_;
};

// One page with a painter of its own.
void paintPage(QPainter& painter, const Page& page, double dotsPerMm);

}  // namespace report
