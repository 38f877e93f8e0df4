#pragma once

#include "esocial/event_content.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace fb {
class Transaction;
}

namespace esocial {

// A row of ESOCIAL_EVENTO, the log of the events generated.
struct LoggedEvent {
    QString id;
    EventType tipo = EventType::S2240;
    int codMov = 0;
    QDate referencia;     // dtIniCondicao or dtAso
    QDateTime geracao;
    QString indRetif;     // "1" original, "2" rectification
    QString recibo;       // typed by the user once eSocial has received it
    QString arquivo;
    QString conteudo;     // contentHash()
    int subtype = -1;     // an S-2220's tpExameOcup, read back from its XML
};

// The event log in the company database. Statements only; the caller owns
// the transaction and its commits.
class EventLog {
public:
    explicit EventLog(fb::Transaction& transaction) : transaction_(transaction) {}

    // The rows of the PPPs whose codes lie between `de` and `ate`, without
    // their XML.
    std::vector<LoggedEvent> readRange(int de, int ate);
    std::optional<LoggedEvent> find(const QString& id);
    // The XML as it was written; empty when the row is not there.
    QString xml(const QString& id);

    void insert(const LoggedEvent& event, const QString& xml);
    void remove(const QString& id);

    // Writes the receipt eSocial gave for event `id` (an empty one clears
    // it). Refuses, in Portuguese, an Id not in the log and a receipt not in
    // eSocial's form.
    void setRecibo(const QString& id, const QString& recibo);

private:
    fb::Transaction& transaction_;
};

// eSocial's receipts are "1.", a digit, ".", and 19 digits. Empty when
// `recibo` is one, else why not.
QString reciboRefusal(const QString& recibo);

// What to do with an event, given the log's rows of the same event (same
// PPP, type, reference date and S-2220 exam type), oldest first:
//   Unchanged  the last one has the same content: nothing is produced;
//   New        none yet: an original;
//   Replaces   changed, and no receipt yet: a new original in place of the
//              rows without receipt;
//   Rectifies  changed after a receipt: a rectification of the last row
//              with a receipt, in place of the rows after it.
struct LogDecision {
    enum class Kind { New, Unchanged, Replaces, Rectifies };
    Kind kind = Kind::New;
    const LoggedEvent* previous = nullptr;  // Unchanged: the last; Rectifies: the one with the receipt
    std::vector<QString> replaced;          // ids of rows to remove
};

LogDecision decide(const std::vector<const LoggedEvent*>& sameEvent, const QString& contentHash);

}  // namespace esocial
