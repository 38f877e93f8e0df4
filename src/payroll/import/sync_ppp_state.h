#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <map>
#include <memory>
#include <vector>

namespace fb {
class Statement;
class Transaction;
}

namespace payroll {

struct Proposal;

// A period of one of the PPP's period sections: the placements (item 13),
// the exposures (15), the doctors of the biological monitoring (18) and the
// responsibles of the environmental records (16).
struct PppPeriod {
    enum class Section { Lotacao, Exposicao, Medico, Responsavel };
    Section section = Section::Lotacao;
    int codigo = 0;
    QDate inicio;
    QDate fim;
};

// What the company database holds of one PPP: what the synchronisation
// compares with the payroll when it reads, and checks again, as it is then,
// before it writes.
struct PppState {
    int codigo = 0;
    bool finalizado = false;
    QVariantMap values;  // the columns of kComparedColumns (and DT_DEMISSAO)
    // The open placement: the latest one without an end.
    int placementCode = 0;  // its MOV_DESC code; 0 when there is none
    int setor = 0;
    int funcao = 0;
    QDate placementStart;
    std::vector<PppPeriod> periods;  // every period of the four sections, where they were read

    QDate admissao() const { return values.value(QStringLiteral("DT_ADM")).toDate(); }
    QDate demissao() const { return values.value(QStringLiteral("DT_DEMISSAO")).toDate(); }
    bool hasOpenPlacement() const { return placementCode != 0; }
    // Takes the open placement from `periods`.
    void findOpenPlacement();
};

// A text without the blanks a CHAR column pads it with.
QString rtrimmed(const QString& text);
// "31/12/2026".
QString dateText(const QDate& date);

// The MOV columns the synchronisation compares: the worker's own data, the
// payroll keeps them too.
extern const QStringList kComparedColumns;

// Whether the PPP holds `after` already: texts without the blanks a CHAR
// column pads them with, empty and null alike; dates as dates.
bool sameStoredValue(const QVariant& before, const QVariant& after);

// Why writing `proposal` would leave the PPP with a period that ends before
// it begins (a dismissal before an open exposure began, a move dated before
// the placement it closes began, an admission moved past the end of a period
// that started with it); empty when it would not. `state` has its periods.
QString periodRefusal(const Proposal& proposal, const PppState& state, const QDate& dataMudanca);

// Why `proposal`, made from what the PPP held when the payroll was read, no
// longer holds on the PPP as it is `now`; empty while it does.
QString staleness(const Proposal& proposal, const PppState& now);

// Reads PPPs' periods, many at a time, at the synchronisation's reading.
void readPeriods(fb::Transaction& transaction, std::map<int, PppState*>& ppps);

// Reads one PPP as it is now, its row locked against other writers until
// the transaction ends; prepared once and used for every employee.
class PppReader {
public:
    explicit PppReader(fb::Transaction& transaction);
    ~PppReader();
    PppReader(const PppReader&) = delete;
    PppReader& operator=(const PppReader&) = delete;

    // False when the PPP is not there any more.
    bool read(int codigo, PppState& state);

private:
    std::unique_ptr<fb::Statement> mov_;
    std::unique_ptr<fb::Statement> periods_;
};

}  // namespace payroll
