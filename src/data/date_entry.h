#pragma once

#include <QDate>
#include <QString>

// The input mask of every date field, "99/99/9999": in Qt's mask syntax a
// digit that may stay blank is a "0".
inline const QString kDateInputMask = QStringLiteral("00/00/0000");

// A year typed with two digits, read into the hundred years that begin 50
// years before `currentYear` (in 2015: 1965 to 2064). `yy` is 0..99.
int expandTwoDigitYear(int yy, int currentYear);

// What a date field holds: nothing typed ("  /  /    "), a calendar date, or
// something that is no date (31/02/2024, a half-typed one).
struct DateEntry {
    enum Kind { Blank, Valid, Invalid } kind = Blank;
    QDate date;
};

// Reads "dd/mm/yyyy" or "dd/mm/yy" (the blanks of the mask after a two-digit
// year do not count); a two-digit year falls in the window of
// expandTwoDigitYear around `currentYear`.
DateEntry readDateEntry(const QString& text, int currentYear = QDate::currentDate().year());
