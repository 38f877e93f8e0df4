/*
 * Runs the payroll import from the command line, in one of two modes chosen by --atualizar. The
 * plain import reads which steps to run and starts them on the opened company. It runs them to the
 * end, then prints each step's report and entries on standard output, with the --apagar-ppps hint
 * and the final error on standard error. The --atualizar mode reads the payroll's proposals and
 * prints them grouped by kind. Unless --simular is given, it applies them all and prints each
 * result. In both modes every option is read before the company is opened.
 */
#include "cli/importar_subcommand.h"

#include "cli/cli_context.h"
#include "data/date_entry.h"
#include "data/fb/interruption.h"
#include "data/prompts.h"
#include "payroll/import/payroll_import.h"
#include "payroll/import/payroll_sync.h"

namespace cli {

namespace {

// Puts four spaces per depth before the first line and after every line break, so multi-line text
// stays under its heading. Depth 2 gives eight spaces, used for a proposal's caution and its value
// changes.
QString indented(const QString& text, int depth = 1) {
    const QString indent(4 * depth, u' ');
    return indent + displayText(text).replace(u'\n', u'\n' + indent);
}

// The proposals grouped as the window shows them, each with its values;
// then what was kept from the PPPs and the records refused.
void printProposals(const payroll::PayrollSync& sync, QTextStream& out, QTextStream& err) {
    // Counts the proposals printed across all kinds; if it stays zero, every kind was empty and
    // the single "nothing to update" line is printed instead.
    int listed = 0;
    // Kinds follow the order of kProposalKinds. For each kind the whole proposal list is scanned
    // again, so each proposal is printed only under its own kind's heading.
    for (const payroll::ProposalKind kind : payroll::kProposalKinds) {
        const int count = sync.count(kind);
        if (count == 0) continue;
        listed += count;
        out << payroll::kindTitle(kind) << QStringLiteral(" (%1)").arg(count) << Qt::endl;
        for (const payroll::Proposal& p : sync.proposals()) {
            if (p.kind != kind) continue;
            // A proposal that is applicable but not ticked is flagged as left for the "Atualizar
            // da Folha" window; a nonempty notApplied text follows the title after a colon.
            out << indented(p.title()) << (p.notApplied.isEmpty() ? QString() : QStringLiteral(": ") + p.notApplied)
                << (p.applicable() && !p.ticked ? QStringLiteral(" (não marcada: fica para a janela \"Atualizar da Folha\")") : QString())
                << Qt::endl;
            if (!p.caution.isEmpty()) out << indented(QStringLiteral("Atenção: ") + p.caution, 2) << Qt::endl;
            for (const payroll::ValueChange& c : p.changes) {
                // A cleared value that has a column shows as "(em branco)" rather than nothing.
                // With no previous value the line reads "label: after"; otherwise it reads "label:
                // before -> after".
                const QString after = c.after.isEmpty() && !c.column.isEmpty() ? QStringLiteral("(em branco)") : c.after;
                const QString change = c.before.isEmpty() ? c.label + QStringLiteral(": ") + after
                                                          : c.label + QStringLiteral(": ") + c.before +
                                                                QStringLiteral(" -> ") + after;
                out << indented(change, 2) << Qt::endl;
            }
        }
    }
    if (listed == 0) out << QStringLiteral("Nada a atualizar: a folha e os PPPs conferem.") << Qt::endl;
    for (const QString& notice : sync.notices()) out << QStringLiteral("Aviso: ") << displayText(notice) << Qt::endl;
    // Refused payroll records go to standard error, each under its own heading line and indented
    // one level.
    for (const QString& problem : sync.problems())
        err << QStringLiteral("Registro da folha recusado:") << Qt::endl << indented(problem) << Qt::endl;
}

// The --atualizar mode. It returns 1 when the prompts refuse the read, when any payroll record was
// refused, or when any applied result failed; otherwise it returns 0, a simulation included.
int runAtualizar(CliContext& context, const QString& firma) {
    CliArguments& arguments = context.arguments();
    payroll::SyncOptions options;
    options.incluirDemitidos = arguments.flag(QStringLiteral("--incluir-demitidos"));
    const QString mudanca = arguments.value(QStringLiteral("--data-mudanca"));
    const bool simular = arguments.flag(QStringLiteral("--simular"));
    arguments.finish();
    // A null value means --data-mudanca was not given, so options.dataMudanca keeps its default.
    // Anything that readDateEntry does not call Valid is a usage error.
    if (!mudanca.isNull()) {
        const DateEntry entry = readDateEntry(mudanca);
        if (entry.kind != DateEntry::Valid)
            throw UsageError(QStringLiteral("Data da mudança inválida (dd/mm/aaaa): %1").arg(mudanca).toStdString());
        options.dataMudanca = entry.date;
    }

    TfrmDM& dm = context.openCompany(firma);
    payroll::PayrollSync sync(dm, context.prompts());
    // Nothing is read or printed when canRead() is false; status 1 is returned at once.
    if (!sync.canRead()) return 1;  // the prompts have said why
    sync.read(options);
    printProposals(sync, context.out(), context.err());
    // A refused record is work left undone, as a failed employee is.
    const bool refused = !sync.problems().isEmpty();
    // A simulation prints the proposals and returns before applyAll(), so nothing is written. Its
    // status still reports refused records.
    if (simular) {
        context.out() << QStringLiteral("Simulação: nada foi gravado.") << Qt::endl;
        return refused ? 1 : 0;
    }
    try {
        sync.applyAll();
    } catch (const fb::Interrupted&) {
        // The slice being written goes with the transaction: only what was
        // committed before stays, and the proposals are not failures.
        context.err() << (sync.unitsCommitted() == 0
                              ? QStringLiteral("Atualização da folha: interrompido, nada aplicado.")
                              : QStringLiteral("Atualização da folha: interrompido; %1 antes da interrupção, o "
                                               "restante não foi aplicado.")
                                    .arg(payroll::counted(sync.unitsCommitted(), "aplicado", "aplicados")))
                      << Qt::endl;
        // Rethrown after the partial count is written, so runCli ends the run with its
        // interruption text and status.
        throw;
    }
    // Each result goes to standard output when ok() and to standard error otherwise; the summary
    // line always goes to standard output.
    for (const payroll::SyncResult& result : sync.results())
        (result.ok() ? context.out() : context.err()) << displayText(result.text) << Qt::endl;
    context.out() << sync.resultSummary() << Qt::endl;
    return sync.failures() == 0 && !refused ? 0 : 1;
}

}  // namespace

// The plain import. Any value of --atualizar is handled first, so the step flags are not read in
// that mode.
int runImportar(CliContext& context) {
    CliArguments& arguments = context.arguments();
    const QString firma = arguments.required(QStringLiteral("--firma"));
    if (arguments.flag(QStringLiteral("--atualizar"))) return runAtualizar(context, firma);
    payroll::ImportChoice choice;
    choice.setor = arguments.flag(QStringLiteral("--setor"));
    choice.funcao = arguments.flag(QStringLiteral("--funcao"));
    choice.funcionario = arguments.flag(QStringLiteral("--funcionario"));
    choice.apagarPpps = arguments.flag(QStringLiteral("--apagar-ppps"));
    choice.incluirDemitidos = arguments.flag(QStringLiteral("--incluir-demitidos"));
    arguments.finish();

    TfrmDM& dm = context.openCompany(firma);
    payroll::PayrollImport import(dm, context.prompts());
    import.start(choice);
    import.runToEnd();

    // Every step run to its end with every record written: the statuses of
    // --atualizar.
    bool allRan = true;
    // allRan stays true only while every report is Completed with zero failed records. A Declined
    // step makes the status 1 and prints how to confirm with --apagar-ppps.
    for (const payroll::StepReport& report : import.reports()) {
        context.out() << displayText(payroll::summaryText(report)) << Qt::endl;
        for (const payroll::ImportEntry& entry : report.entries) context.out() << indented(entry.text) << Qt::endl;
        allRan = allRan && report.outcome == payroll::StepOutcome::Completed && report.failed == 0;
        if (report.outcome == payroll::StepOutcome::Declined)
            context.err() << QStringLiteral("A importação de funcionários apaga os PPPs cadastrados; use --apagar-ppps "
                                            "para confirmar.")
                          << Qt::endl;
    }
    // When the import ended in an error, the text printed is the one in the last report.
    if (import.error())
        context.err() << displayText(import.reports().back().error) << Qt::endl;
    return allRan ? 0 : 1;
}

}  // namespace cli
