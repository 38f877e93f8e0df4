/*
 * Strips the dots, hyphens, slashes and blanks people type, then sorts what is left into blank,
 * not eleven decimal digits, or eleven digits whose last one does or does not match the weighted
 * sum.
 */
#include "controls/nit.h"

#include <array>

NitCheck checkNit(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c != u'.' && c != u'-' && c != u'/' && c != u' ') digits += c;
    if (digits.isEmpty()) return NitCheck::Empty;
    if (digits.size() != 11) return NitCheck::NotElevenDigits;
    for (QChar c : digits)
        if (c < u'0' || c > u'9') return NitCheck::NotElevenDigits;

    constexpr std::array kWeights{3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (size_t i = 0; i < kWeights.size(); ++i) sum += (digits[qsizetype(i)].unicode() - u'0') * kWeights[i];
    const int expected = 11 - sum % 11;
    // With ten leading zeros the sum is 0, so expected is 11 and the check digit is 0.
    const int checkDigit = expected >= 10 ? 0 : expected;
    return digits[10].unicode() - u'0' == checkDigit ? NitCheck::Valid : NitCheck::WrongCheckDigit;
}
