/*
 * Finalizes a selection of PPPs from the command line. The options are validated and finished
 * before the company is opened. Finalization then runs over the selection with the given issue
 * date and form model, and each outcome is printed and counted to decide the exit status.
 */
#include "cli/finalizar_subcommand.h"

#include "cli/cli_context.h"
#include "cli/ppp_selection_option.h"
#include "data/sDM.h"
#include "ppp/finalization/ppp_finalization.h"
#include "printing/ppp_form/ppp_print_driver.h"

#include <QDate>
#include <stdexcept>

namespace cli {

namespace {

using Kind = PppFinalization::Outcome::Kind;

// The models of the form a PPP can be issued in; the one in force unless told.
PppFormModel modelOf(const QString& modelo) {
    if (modelo.isEmpty()) return PppFormModel::Vigente2022;
    if (const std::optional<PppFormModel> model = formModelFromOption(modelo)) return *model;
    // An unknown model is a usage error that names both accepted option values.
    throw UsageError(QStringLiteral("Modelo desconhecido: %1 (use --modelo %2 ou %3)")
                         .arg(modelo, formModelOption(PppFormModel::Vigente2022), formModelOption(PppFormModel::Anterior))
                         .toStdString());
}

QString outcomeWord(Kind kind) {
    switch (kind) {
    case Kind::Finalizado: return QStringLiteral("finalizado");
    case Kind::JaFinalizado: return QStringLiteral("já finalizado");
    case Kind::Recusado: return QStringLiteral("recusado");
    }
    // Reached only for a value outside the three kinds; the line then has an empty outcome column.
    return {};
}

}  // namespace

int runFinalizar(CliContext& context) {
    CliArguments& arguments = context.arguments();
    const QString firma = arguments.required(QStringLiteral("--firma"));
    const PppSelection selection = pppSelectionFrom(arguments);
    const QString emissao = arguments.value(QStringLiteral("--emissao"));
    const PppFormModel modelo = modelOf(arguments.value(QStringLiteral("--modelo")));
    arguments.finish();
    // Finalizing cannot be undone by a release (the document stays issued):
    // a whole company is never finalized by a slip of the options.
    if (selection.kind == PppSelection::Kind::Todos)
        throw UsageError("Informe --codigo ou --setor: finalizar não aceita --todos.");
    // Checked only when given, so an empty date is passed on unchanged. "31/02/2026" is refused
    // because QDate rejects days that do not exist.
    if (!emissao.isEmpty() && !QDate::fromString(emissao, QStringLiteral("dd/MM/yyyy")).isValid())
        throw UsageError(QStringLiteral("Data de emissão inválida (dd/mm/aaaa): %1").arg(emissao).toStdString());

    TfrmDM& dm = context.openCompany(firma);
    PppFinalization finalization(dm, context.prompts(), pppFormIssuer(dm));
    const std::vector<PppFinalization::Outcome> outcomes = finalization.finalizaSelecao(selection, emissao, modelo);
    // An empty result means the selection matched no PPP, which is an error rather than a zero
    // count.
    if (outcomes.empty()) throw std::runtime_error("Nenhum PPP encontrado com o que foi informado.");

    QTextStream& out = context.out();
    int finalizados = 0, ja = 0, recusados = 0;
    for (const PppFinalization::Outcome& o : outcomes) {
        // The code is zero-padded to six digits, so 42 prints as "000042". The columns are code,
        // outcome, name and text, separated by tabs.
        out << QStringLiteral("%1").arg(o.codigo, 6, 10, QChar(u'0')) << '\t' << outcomeWord(o.kind) << '\t' << o.nome
            << '\t' << o.text << Qt::endl;
        (o.kind == Kind::Finalizado ? finalizados : o.kind == Kind::JaFinalizado ? ja : recusados) += 1;
    }
    out << QStringLiteral("%1 finalizado(s), %2 já finalizado(s), %3 recusado(s).").arg(finalizados).arg(ja).arg(recusados)
        << Qt::endl;
    return recusados > 0 ? 1 : 0;
}

}  // namespace cli
