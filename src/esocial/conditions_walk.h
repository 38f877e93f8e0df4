#pragma once

#include "esocial/sst_record.h"

#include <QDate>
#include <vector>

namespace esocial {

// The working conditions of one stretch of days: the placement (item 13)
// open on those days and the exposures (item 15) open on them.
struct WorkingConditions {
    QDate inicio;         // the first day of these conditions
    QDate dtIniCondicao;  // the later of `inicio` and the start of the SST events
    const SstPlacement* placement = nullptr;
    std::vector<const SstExposure*> exposures;  // by start date, then code
};

// The S-2240 walk: the conditions on a day are the placement open that day
// (the one begun last, when periods overlap) and the exposures open that day.
// The walk visits the days where a period begins or ends, and wherever the
// conditions differ from the previous day's (what an event would say, not
// which rows say it: a period closed and an identical one opened the next
// day change nothing) a new stretch begins. Days without a placement have
// no conditions. Returned: the stretches in force on or after `inicioSst`,
// each with its dtIniCondicao. Rows without a start date, and periods that
// end before they start, are passed over.
std::vector<WorkingConditions> walkConditions(const SstRecord& ppp, const QDate& inicioSst);

}  // namespace esocial
