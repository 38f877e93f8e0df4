#pragma once

#include "ppp/checks/ppp_check_record.h"
#include "ppp/checks/ppp_finding.h"
#include "ppp/ppp_form_model.h"

#include <vector>

// What the filling instructions of the form ask and the other rules leave
// out, on either model: the CNAE (3); a worker at least 14 years old at the
// admission (7); CATs, exams (on the previous model, the only one that
// prints them) and periods within the contract, from the admission to the
// dismissal; a CAT number that is not one digit repeated (12.2); 15.4 and
// 15.5 filled, with a value or "NA"; a CA that is a number (15.8); no
// exposure written twice (15).
std::vector<PppFinding> checkFillingInstructions(const PppRecord& ppp, PppFormModel model);
