/*
 * Derives a text item's joined text and the top of its first line, which both splitBand and the
 * HTML output use to place lines.
 */
#include "printing/report/page.h"

namespace report {

QString PageItem::text() const {
    QString joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += u'\n';
        joined += lines[i].text;
    }
    return joined;
}

double PageItem::textTop() const {
    const double top = rect.top() + padding.top();
    const double room = rect.height() - padding.top() - padding.bottom();
    const double used = lineHeight * double(lines.size());
    switch (valign) {
    case VAlign::Top: return top;
    // For example, top 6, room 20 and 3 lines of 4 give 6 + 4 = 10. Text taller than the room
    // starts above top.
    case VAlign::Center: return top + (room - used) / 2;
    case VAlign::Bottom: return top + room - used;
    }
    return top;
}

}  // namespace report
