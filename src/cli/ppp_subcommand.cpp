/*
 * Prints PPP forms into a PDF from the command line. runPpp checks the part, the model, the
 * emission date and the PDF file, then calls finish(). It then requires exactly one of --codigo
 * and --setor and builds a PppPrintRequest. The request goes to PppPrintDriver with held messages,
 * and the result's counts form the summary passed to finishRun.
 */
#include "cli/ppp_subcommand.h"

#include "cli/cli_context.h"
#include "cli/held_messages.h"
#include "cli/ppp_selection_option.h"
#include "cli/report_file.h"
#include "printing/ppp_form/ppp_print_driver.h"
#include "printing/ppp_form/ppp_variant.h"

#include <QDate>

namespace cli {

namespace {

// An absent --parte gives a null QChar. Otherwise it must be a single letter A, E or M in either
// case, returned upper-cased, so "e" gives 'E'.
QChar partOf(const QString& parte) {
    if (parte.isEmpty()) return {};
    if (parte.size() == 1 && QStringLiteral("AEM").contains(parte.at(0).toUpper())) return parte.at(0).toUpper();
    throw UsageError(QStringLiteral("A parte deve ser A, E ou M: %1").arg(parte).toStdString());
}

// Defaults to today's date as dd/MM/yyyy. A given date must parse with exactly that format, so one
// without leading zeros or with another separator is refused; a valid one is returned as typed.
QString emissionOf(const QString& emissao) {
    if (emissao.isEmpty()) return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (!QDate::fromString(emissao, QStringLiteral("dd/MM/yyyy")).isValid())
        throw UsageError(QStringLiteral("Data de emissão inválida (dd/mm/aaaa): %1").arg(emissao).toStdString());
    return emissao;
}

}  // namespace

int runPpp(CliContext& context) {
    CliArguments& arguments = context.arguments();
    const QString firma = arguments.required(QStringLiteral("--firma"));
    const QString codigo = arguments.value(QStringLiteral("--codigo"));
    const QStringList setores = arguments.values(QStringLiteral("--setor"), 2);
    const QChar part = partOf(arguments.value(QStringLiteral("--parte")));
    const PppFormModel model = formModelFrom(arguments);
    // The part is checked against the model before the output file, so a wrong combination fails
    // without touching the file.
    if (!PppVariant::partOfModel(part, model))
        throw UsageError("A parte M (Médico do Trabalho) só existe no modelo anterior: use --modelo anterior.");
    const QString emissao = emissionOf(arguments.value(QStringLiteral("--emissao")));
    const ReportFile pdf = reportFile(arguments, {QStringLiteral("pdf")});
    arguments.finish();
    // A blank --codigo counts as absent. Giving both options, or neither, is the same equality and
    // the same error.
    if (codigo.trimmed().isEmpty() == setores.isEmpty())
        throw UsageError("Informe --codigo ou --setor, e só um dos dois.");

    PppPrintRequest request;
    request.emissao = emissao;
    // For a sector range, the start sector is carried in request.codigo and the end in setorFinal,
    // with mode set to PorSetor.
    if (setores.isEmpty()) {
        request.codigo = codigo;
    } else {
        request.mode = PppPrintRequest::Mode::PorSetor;
        request.codigo = setores[0];
        request.setorFinal = setores[1];
    }

    HeldMessages messages(context.prompts());
    PppPrintDriver driver(context.openCompany(firma), messages, part, model);
    QString written = pdf.path;
    // The callback writes each form to the PDF target, sets `written` to the real path and returns
    // the page count.
    const PppPrintResult result = driver.run(request, true, [&](report::Report& form) -> std::optional<int> {
        return pdf.write(form, written);
    });
    return finishRun(context, messages, result.status == PppPrintResult::Status::Done,
                     QStringLiteral("%1 PPP(s) em %2 página(s): %3").arg(result.ppps).arg(result.pages).arg(written));
}

}  // namespace cli
