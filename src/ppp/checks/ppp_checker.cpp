/*
 * Runs the PPP checks and sums them up: checkPpps reads each selected record through the
 * transaction and pairs checkPpp's findings with the PPP's code and name. totals counts PPPs,
 * errors and warnings across all results, and totalsText puts those counts into one Portuguese
 * sentence.
 */
#include "ppp/checks/ppp_checker.h"

#include "ppp/checks/ppp_check_rules.h"

PppCheckResult checkRecord(const PppRecord& ppp, PppFormModel model) {
    return {ppp.master.codigo, ppp.master.nome, checkPpp(ppp, model)};
}

std::vector<PppCheckResult> checkPpps(fb::Transaction& transaction, const PppSelection& selection, PppFormModel model) {
    std::vector<PppCheckResult> results;
    for (const PppRecord& ppp : readPppRecords(transaction, selection)) results.push_back(checkRecord(ppp, model));
    return results;
}

PppCheckTotals totals(const std::vector<PppCheckResult>& results) {
    PppCheckTotals t;
    for (const PppCheckResult& r : results) {
        ++t.ppps;
        t.erros += r.count(FindingLevel::Erro);
        t.avisos += r.count(FindingLevel::Aviso);
    }
    return t;
}

namespace {

// The singular is used only for exactly one, so zero reads "0 erros".
QString counted(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

}  // namespace

QString totalsText(const PppCheckTotals& t) {
    return QStringLiteral("%1: %2, %3.")
        .arg(counted(t.ppps, "PPP verificado", "PPPs verificados"), counted(t.erros, "erro", "erros"),
             counted(t.avisos, "aviso", "avisos"));
}
