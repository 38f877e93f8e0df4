#pragma once

#include "printing/report/report.h"

namespace report {

// A value written through an edit mask: each "9" of the mask takes the next
// letter or digit of the value, everything else is written as it stands
// ("9999.999999-9/99" turns 1234567890123 into 1234.567890-1/23). Blanks fill
// the places a short value leaves open; an empty value stays empty.
DisplayFormat editMask(const QString& mask);

// A number with at least `digits` digits, zeros in front ("000000").
DisplayFormat zeroPadded(int digits);

// The text a field shows without a format of its own.
QString fieldText(const QVariant& value);

}  // namespace report
