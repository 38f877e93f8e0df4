#pragma once

#include "printing/report/page.h"
#include "printing/report/report.h"

#include <QDate>
#include <utility>
#include <vector>

namespace report {

class TextMetrics;

// An item of a band laid out, and whether it shows the page number or the
// page count (known only once the band has its page, or its pages are
// counted).
struct PlacedItem {
    enum class PageInfo { None, Number, NumberOfCount };

    PageItem item;
    PageInfo pageInfo = PageInfo::None;
    QString caption;  // Number: written before it; NumberOfCount: the pattern
};

// A band measured and laid out for one row: its height and its items, with
// rectangles relative to the band's top-left corner.
struct ArrangedBand {
    double height = 0;
    std::vector<PlacedItem> items;
    bool keepWithNext = false;
    bool splits = false;
};

// Runs the band's before-print events for `row`, then measures and places
// its visible controls within `width`. A band hidden by its event comes back
// with no height and no items.
ArrangedBand arrangeBand(Band& band, const RowView& row, double width, TextMetrics& metrics, const QDate& printDate);

// A band too tall for the room left, split so that the first part is at
// most `height` tall and no line of text is cut: the rest goes on the next
// page. Cells that cross the cut are closed at the bottom of the first part
// and open again at the top of the rest. The first part is empty when not
// even one line fits.
std::pair<ArrangedBand, ArrangedBand> splitBand(const ArrangedBand& band, double height);

}  // namespace report
