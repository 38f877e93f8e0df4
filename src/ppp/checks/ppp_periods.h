#pragma once

#include "ppp/checks/ppp_check_record.h"

#include <QString>
#include <vector>

// Periods as the form writes them: both days included, an open period runs
// on without end.

// "de 01/02/2000 a 31/12/2001", or "de 01/02/2000 em diante" when open.
QString periodText(const PeriodRow& period);
QString dateText(const QDate& date);

// The end date is before the start date.
bool endsBeforeStart(const PeriodRow& period);

// Two periods with a start date, neither ending before its start, that share
// at least one day. Adjacent periods (one ends the day before the other
// starts) do not overlap.
bool overlap(const PeriodRow& a, const PeriodRow& b);

// How much of `period` the union of `within` covers; periods without a start
// date, or ending before their start, cover nothing. Periods that follow one
// another without a gap cover as one.
enum class Coverage { Inside, Partly, Outside };
Coverage coverage(const PeriodRow& period, const std::vector<PeriodRow>& within);
