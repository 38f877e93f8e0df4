/*
 * Finalizes and releases PPPs in the MOV table through the data module's first transaction.
 * finaliza checks one PPP's status and emission date, has the injected issuer produce the form,
 * then marks the row issued and stores the document in one commit. confirma wraps finaliza and
 * libera for a single typed code and shows messages. finalizaSelecao runs finaliza over a
 * selection of codes and collects one outcome per PPP.
 */
#include "ppp/finalization/ppp_finalization.h"

#include "controls/control_messages.h"
#include "data/date_entry.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "ppp/checks/ppp_check_reader.h"

#include <stdexcept>

const QString PppFinalization::kInformeCodigo = QStringLiteral("Informe o código do PPP");
const QString PppFinalization::kNaoCadastrado = QStringLiteral("PPP não cadastrado");
const QString PppFinalization::kFinalizado = QStringLiteral("PPP finalizado com sucesso!");
const QString PppFinalization::kLiberado = QStringLiteral("PPP liberado com sucesso!");

namespace {

using Kind = PppFinalization::Outcome::Kind;

QString date(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The typed emission date: nothing when blank; throws for one that is no date.
std::optional<QDate> typedEmission(const QString& typed) {
    // Blank text gives no date, so the caller picks one. Invalid text throws with the control
    // message, which confirma shows and finalizaSelecao lets through.
    const DateEntry entry = readDateEntry(typed);
    if (entry.kind == DateEntry::Blank) return std::nullopt;
    if (entry.kind == DateEntry::Invalid) throw std::runtime_error(controlmsg::dataInvalida(typed).toStdString());
    return entry.date;
}

struct PppRow {
    QString nome;
    bool finalizado = false;
    QDate admissao;
    QDate emissao;
};

std::optional<PppRow> readPpp(fb::Transaction& t, int codigo) {
    fb::Statement select(t, QStringLiteral("select NOME, STATUS, DT_ADM, DT_EMISSAO from MOV where CODIGO = :CODIGO"));
    select.setParameter(QStringLiteral("CODIGO"), codigo);
    select.execute();
    if (!select.fetch()) return std::nullopt;
    // STATUS "B", after trimming, means finalized; any other status counts as open. The name is
    // simplified to single spaces.
    PppRow row{select.value(0).toString().simplified(), select.value(1).toString().trimmed() == u"B",
               select.value(2).toDate(), select.value(3).toDate()};
    select.closeCursor();
    return row;
}

}  // namespace

PppFinalization::PppFinalization(TfrmDM& dm, Prompts& prompts, FormIssuer issuer)
    : dm_(dm), prompts_(prompts), issuer_(std::move(issuer)) {}

PppFinalization::Outcome PppFinalization::finaliza(int codigo, const std::optional<QDate>& typed,
                                                   PppFormModel model) {
    const QString modelo = formModelOption(model);
    // All reads and writes share this transaction, so the commit below covers the status change
    // and the stored document together.
    fb::Transaction& t = dm_.IBTransaction1();
    Outcome outcome{codigo};
    const std::optional<PppRow> ppp = readPpp(t, codigo);
    // An unknown code returns with only the text set.
    if (!ppp) {
        outcome.text = kNaoCadastrado;
        return outcome;
    }
    outcome.nome = ppp->nome;
    if (ppp->finalizado) {
        // Issued already: finalizing again would change what was handed over.
        outcome.kind = Kind::JaFinalizado;
        // Nothing is changed; the earlier document, when one is found, is returned and its
        // emission date is named in the text.
        outcome.document = latestIssuedDocument(t, codigo, false);
        outcome.text = outcome.document ? QStringLiteral("O PPP já está finalizado; o documento emitido em %1 foi mantido.")
                                              .arg(date(outcome.document->emissao))
                                        : QStringLiteral("O PPP já está finalizado.");
        return outcome;
    }
    // The day it was printed, when it was; else today.
    const QDate emissao = typed ? *typed : ppp->emissao.isValid() ? ppp->emissao : QDate::currentDate();
    // The date checked is the typed one, else the stored DT_EMISSAO, else today. With nothing
    // typed and 03/02/2021 stored, 03/02/2021 is used. Any date after today is refused.
    if (emissao > QDate::currentDate()) {
        outcome.text = QStringLiteral("A data de emissão %1 é posterior à data de hoje.").arg(date(emissao));
        return outcome;
    }
    // An unknown admission date skips this check, and a date on the admission day itself passes.
    if (ppp->admissao.isValid() && emissao < ppp->admissao) {
        outcome.text = QStringLiteral("A data de emissão %1 é anterior à admissão do funcionário, em %2.")
                           .arg(date(emissao), date(ppp->admissao));
        return outcome;
    }
    try {
        // The form is issued before anything is written. Any exception from here on, from the
        // issuer or from the writes, rolls back the transaction and is rethrown to the caller.
        const IssuedForm form = issuer_(codigo, emissao, modelo);
        fb::Statement update(t, QStringLiteral("update MOV set STATUS = 'B', DT_EMISSAO = :DT_EMISSAO "
                                               "where CODIGO = :CODIGO"));
        update.setParameter(QStringLiteral("DT_EMISSAO"), emissao);
        update.setParameter(QStringLiteral("CODIGO"), codigo);
        update.execute();
        outcome.document = storeIssuedDocument(t, codigo, emissao, modelo, form);
        // Commits while keeping the transaction usable for the statements that follow, such as the
        // next PPP of a selection.
        t.commitRetaining();
    } catch (...) {
        t.rollbackRetaining();
        throw;
    }
    outcome.kind = Kind::Finalizado;
    outcome.text = QStringLiteral("Finalizado com data de emissão %1; documento guardado (SHA-256 %2).")
                       .arg(date(emissao), outcome.document->sha256);
    return outcome;
}

void PppFinalization::libera(int codigo) {
    fb::Transaction& t = dm_.IBTransaction1();
    // Sets STATUS to L whatever the current status, with no check and no change to dates or stored
    // documents.
    fb::Statement update(t, QStringLiteral("update MOV set STATUS = 'L' where CODIGO = :CODIGO"));
    update.setParameter(QStringLiteral("CODIGO"), codigo);
    update.execute();
    t.commitRetaining();
}

bool PppFinalization::confirma(const QString& codigo, Acao acao, const QString& emissao, PppFormModel modelo) {
    const QString code = codigo.trimmed();
    if (code.isEmpty()) {
        prompts_.message(MessageKind::Information, kInformeCodigo);
        return false;
    }
    bool number = false;
    const int ppp = code.toInt(&number);
    // A non-numeric code and a code with no MOV row get the same message.
    if (!number || !readPpp(dm_.IBTransaction1(), ppp)) {
        prompts_.message(MessageKind::Information, kNaoCadastrado);
        return false;
    }
    // Releasing needs no emission date, so the typed date is not even parsed.
    if (acao == Acao::Liberar) {
        libera(ppp);
        prompts_.message(MessageKind::Information, kLiberado);
        return true;
    }
    std::optional<QDate> typed;
    try {
        typed = typedEmission(emissao);
    } catch (const std::runtime_error& e) {
        prompts_.message(MessageKind::Warning, QString::fromUtf8(e.what()));
        return false;
    }
    const Outcome outcome = finaliza(ppp, typed, modelo);
    switch (outcome.kind) {
    // Only a new finalization or a release returns true; the outcome text follows the success
    // message after a carriage return.
    case Kind::Finalizado: prompts_.message(MessageKind::Information, kFinalizado + u'\r' + outcome.text); return true;
    case Kind::JaFinalizado: prompts_.message(MessageKind::Information, outcome.text); return false;
    case Kind::Recusado: prompts_.message(MessageKind::Warning, outcome.text); return false;
    }
    return false;
}

std::vector<PppFinalization::Outcome> PppFinalization::finalizaSelecao(const PppSelection& selection,
                                                                       const QString& emissao, PppFormModel modelo) {
    // An invalid typed date throws here, before any PPP is read, and this method does not catch
    // it.
    const std::optional<QDate> typed = typedEmission(emissao);
    QString condition;
    QVariantMap values;
    // Only fixed condition text goes into the query; the code and the sector bounds are bound as
    // parameters, and between includes both bounds.
    switch (selection.kind) {
    case PppSelection::Kind::Codigo:
        condition = QStringLiteral("CODIGO = :A");
        values.insert(QStringLiteral("A"), selection.codigo);
        break;
    case PppSelection::Kind::Setores:
        condition = QStringLiteral("SETOR_ATUAL between :A and :B");
        values.insert(QStringLiteral("A"), selection.setorInicial);
        values.insert(QStringLiteral("B"), selection.setorFinal);
        break;
    case PppSelection::Kind::Todos: condition = QStringLiteral("1 = 1"); break;
    }
    std::vector<int> codes;
    {
        // The codes are read in full, and the statement closes at the end of the block, before any
        // finaliza writes and commits on the same transaction.
        fb::Statement select(dm_.IBTransaction1(),
                             QStringLiteral("select CODIGO from MOV where %1 order by CODIGO").arg(condition));
        for (auto it = values.cbegin(); it != values.cend(); ++it) select.setParameter(it.key(), it.value());
        select.execute();
        while (select.fetch()) codes.push_back(select.value(0).toInt());
    }
    std::vector<Outcome> outcomes;
    for (int codigo : codes) {
        try {
            outcomes.push_back(finaliza(codigo, typed, modelo));
        } catch (const std::exception& e) {
            outcomes.push_back({codigo, {}, Kind::Recusado, QString::fromUtf8(e.what())});
        }
    }
    // Outcomes come in ascending code order, one per selected PPP, with refusals included.
    return outcomes;
}
