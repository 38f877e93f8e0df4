#pragma once

#include "ppp/checks/ppp_check_record.h"
#include "ppp/checks/ppp_finding.h"

#include <vector>

// Everything that would make this PPP wrong once issued, in the order of the
// form's items.
std::vector<PppFinding> checkPpp(const PppRecord& ppp);
