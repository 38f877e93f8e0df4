#pragma once

#include <QString>

// The PIS/PASEP/NIT of a worker or professional: 11 digits, the last one a
// check digit over the first ten with the weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2
// (11 minus the remainder of the sum by 11; 10 and 11 give 0).
enum class NitCheck { Valid, Empty, NotElevenDigits, WrongCheckDigit };

// Dots, hyphens, slashes and blanks are how people write it, not part of it.
NitCheck checkNit(const QString& text);
