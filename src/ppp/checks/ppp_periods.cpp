/*
 * Compares the form's periods as whole days: each usable period becomes a span of Julian day
 * numbers, and an open end becomes the largest qint64, so overlap and coverage are plain integer
 * comparisons. coverage sorts and merges the spans before testing the target, and dateText formats
 * dates for the findings' sentences.
 */
#include "ppp/checks/ppp_periods.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// Days as numbers; an open period ends at the largest one.
struct Span {
    qint64 from;
    qint64 to;
};

constexpr qint64 kOpenEnd = std::numeric_limits<qint64>::max();

bool usable(const PeriodRow& p) { return p.inicio.isValid() && !endsBeforeStart(p); }

Span spanOf(const PeriodRow& p) { return {p.inicio.toJulianDay(), p.fim.isValid() ? p.fim.toJulianDay() : kOpenEnd}; }

}  // namespace

QString dateText(const QDate& date) {
    // QDate::toString reads its format anew at every call; a check of a
    // whole company writes tens of thousands of dates.
    if (!date.isValid()) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day(), date.month(), date.year());
    return QString::fromLatin1(text);
}

QString periodText(const PeriodRow& p) {
    if (!p.fim.isValid()) return QStringLiteral("de %1 em diante").arg(dateText(p.inicio));
    return QStringLiteral("de %1 a %2").arg(dateText(p.inicio), dateText(p.fim));
}

bool endsBeforeStart(const PeriodRow& p) { return p.inicio.isValid() && p.fim.isValid() && p.fim < p.inicio; }

bool overlap(const PeriodRow& a, const PeriodRow& b) {
    if (!usable(a) || !usable(b)) return false;
    const Span x = spanOf(a), y = spanOf(b);
    return x.from <= y.to && y.from <= x.to;
}

Coverage coverage(const PeriodRow& period, const std::vector<PeriodRow>& within) {
    std::vector<Span> spans;
    for (const PeriodRow& p : within)
        if (usable(p)) spans.push_back(spanOf(p));
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    std::vector<Span> merged;
    for (const Span& s : spans) {
        // An open merged span already reaches the end, and testing it first keeps `to + 1` from
        // overflowing. Spans one day apart join because both days are included: 1..10 and 11..20
        // merge into 1..20.
        if (!merged.empty() && (merged.back().to == kOpenEnd || s.from <= merged.back().to + 1))
            merged.back().to = std::max(merged.back().to, s.to);
        else
            merged.push_back(s);
    }
    const Span target = spanOf(period);
    bool touches = false;
    for (const Span& m : merged) {
        // Inside needs one merged span that holds the whole target. Example: with 01/01–31/01 and
        // 01/02 onward in `within`, the target 15/01–10/02 is Inside because the two spans merged.
        if (m.from <= target.from && target.to <= m.to) return Coverage::Inside;
        touches = touches || (m.from <= target.to && target.from <= m.to);
    }
    return touches ? Coverage::Partly : Coverage::Outside;
}
