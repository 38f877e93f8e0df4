/*
 * Turns the options that select PPPs, the form model and numeric values into typed values,
 * throwing a UsageError with a Portuguese message for anything it cannot accept.
 */
#include "cli/ppp_selection_option.h"

#include "cli/cli_arguments.h"

namespace cli {

int numberOption(const QString& text, const QString& what) {
    bool ok = false;
    // Text that toInt cannot convert to an int, empty text included, becomes a usage error naming
    // `what`.
    const int value = text.toInt(&ok);
    if (!ok) throw UsageError(QStringLiteral("%1 deve ser um número: %2").arg(what, text).toStdString());
    return value;
}

PppFormModel formModelFrom(CliArguments& arguments) {
    const QString modelo = arguments.value(QStringLiteral("--modelo"));
    // An absent or empty --modelo gives Vigente2022; any other text must be accepted by
    // formModelFromOption.
    if (modelo.isEmpty()) return PppFormModel::Vigente2022;
    if (const std::optional<PppFormModel> model = formModelFromOption(modelo)) return *model;
    throw UsageError(QStringLiteral("O modelo deve ser 2022 ou anterior: %1").arg(modelo).toStdString());
}

PppSelection pppSelectionFrom(CliArguments& arguments) {
    const QString codigo = arguments.value(QStringLiteral("--codigo"));
    const QStringList setores = arguments.values(QStringLiteral("--setor"), 2);
    const bool todos = arguments.flag(QStringLiteral("--todos"));
    // Each selection that is present counts as 1, and the sum must be exactly 1: none, or two or
    // more together, is a usage error.
    if (int(!codigo.isEmpty()) + int(!setores.isEmpty()) + int(todos) != 1)
        throw UsageError("Informe uma das opções --codigo, --setor ou --todos.");
    if (!codigo.isEmpty()) return PppSelection::porCodigo(numberOption(codigo, QStringLiteral("O código do PPP")));
    if (todos) return PppSelection::todos();
    return PppSelection::porSetores(numberOption(setores[0], QStringLiteral("O setor inicial")),
                                    numberOption(setores[1], QStringLiteral("O setor final")));
}

}  // namespace cli
