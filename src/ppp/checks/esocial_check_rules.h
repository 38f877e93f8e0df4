#pragma once

#include "ppp/checks/ppp_check_record.h"
#include "ppp/checks/ppp_finding.h"

#include <vector>

// What would keep this PPP's data from making good eSocial SST events
// (S-2240 for the exposures, S-2220 for the exams). They apply only to a PPP
// the events are due for: the company has said from when
// (EMPRESA.DT_INICIO_SST) and the worker was not dismissed before that date;
// only periods in force on or after it and exams on or after it are looked
// at, the earlier history staying on the paper PPP.
//
// "Erro" where the event could not be generated at all (a value the event
// cannot go without), "Aviso" where it could be but would be refused or is
// likely wrong. Each finding names the event and the item.
std::vector<PppFinding> checkEsocial(const PppRecord& ppp);

// Whether the events are due for this PPP at all (see above).
bool esocialEventsDue(const PppMasterItems& master);
