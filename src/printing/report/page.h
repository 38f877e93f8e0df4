#pragma once

#include "printing/report/font_style.h"

#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

// The laid-out pages: what a report comes to once its bands have been
// measured, wrapped and paginated. Every output (preview, printer, PDF and
// the file exports) walks these pages and nothing else, so they all show the
// same lines in the same places. Everything is in millimetres from the
// paper's top-left corner.
namespace report {

// Sides of a rectangle that carry a rule, combined with |.
enum Side : unsigned { NoSides = 0, LeftSide = 1, TopSide = 2, RightSide = 4, BottomSide = 8, AllSides = 15 };
using Borders = unsigned;

enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };

// The weight of every rule on a page.
inline constexpr double kRuleWidthMm = 0.2;

// One line of text as it was broken. A justified line is spread over the
// width unless it ends its paragraph.
struct TextLine {
    QString text;
    bool paragraphEnd = true;
};

struct PageItem {
    enum class Kind { Box, Text, Image };

    Kind kind = Kind::Box;
    QRectF rect;
    Borders borders = NoSides;  // rules drawn on these sides of rect

    // Text: the lines top-down, inside rect less padding, one lineHeight apart.
    std::vector<TextLine> lines;
    FontStyle font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    double lineHeight = 0;
    QMarginsF padding;

    // Image: stretched over rect.
    QImage image;

    // The text with its lines joined by line breaks.
    QString text() const;
    // Where the text's first line starts, after padding and vertical alignment.
    double textTop() const;
};

struct Page {
    int number = 0;  // from 1
    QSizeF paperSize;
    std::vector<PageItem> items;  // in drawing order
};

}  // namespace report
