#pragma once

#include "ppp/checks/ppp_check_record.h"
#include "ppp/checks/ppp_finding.h"
#include "ppp/ppp_form_model.h"

#include <vector>

// Everything that would make this PPP wrong once issued on `model`, in the
// order of the form's items.
std::vector<PppFinding> checkPpp(const PppRecord& ppp, PppFormModel model);
