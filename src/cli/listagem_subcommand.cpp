/*
 * Turns the "listagem" command line into one of four listings and writes it to a report file. The
 * first word selects an entry of kKinds, whose function reads that listing's options into its
 * options struct. An option that is left out keeps the struct's start value. Word-valued options
 * go through choice() and two-value ranges through range(). The output file is read and checked
 * before finish(), and only then is the company opened. Messages are held during the run and
 * released by finishRun, to standard output or standard error depending on whether the listing was
 * Done.
 */
#include "cli/listagem_subcommand.h"

#include "cli/cli_context.h"
#include "cli/held_messages.h"
#include "cli/report_file.h"
#include "printing/listings/func_listing.h"
#include "printing/listings/funcao_listing.h"
#include "printing/listings/overdue_exams.h"
#include "printing/listings/setor_listing.h"

#include <QDate>
#include <memory>
#include <utility>
#include <vector>

namespace cli {

namespace {

// Pairs each accepted word with its value; the words appear in this order in the usage error.
template <class Value>
using Words = std::vector<std::pair<const char*, Value>>;

// The value of a word option ("--ordem alfabetica"); `start` when it is left out.
template <class Value>
Value choice(CliArguments& arguments, const QString& option, const Words<Value>& words, Value start) {
    // A null value means the option was absent, so `start` is returned. Matching ignores case, so
    // "--ordem ALFABETICA" gives Alfabetica. An unknown word throws with every accepted word
    // listed, as in "A opção --ordem aceita codigo, alfabetica: x".
    const QString given = arguments.value(option);
    if (given.isNull()) return start;
    QStringList accepted;
    for (const auto& [word, value] : words) {
        if (given.compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0) return value;
        accepted << QLatin1StringView(word);
    }
    throw UsageError(
        QStringLiteral("A opção %1 aceita %2: %3").arg(option, accepted.join(QStringLiteral(", ")), given).toStdString());
}

ListingOrder ordem(CliArguments& arguments, ListingOrder start) {
    return choice<ListingOrder>(arguments, QStringLiteral("--ordem"),
                                {{"codigo", ListingOrder::Codigo}, {"alfabetica", ListingOrder::Alfabetica}}, start);
}

ListingType tipo(CliArguments& arguments, ListingType start) {
    return choice<ListingType>(arguments, QStringLiteral("--tipo"),
                               {{"analitico", ListingType::Analitico}, {"sintetico", ListingType::Sintetico}}, start);
}

// A range given as two values ("--setor 1 5"): both, or neither.
std::pair<QString, QString> range(CliArguments& arguments, const QString& option) {
    // Both indexes are used only when the list is non-empty, which relies on values(option, 2)
    // returning two values or none. When the option is absent, both bounds are null strings.
    const QStringList given = arguments.values(option, 2);
    if (given.isEmpty()) return {};
    return {given[0], given[1]};
}

// Sector listing: an optional sector range and an order; everything else keeps
// SetorListingOptions' defaults.
std::unique_ptr<Listing> setor(CliArguments& arguments) {
    SetorListingOptions o;
    std::tie(o.setorInicial, o.setorFinal) = range(arguments, QStringLiteral("--setor"));
    o.ordem = ordem(arguments, o.ordem);
    return std::make_unique<SetorListing>(o);
}

std::unique_ptr<Listing> funcao(CliArguments& arguments) {
    FuncaoListingOptions o;
    o.ordem = ordem(arguments, o.ordem);
    o.tipo = tipo(arguments, o.tipo);
    o.cboVazio = arguments.flag(QStringLiteral("--cbo-vazio"));
    return std::make_unique<FuncaoListing>(o);
}

std::unique_ptr<Listing> funcionario(CliArguments& arguments) {
    FuncListingOptions o;
    o.selecao = choice<FuncSelecao>(arguments, QStringLiteral("--selecao"),
                                    {{"todos", FuncSelecao::Todos},
                                     {"admitidos", FuncSelecao::Admitidos},
                                     {"demitidos", FuncSelecao::Demitidos},
                                     {"demitidos-sem-emissao", FuncSelecao::DemitidosSemEmissao},
                                     {"demitidos-com-emissao", FuncSelecao::DemitidosComEmissao}},
                                    o.selecao);
    // --demissao is accepted only when the selection, given or default, is Demitidos; with any
    // other selection it is a usage error.
    o.dataDemissao = arguments.value(QStringLiteral("--demissao"));
    // The window offers the date only beside "Todos os demitidos".
    if (!o.dataDemissao.isNull() && o.selecao != FuncSelecao::Demitidos)
        throw UsageError("A opção --demissao vale só com --selecao demitidos.");
    std::tie(o.pppInicial, o.pppFinal) = range(arguments, QStringLiteral("--ppp"));
    std::tie(o.setorInicial, o.setorFinal) = range(arguments, QStringLiteral("--setor"));
    o.ordem = ordem(arguments, o.ordem);
    o.tipo = tipo(arguments, o.tipo);
    o.lotacao = arguments.flag(QStringLiteral("--lotacao"));
    return std::make_unique<FuncListing>(o);
}

// Each date bound defaults on its own to the current month: the first of the month, and that day
// plus one month minus one day. So giving only --de keeps the month's last day as the end.
std::unique_ptr<Listing> exames(CliArguments& arguments) {
    // Like the window, the current month unless told otherwise.
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const QString format = QStringLiteral("dd/MM/yyyy");
    OverdueExamsOptions o{arguments.value(QStringLiteral("--de")), arguments.value(QStringLiteral("--ate"))};
    if (o.dataInicial.isNull()) o.dataInicial = first.toString(format);
    if (o.dataFinal.isNull()) o.dataFinal = first.addMonths(1).addDays(-1).toString(format);
    return std::make_unique<OverdueExamsListing>(o);
}

// Links a listing name typed on the command line to the function that reads its options and builds
// the listing.
struct Kind {
    const char* name;
    std::unique_ptr<Listing> (*options)(CliArguments& arguments);
};

const Kind kKinds[] = {
    {"setor", setor}, {"funcao", funcao}, {"funcionario", funcionario}, {"exames", exames}};

}  // namespace

// Exit status 0 when the listing is Done; 1 otherwise, with the held messages on standard error.
// Usage errors are thrown before the company is opened.
int runListagem(CliContext& context) {
    CliArguments& arguments = context.arguments();
    const QString name = arguments.word();
    const Kind* kind = nullptr;
    // An exact, case-sensitive comparison, unlike the option words read by choice().
    for (const Kind& k : kKinds)
        if (name == QLatin1StringView(k.name)) kind = &k;
    if (!kind) {
        // With no listing name the error lists the four choices; any other unmatched name is
        // reported as unknown.
        if (name.isEmpty()) throw UsageError("Informe a listagem: setor, funcao, funcionario ou exames.");
        throw UsageError(QStringLiteral("Listagem desconhecida: %1").arg(name).toStdString());
    }
    const QString firma = arguments.required(QStringLiteral("--firma"));
    const std::unique_ptr<Listing> listing = kind->options(arguments);
    const ReportFile file = reportFile(arguments, {QStringLiteral("pdf"), QStringLiteral("html"),
                                                   QStringLiteral("rtf"), QStringLiteral("txt")});
    arguments.finish();

    HeldMessages messages(context.prompts());
    // `written` starts as the given path. write() replaces it with the real target, which is a
    // file named inside the folder when the path is a folder, so the summary names the file
    // actually written.
    QString written = file.path;
    const ListingResult result = runListing(context.openCompany(firma), messages, *listing,
                                            [&](report::Report& pages) -> std::optional<int> {
                                                return file.write(pages, written);
                                            });
    // The summary gives the row count, the page count and the file written.
    return finishRun(context, messages, result.status == ListingResult::Status::Done,
                     QStringLiteral("%1 registro(s) em %2 página(s): %3").arg(result.rows).arg(result.pages).arg(written));
}

}  // namespace cli
