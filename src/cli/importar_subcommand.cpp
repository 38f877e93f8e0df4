#include "cli/importar_subcommand.h"

#include "cli/cli_context.h"
#include "data/prompts.h"
#include "payroll/import/payroll_import.h"

namespace cli {

namespace {

QString indented(const QString& text) {
    return QStringLiteral("    ") + displayText(text).replace(u'\n', QStringLiteral("\n    "));
}

}  // namespace

int runImportar(CliContext& context) {
    CliArguments& arguments = context.arguments();
    const QString firma = arguments.required(QStringLiteral("--firma"));
    payroll::ImportChoice choice;
    choice.setor = arguments.flag(QStringLiteral("--setor"));
    choice.funcao = arguments.flag(QStringLiteral("--funcao"));
    choice.funcionario = arguments.flag(QStringLiteral("--funcionario"));
    choice.apagarPpps = arguments.flag(QStringLiteral("--apagar-ppps"));
    arguments.finish();

    TfrmDM& dm = context.openCompany(firma);
    payroll::PayrollImport import(dm, context.prompts());
    import.start(choice);
    import.runToEnd();

    bool allRan = true;
    for (const payroll::StepReport& report : import.reports()) {
        context.out() << displayText(payroll::summaryText(report)) << Qt::endl;
        for (const payroll::ImportEntry& entry : report.entries) context.out() << indented(entry.text) << Qt::endl;
        allRan = allRan && report.outcome == payroll::StepOutcome::Completed;
        if (report.outcome == payroll::StepOutcome::Declined)
            context.err() << QStringLiteral("A importação de funcionários apaga os PPPs cadastrados; use --apagar-ppps "
                                            "para confirmar.")
                          << Qt::endl;
    }
    if (import.error())
        context.err() << displayText(import.reports().back().error) << Qt::endl;
    return allRan ? 0 : 1;
}

}  // namespace cli
