/*
 * Runs the verificar subcommand: it reads every option, then opens the company, checks the
 * selected PPPs for the chosen form model and prints each finding and the totals. All options are
 * read before finish() and before the company is opened.
 */
#include "cli/verificar_subcommand.h"

#include "cli/cli_context.h"
#include "cli/ppp_selection_option.h"
#include "data/sDM.h"
#include "ppp/checks/ppp_checker.h"

#include <stdexcept>

namespace cli {

int runVerificar(CliContext& context) {
    CliArguments& arguments = context.arguments();
    const QString firma = arguments.required(QStringLiteral("--firma"));
    const PppSelection selection = pppSelectionFrom(arguments);
    const PppFormModel model = formModelFrom(arguments);
    arguments.finish();

    TfrmDM& dm = context.openCompany(firma);
    const std::vector<PppCheckResult> results = checkPpps(dm.IBTransaction1(), selection, model);
    // Selecting one code that matches no PPP is an error; for the other selections an empty result
    // is not an error.
    if (results.empty() && selection.kind == PppSelection::Kind::Codigo)
        throw std::runtime_error("PPP não cadastrado");

    QTextStream& out = context.out();
    for (const PppCheckResult& ppp : results)
        for (const PppFinding& f : ppp.findings)
            out << ppp.codigo << '\t' << levelName(f.level) << '\t' << f.item << '\t' << f.text << Qt::endl;
    const PppCheckTotals counted = totals(results);
    out << totalsText(counted) << Qt::endl;
    // Only a count of erros above zero gives status 1; any other findings leave it at 0.
    return counted.erros > 0 ? 1 : 0;
}

}  // namespace cli
