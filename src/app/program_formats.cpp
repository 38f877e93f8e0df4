#include "app/program_formats.h"

#include <stdexcept>

QLocale programLocale() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

void applyProgramFormats() { QLocale::setDefault(programLocale()); }

int expandTwoDigitYear(int yy, int currentYear) {
    if (yy < 0 || yy > 99) throw std::invalid_argument("a two-digit year must be 0..99");
    const int windowStart = currentYear - 50;
    const int century = windowStart - ((windowStart % 100) + 100) % 100;
    const int year = century + yy;
    return year < windowStart ? year + 100 : year;
}
