/*
 * Parses the esocial options into a generation request, opens the company and drives the event
 * generation step by step. Tab-separated lines are written as each PPP finishes. The recibo form
 * instead records an eSocial receipt against a logged event, inside the data module's transaction.
 */
#include "cli/esocial_subcommand.h"

#include "cli/cli_context.h"
#include "cli/ppp_selection_option.h"
#include "data/fb/transaction.h"
#include "data/sDM.h"
#include "esocial/display_text.h"
#include "esocial/event_generation.h"
#include "esocial/event_log.h"

#include <QFile>
#include <stdexcept>

namespace cli {

namespace {

esocial::EventTypes eventTypes(const QString& list) {
    // An absent option leaves the request's default types. A given list starts from neither type
    // and sets each one it names.
    if (list.isNull()) return {};
    esocial::EventTypes types{false, false};
    for (const QString& word : list.split(u',', Qt::SkipEmptyParts)) {
        // Case and hyphens are dropped, so "S-2240, s2220" selects both. An empty value, or one of
        // only commas, selects nothing and is refused below.
        const QString name = word.trimmed().toLower().remove(u'-');
        if (name == u"s2240")
            types.s2240 = true;
        else if (name == u"s2220")
            types.s2220 = true;
        else
            throw UsageError(
                QStringLiteral("A opção --eventos aceita s2240 e s2220, separados por vírgula: %1").arg(word).toStdString());
    }
    if (!types.s2240 && !types.s2220) throw UsageError("A opção --eventos pede s2240, s2220 ou os dois.");
    return types;
}

// The password is the file's first line. It is read here and handed on; it
// is never written anywhere.
QByteArray passwordFrom(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo da senha %1: %2").arg(path, file.errorString()).toStdString());
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return line;
}

QString line(const QStringList& fields) { return fields.join(u'\t'); }

// The columns are PPP code, type, date, outcome, Id and details. A refusal or a warning leaves
// empty the columns it has no value for.
void writeResult(QTextStream& out, const esocial::PppResult& ppp) {
    const QString codigo = QString::number(ppp.codigo);
    for (const QString& reason : ppp.recusas)
        out << line({codigo, QStringLiteral("PPP"), {}, QStringLiteral("recusado"), {}, reason}) << Qt::endl;
    for (const esocial::EventResult& e : ppp.eventos)
        out << line({codigo, esocial::tipoText(e.tipo), esocial::dayText(e.referencia), esocial::outcomeText(e.outcome),
                     e.id, e.detalhes.join(QStringLiteral("; "))})
            << Qt::endl;
    for (const QString& warning : ppp.avisos)
        out << line({codigo, QStringLiteral("aviso"), {}, {}, {}, warning}) << Qt::endl;
}

int runRecibo(CliContext& context) {
    CliArguments& arguments = context.arguments();
    const QString firma = arguments.required(QStringLiteral("--firma"));
    const QString id = arguments.required(QStringLiteral("--id"));
    const QString recibo = arguments.required(QStringLiteral("--recibo"));
    arguments.finish();

    TfrmDM& dm = context.openCompany(firma);
    fb::Transaction& tx = dm.IBTransaction1();
    try {
        esocial::EventLog log(tx);
        log.setRecibo(id, recibo);
        // Committed, keeping the transaction, before the event is read back for the confirmation
        // line. Any exception rolls back while the transaction is active, then is rethrown.
        tx.commitRetaining();
        const std::optional<esocial::LoggedEvent> event = log.find(id);
        context.out() << QStringLiteral("Recibo %1 gravado no evento %2 (%3 do PPP %4, de %5).")
                             .arg(recibo.trimmed(), event->id, esocial::tipoText(event->tipo))
                             .arg(event->codMov)
                             .arg(esocial::dayText(event->referencia))
                      << Qt::endl;
    } catch (...) {
        if (tx.isActive()) tx.rollbackRetaining();
        throw;
    }
    return 0;
}

}  // namespace

int runEsocial(CliContext& context) {
    CliArguments& arguments = context.arguments();
    const QString word = arguments.word();
    // The subcommand word is read before any option. "recibo" selects the receipt form, and any
    // other word is a usage error.
    if (word == u"recibo") return runRecibo(context);
    if (!word.isEmpty()) throw UsageError(QStringLiteral("Argumento desconhecido: %1").arg(word).toStdString());

    const QString firma = arguments.required(QStringLiteral("--firma"));
    esocial::GenerationRequest request;
    request.selection = pppSelectionFrom(arguments);
    request.tipos = eventTypes(arguments.value(QStringLiteral("--eventos")));
    request.pasta = arguments.required(QStringLiteral("--pasta"));
    request.certificado = arguments.value(QStringLiteral("--certificado"));
    const QString passwordFile = arguments.value(QStringLiteral("--senha-arquivo"));
    // The two go together: a certificate without its password file, or the reverse, is a usage
    // error.
    if (request.certificado.isEmpty() != passwordFile.isEmpty())
        throw UsageError("As opções --certificado e --senha-arquivo vão juntas.");
    request.lotes = arguments.flag(QStringLiteral("--lote"));
    arguments.finish();

    // The password file is read and the database opened only after finish(), so a usage error
    // touches neither.
    if (!passwordFile.isEmpty()) request.senha = passwordFrom(passwordFile);
    TfrmDM& dm = context.openCompany(firma);
    esocial::EventGeneration generation(dm);
    QTextStream& out = context.out();
    // Result lines are written during step() as each PPP finishes, so they come before the notes
    // and the totals.
    generation.onResult = [&out](const esocial::PppResult& ppp) { writeResult(out, ppp); };
    generation.start(std::move(request));
    while (generation.step()) {
    }
    for (const QString& note : generation.notes()) out << note << Qt::endl;
    const esocial::GenerationTotals& totals = generation.totals();
    out << esocial::totalsText(totals) << Qt::endl;
    // A batch refused by the schema is known only from the text of a note, and it also makes the
    // exit status 1.
    const bool batchRefused = !generation.notes().filter(QStringLiteral("recusado pelo esquema")).isEmpty();
    return totals.pppsRecusados > 0 || batchRefused ? 1 : 0;
}

}  // namespace cli
