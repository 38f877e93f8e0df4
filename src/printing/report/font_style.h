#pragma once

#include <QString>

namespace report {

// A font as a report describes it. The forms are designed in Arial; it is
// measured and drawn as Liberation Sans, whose letters have Arial's widths,
// so a page breaks its lines in the same places on every machine.
struct FontStyle {
    QString family = QStringLiteral("Arial");
    double pointSize = 9.75;
    bool bold = false;
    bool italic = false;

    bool operator==(const FontStyle&) const = default;
};

inline FontStyle arial(double pointSize, bool bold = false, bool italic = false) {
    return {QStringLiteral("Arial"), pointSize, bold, italic};
}

}  // namespace report
