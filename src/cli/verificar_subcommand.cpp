#include "cli/verificar_subcommand.h"

#include "cli/cli_context.h"
#include "data/sDM.h"
#include "ppp/checks/ppp_checker.h"

#include <stdexcept>

namespace cli {

namespace {

int number(const QString& text, const QString& what) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) throw UsageError(QStringLiteral("%1 deve ser um número: %2").arg(what, text).toStdString());
    return value;
}

PppSelection selectionFrom(CliArguments& arguments) {
    const QString codigo = arguments.value(QStringLiteral("--codigo"));
    const QStringList setores = arguments.values(QStringLiteral("--setor"), 2);
    const bool todos = arguments.flag(QStringLiteral("--todos"));
    if (int(!codigo.isEmpty()) + int(!setores.isEmpty()) + int(todos) != 1)
        throw UsageError("Informe uma das opções --codigo, --setor ou --todos.");
    if (!codigo.isEmpty()) return PppSelection::porCodigo(number(codigo, QStringLiteral("O código do PPP")));
    if (todos) return PppSelection::todos();
    return PppSelection::porSetores(number(setores[0], QStringLiteral("O setor inicial")),
                                    number(setores[1], QStringLiteral("O setor final")));
}

}  // namespace

int runVerificar(CliContext& context) {
    CliArguments& arguments = context.arguments();
    const QString firma = arguments.required(QStringLiteral("--firma"));
    const PppSelection selection = selectionFrom(arguments);
    arguments.finish();

    TfrmDM& dm = context.openCompany(firma);
    const std::vector<PppCheckResult> results = checkPpps(dm.IBTransaction1(), selection);
    if (results.empty() && selection.kind == PppSelection::Kind::Codigo)
        throw std::runtime_error("PPP não cadastrado");

    QTextStream& out = context.out();
    for (const PppCheckResult& ppp : results)
        for (const PppFinding& f : ppp.findings)
            out << ppp.codigo << '\t' << levelName(f.level) << '\t' << f.item << '\t' << f.text << Qt::endl;
    const PppCheckTotals counted = totals(results);
    out << totalsText(counted) << Qt::endl;
    return counted.erros > 0 ? 1 : 0;
}

}  // namespace cli
