/*
 * Reads and writes the rows of ESOCIAL_EVENTO through statements on the caller's transaction. It
 * also decides, from the rows already logged for an event, whether a new one is unchanged, new, a
 * replacement or a rectification. The select list is shared by the range and single-Id reads.
 * Every read except `xml` leaves out the XML column and gets the S-2220 exam type from the server.
 */
#include "esocial/event_log.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QRegularExpression>
#include <stdexcept>

namespace esocial {

namespace {

// The S-2220's exam type is part of what tells its events apart; the log has
// no column for it, so the server reads it from the XML, without sending the
// XML over.
const QString kColumns = QStringLiteral(
    "x.ID, x.TIPO, x.COD_MOV, x.DT_REFERENCIA, x.DT_GERACAO, x.IND_RETIF, x.RECIBO, x.ARQUIVO, x.CONTEUDO, "
    "case when x.TIPO = 'S-2220' then cast(substring(x.XML from position('<tpExameOcup>' in x.XML) + 13 for 1) "
    "as varchar(1)) end as TP_EXAME");

// Text columns are trimmed. A TIPO the code does not know reads as S-2240.
LoggedEvent readRow(const fb::Statement& s) {
    LoggedEvent e;
    e.id = s.value(QStringLiteral("ID")).toString().trimmed();
    e.tipo = eventTypeFromText(s.value(QStringLiteral("TIPO")).toString()).value_or(EventType::S2240);
    e.codMov = s.value(QStringLiteral("COD_MOV")).toInt();
    e.referencia = s.value(QStringLiteral("DT_REFERENCIA")).toDate();
    e.geracao = s.value(QStringLiteral("DT_GERACAO")).toDateTime();
    e.indRetif = s.value(QStringLiteral("IND_RETIF")).toString().trimmed();
    e.recibo = s.value(QStringLiteral("RECIBO")).toString().trimmed();
    e.arquivo = s.value(QStringLiteral("ARQUIVO")).toString();
    e.conteudo = s.value(QStringLiteral("CONTEUDO")).toString().trimmed();
    bool ok = false;
    // A TP_EXAME that is not a number, and every S-2240 row, gives -1. This matches
    // EventContent::subtype, so rows and new events compare on the same key.
    const int subtype = s.value(QStringLiteral("TP_EXAME")).toString().toInt(&ok);
    e.subtype = ok && e.tipo == EventType::S2220 ? subtype : -1;
    return e;
}

}  // namespace

// Every matching row is fetched, so the cursor is exhausted and needs no explicit close.
std::vector<LoggedEvent> EventLog::readRange(int de, int ate) {
    fb::Statement s(transaction_, QStringLiteral("select %1 from ESOCIAL_EVENTO x where x.COD_MOV between :DE and :ATE")
                                      .arg(kColumns));
    s.setParameter(QStringLiteral("DE"), de);
    s.setParameter(QStringLiteral("ATE"), ate);
    s.execute();
    std::vector<LoggedEvent> rows;
    while (s.fetch()) rows.push_back(readRow(s));
    return rows;
}

// The cursor is closed after the single row, since ID picks at most one row and the statement is
// not read to its end.
std::optional<LoggedEvent> EventLog::find(const QString& id) {
    fb::Statement s(transaction_, QStringLiteral("select %1 from ESOCIAL_EVENTO x where x.ID = :ID").arg(kColumns));
    s.setParameter(QStringLiteral("ID"), id.trimmed());
    s.execute();
    if (!s.fetch()) return std::nullopt;
    LoggedEvent e = readRow(s);
    s.closeCursor();
    return e;
}

QString EventLog::xml(const QString& id) {
    fb::Statement s(transaction_, QStringLiteral("select XML from ESOCIAL_EVENTO where ID = :ID"));
    s.setParameter(QStringLiteral("ID"), id.trimmed());
    s.execute();
    if (!s.fetch()) return {};
    const QString text = s.value(0).toString();
    s.closeCursor();
    return text;
}

// An empty receipt is stored as NULL, not as an empty string, which is the same treatment
// setRecibo gives a cleared receipt.
void EventLog::insert(const LoggedEvent& e, const QString& xml) {
    fb::Statement s(transaction_,
                    QStringLiteral("insert into ESOCIAL_EVENTO (ID, TIPO, COD_MOV, DT_REFERENCIA, DT_GERACAO, "
                                   "IND_RETIF, RECIBO, ARQUIVO, CONTEUDO, XML) values (:ID, :TIPO, :COD_MOV, "
                                   ":DT_REFERENCIA, :DT_GERACAO, :IND_RETIF, :RECIBO, :ARQUIVO, :CONTEUDO, :XML)"));
    s.setParameter(QStringLiteral("ID"), e.id);
    s.setParameter(QStringLiteral("TIPO"), tipoText(e.tipo));
    s.setParameter(QStringLiteral("COD_MOV"), e.codMov);
    s.setParameter(QStringLiteral("DT_REFERENCIA"), e.referencia);
    s.setParameter(QStringLiteral("DT_GERACAO"), e.geracao);
    s.setParameter(QStringLiteral("IND_RETIF"), e.indRetif);
    s.setParameter(QStringLiteral("RECIBO"), e.recibo.isEmpty() ? QVariant() : QVariant(e.recibo));
    s.setParameter(QStringLiteral("ARQUIVO"), e.arquivo);
    s.setParameter(QStringLiteral("CONTEUDO"), e.conteudo);
    s.setParameter(QStringLiteral("XML"), xml);
    s.execute();
}

void EventLog::remove(const QString& id) {
    fb::Statement s(transaction_, QStringLiteral("delete from ESOCIAL_EVENTO where ID = :ID"));
    s.setParameter(QStringLiteral("ID"), id);
    s.execute();
}

void EventLog::setRecibo(const QString& id, const QString& recibo) {
    const QString number = recibo.trimmed();
    // The form is checked only for a non-empty receipt, because reciboRefusal refuses the empty
    // string and an empty one here means clearing.
    if (const QString refusal = reciboRefusal(number); !number.isEmpty() && !refusal.isEmpty())
        throw std::runtime_error(refusal.toStdString());
    fb::Statement s(transaction_, QStringLiteral("update ESOCIAL_EVENTO set RECIBO = :RECIBO where ID = :ID"));
    s.setParameter(QStringLiteral("RECIBO"), number.isEmpty() ? QVariant() : QVariant(number));
    s.setParameter(QStringLiteral("ID"), id.trimmed());
    s.execute();
    // No row updated means no logged event has that Id. The update has run, but nothing changed,
    // so the error only reports it.
    if (s.affectedRows() == 0)
        throw std::runtime_error(
            QStringLiteral("Nenhum evento gerado tem o Id %1.").arg(id.trimmed()).toStdString());
}

QString reciboRefusal(const QString& recibo) {
    // Anchored at both ends, so extra characters refuse. The input is trimmed before matching, so
    // surrounding blanks do not.
    static const QRegularExpression form(QStringLiteral("^1\\.\\d\\.\\d{19}$"));
    if (form.match(recibo.trimmed()).hasMatch()) return {};
    return QStringLiteral("O recibo \"%1\" não tem a forma dos recibos do eSocial: 1, um ponto, um algarismo, um "
                          "ponto e 19 algarismos (1.1.0000000000000000001).")
        .arg(recibo.trimmed());
}

// Only the newest row's hash is compared, so content that changes back to an older version still
// counts as a change. Example: rows A (with receipt), B and C (none), new hash differs from C. The
// backward scan finds A, so `after` is 1, `replaced` is B and C, and the kind is Rectifies of A.
// If no row has a receipt, every row is replaced and the kind is Replaces. If the newest row has a
// receipt, nothing is replaced.
LogDecision decide(const std::vector<const LoggedEvent*>& sameEvent, const QString& contentHash) {
    LogDecision d;
    if (sameEvent.empty()) return d;
    if (sameEvent.back()->conteudo == contentHash) {
        d.kind = LogDecision::Kind::Unchanged;
        d.previous = sameEvent.back();
        return d;
    }
    size_t after = 0;
    for (size_t i = sameEvent.size(); i-- > 0;)
        if (!sameEvent[i]->recibo.isEmpty()) {
            d.previous = sameEvent[i];
            after = i + 1;
            break;
        }
    for (size_t i = after; i < sameEvent.size(); ++i) d.replaced.push_back(sameEvent[i]->id);
    d.kind = d.previous ? LogDecision::Kind::Rectifies : LogDecision::Kind::Replaces;
    return d;
}

}  // namespace esocial
