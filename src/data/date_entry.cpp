/*
 * Reads typed dates of the form dd/mm/yy or dd/mm/yyyy into a QDate, placing a two-digit year in a
 * hundred-year window around the current year. Text without any digit counts as an empty entry,
 * and other malformed or impossible dates count as Invalid.
 */
#include "data/date_entry.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

// The window runs from currentYear - 50 to currentYear + 49. With currentYear 2030, the window
// starts at 1980 in century 1900: 85 gives 1985, and 79 gives 1979, which is before the start and
// so becomes 2079. The double modulo keeps the century right for a negative start.
int expandTwoDigitYear(int yy, int currentYear) {
    if (yy < 0 || yy > 99) throw std::invalid_argument("a two-digit year must be 0..99");
    const int windowStart = currentYear - 50;
    const int century = windowStart - ((windowStart % 100) + 100) % 100;
    const int year = century + yy;
    return year < windowStart ? year + 100 : year;
}

namespace {

bool allDigits(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

// Blanks around each part are trimmed, but day and month need exactly two digits and the year two
// or four. So "5/03/2024" is Invalid, and an impossible day such as 31/02 is refused by QDate.
// Text such as "  /  /  " has no digit and counts as empty.
DateEntry readDateEntry(const QString& text, int currentYear) {
    if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) return {};
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3) return {DateEntry::Invalid, {}};
    const QString day = parts[0].trimmed(), month = parts[1].trimmed(), year = parts[2].trimmed();
    if (day.size() != 2 || month.size() != 2 || (year.size() != 2 && year.size() != 4) || !allDigits(day) ||
        !allDigits(month) || !allDigits(year))
        return {DateEntry::Invalid, {}};
    const int y = year.size() == 2 ? expandTwoDigitYear(year.toInt(), currentYear) : year.toInt();
    const QDate date(y, month.toInt(), day.toInt());
    if (!date.isValid()) return {DateEntry::Invalid, {}};
    return {DateEntry::Valid, date};
}
