#pragma once

#include "ppp/checks/ppp_check_reader.h"
#include "ppp/checks/ppp_finding.h"
#include "ppp/ppp_form_model.h"

#include <vector>

// "Verificar PPP": what would make each selected PPP wrong once issued on
// the model of the form that will be printed. Used alike by the PPP editor,
// the print dialog and `vxppp-cli verificar`.

PppCheckResult checkRecord(const PppRecord& ppp, PppFormModel model);

// One result per selected PPP, in order of code, findings or not.
std::vector<PppCheckResult> checkPpps(fb::Transaction& transaction, const PppSelection& selection, PppFormModel model);

struct PppCheckTotals {
    int ppps = 0;
    int erros = 0;
    int avisos = 0;
};
PppCheckTotals totals(const std::vector<PppCheckResult>& results);

// "3 PPPs verificados: 2 erros, 1 aviso."
QString totalsText(const PppCheckTotals& totals);
