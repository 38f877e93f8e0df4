/*
 * Reads the current state of PPPs from the database and checks proposals against it. PppReader
 * reads one PPP's MOV row, locked, together with its periods from the four period tables into a
 * PppState; readPeriods loads the periods of many PPPs in chunks. staleness compares that state
 * with what a proposal saw when the payroll was read. periodRefusal checks whether applying the
 * proposal would leave a period or the admission with inconsistent dates. Both return the sentence
 * to show, or an empty string when the proposal may go ahead.
 */
#include "payroll/import/sync_ppp_state.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "payroll/import/import_texts.h"
#include "payroll/import/payroll_rows.h"
#include "payroll/import/payroll_sync.h"

#include <algorithm>
#include <tuple>

namespace payroll {

// The order counts: PppReader::read selects STATUS first and these columns after it, mapping them
// back by position, so column i+1 is kComparedColumns[i].
const QStringList kComparedColumns = [] {
    QStringList columns;
    for (const EmployeeColumn& c : kEmployeeColumns) columns << QLatin1String(c.column);
    columns << QStringLiteral("SEXO") << QStringLiteral("CPF");
    return columns;
}();

// Trailing whitespace only, so padded stored text compares equal: "SP  " gives "SP", while leading
// spaces are kept.
QString rtrimmed(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace()) --n;
    return text.left(n);
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

namespace {

// The four sections' periods of the PPPs bound to the statement's
// parameters, tagged with their section, in one round trip.
QString periodsSql(const QString& ownerCondition) {
    // periodOf reads each select's index back as PppPeriod::Section, so this table order is the
    // order of the sections.
    static const char* const kTables[] = {"MOV_DESC", "MOV_EXPOSICAO", "MOV_MEDICO", "MOV_RESPONSAVEL"};
    QStringList selects;
    for (int i = 0; i < 4; ++i)
        selects << QStringLiteral("select %1 as SECAO, COD_MOV, CODIGO, DT_INICIAL, DT_FINAL from %2 where %3")
                       .arg(i)
                       .arg(QLatin1String(kTables[i]), ownerCondition);
    return selects.join(QStringLiteral(" union all "));
}

// Column 1, COD_MOV, is not kept in the period; readPeriods reads it itself to find the owning
// PPP.
PppPeriod periodOf(const fb::Statement& row) {
    PppPeriod p;
    p.section = PppPeriod::Section(row.value(0).toInt());
    p.codigo = row.value(2).toInt();
    p.inicio = row.value(3).toDate();
    p.fim = row.value(4).toDate();
    return p;
}

// "da lotação atual", "de uma exposição aberta": a period as a sentence
// names it after "início" or "fim".
QString periodName(const PppPeriod& p) {
    // A null end date means the period is still open.
    const bool open = !p.fim.isValid();
    switch (p.section) {
    case PppPeriod::Section::Lotacao: return open ? QStringLiteral("da lotação atual") : QStringLiteral("da lotação");
    case PppPeriod::Section::Exposicao:
        return open ? QStringLiteral("de uma exposição aberta") : QStringLiteral("de uma exposição");
    case PppPeriod::Section::Medico: return QStringLiteral("de um período de médico da monitoração biológica");
    case PppPeriod::Section::Responsavel:
        return QStringLiteral("de um período de responsável pelos registros ambientais");
    }
    return {};
}

// The dismissal's refusal: closing (or re-closing) periods on a date
// before they began.
QString dismissalRefusal(const Proposal& p, const PppState& state) {
    const QDate demissao = p.valueOf("DT_DEMISSAO").toDate();
    if (!demissao.isValid()) return {};  // undone: periods reopen, none is closed
    for (const PppPeriod& period : state.periods) {
        // A new dismissal closes the open periods; a corrected one moves the
        // ends the earlier one wrote.
        const bool closed = p.seenDismissal.isValid() ? period.fim == p.seenDismissal : !period.fim.isValid();
        // Only periods with a start are judged, and a dismissal on the start day itself is
        // accepted. Example: an open placement beginning on the 10th with a new dismissal on the
        // 5th is refused; with a dismissal on the 10th it passes.
        if (closed && period.inicio.isValid() && period.inicio > demissao)
            return QStringLiteral("a demissão (%1) é anterior ao início %2 (%3)")
                .arg(dateText(demissao), periodName(period), dateText(period.inicio));
    }
    return {};
}

// The move's: the periods it closes end the day before it.
QString moveRefusal(const Proposal& p, const PppState& state, const QDate& mudanca) {
    for (const PppPeriod& period : state.periods) {
        // Closed periods, periods with no start and periods starting before the move are passed
        // over; a start on the move day itself is refused, since the end would fall on the day
        // before it.
        if (period.fim.isValid() || !period.inicio.isValid() || period.inicio < mudanca) continue;
        // A move closes only the placement seen at reading and, unless sectorOnly is set, the open
        // exposures; doctor and responsible periods are never refused here.
        const bool closed = period.section == PppPeriod::Section::Lotacao
                                ? period.codigo == p.seenPlacement
                                : period.section == PppPeriod::Section::Exposicao && !p.sectorOnly;
        if (closed)
            return QStringLiteral("a data da mudança (%1) não é posterior ao início %2 (%3)")
                .arg(dateText(mudanca), periodName(period), dateText(period.inicio));
    }
    return {};
}

// The periods in the order their refusals are told: the placements first.
void sortPeriods(std::vector<PppPeriod>& periods) {
    // Within a section, periods with no start come first (false sorts before true), then by start
    // date, then by code.
    std::sort(periods.begin(), periods.end(), [](const PppPeriod& a, const PppPeriod& b) {
        return std::tuple(int(a.section), a.inicio.isValid(), a.inicio, a.codigo) <
               std::tuple(int(b.section), b.inicio.isValid(), b.inicio, b.codigo);
    });
}

// The admission's: the periods that began with the old admission begin
// with the new one.
QString admissionRefusal(const Proposal& p, const PppState& state) {
    const ValueChange* change = p.change("DT_ADM");
    // Only a change of DT_ADM is judged, and emptying the admission is not refused.
    if (!change) return {};
    const QDate antiga = change->seen.toDate();
    const QDate nova = change->value.toDate();
    if (!nova.isValid()) return {};
    // An admission after the PPP's dismissal is refused before any period is looked at.
    if (state.demissao().isValid() && nova > state.demissao())
        return QStringLiteral("a nova admissão (%1) é posterior à demissão (%2)")
            .arg(dateText(nova), dateText(state.demissao()));
    // With no old admission, no period can be matched to it, so nothing more is refused.
    if (!antiga.isValid()) return {};
    for (const PppPeriod& period : state.periods)
        if (period.inicio == antiga && period.fim.isValid() && period.fim < nova)
            return QStringLiteral("a nova admissão (%1) é posterior ao fim %2 (%3)")
                .arg(dateText(nova), periodName(period), dateText(period.fim));
    return {};
}

// Null prints as "em branco", dates as dd/MM/yyyy, and anything else quoted with trailing spaces
// dropped.
QString shownValue(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("em branco");
    if (value.typeId() == QMetaType::QDate) return dateText(value.toDate());
    return u'"' + rtrimmed(value.toString()) + u'"';
}

}  // namespace

// placementCode ends 0 when no placement is open; among several open ones the one with the
// greatest key wins, so a dated start beats a null one and a tie on the date goes to the higher
// code.
void PppState::findOpenPlacement() {
    placementCode = 0;
    const PppPeriod* latest = nullptr;
    for (const PppPeriod& p : periods) {
        if (p.section != PppPeriod::Section::Lotacao || p.fim.isValid()) continue;
        // Null starts first, then by date, then by code: as the reading orders them.
        const auto key = [](const PppPeriod& x) { return std::tuple(x.inicio.isValid(), x.inicio, x.codigo); };
        if (!latest || key(*latest) < key(p)) latest = &p;
    }
    if (!latest) return;
    placementCode = latest->codigo;
    placementStart = latest->inicio;
}

bool sameStoredValue(const QVariant& before, const QVariant& after) {
    // Either side being a date makes it a date comparison; otherwise the texts are compared with
    // trailing spaces removed, so "ANA " and "ANA" are the same value.
    if (after.typeId() == QMetaType::QDate || before.typeId() == QMetaType::QDate)
        return before.toDate() == after.toDate();
    return rtrimmed(before.toString()) == rtrimmed(after.toString());
}

QString periodRefusal(const Proposal& proposal, const PppState& state, const QDate& dataMudanca) {
    // Only dismissals, moves and personal data are checked; every other kind gets no refusal.
    switch (proposal.kind) {
    case ProposalKind::Demissao: return dismissalRefusal(proposal, state);
    case ProposalKind::Mudanca: return moveRefusal(proposal, state, dataMudanca);
    case ProposalKind::DadosPessoais: return admissionRefusal(proposal, state);
    default: return {};
    }
}

QString staleness(const Proposal& proposal, const PppState& now) {
    // A finalized PPP stops every kind of proposal, before any value is compared.
    if (now.finalizado) return import_texts::kFinalizadoNaoAlterado;
    switch (proposal.kind) {
    case ProposalKind::DadosPessoais:
        // Changes with no column are skipped, and the first changed value found is the one named.
        for (const ValueChange& c : proposal.changes)
            if (!c.column.isEmpty() && !sameStoredValue(now.values.value(c.column), c.seen))
                return QStringLiteral("o PPP foi alterado depois da leitura da folha (%1 agora: %2)")
                    .arg(c.label, shownValue(now.values.value(c.column)));
        return {};
    case ProposalKind::Demissao:
        // Any difference counts, including a dismissal added or removed since the reading.
        if (now.demissao() != proposal.seenDismissal)
            return QStringLiteral("a demissão do PPP foi alterada depois da leitura da folha (agora: %1)")
                .arg(shownValue(now.values.value(QStringLiteral("DT_DEMISSAO"))));
        return {};
    case ProposalKind::Mudanca:
        // A move is stale once the PPP has a dismissal, even if its placement is unchanged.
        if (now.demissao().isValid())
            return QStringLiteral("o PPP foi encerrado depois da leitura da folha (demissão em %1)")
                .arg(dateText(now.demissao()));
        if (now.placementCode != proposal.seenPlacement)
            return QStringLiteral("a lotação do PPP foi alterada depois da leitura da folha");
        return {};
    default: return {};
    }
}

// The statement is prepared once with 50 parameters and executed once per chunk. Example: 120 PPPs
// take three executions, the last binding 20 codes and 30 zeros. Periods are appended to what each
// state already holds and each list is sorted at the end; placementCode is not set here.
void readPeriods(fb::Transaction& transaction, std::map<int, PppState*>& ppps) {
    // A chunk of PPPs a statement, the unused places bound to no PPP.
    constexpr int kChunk = 50;
    QStringList places;
    for (int i = 0; i < kChunk; ++i) places << QStringLiteral(":P%1").arg(i);
    fb::Statement select(transaction,
                         periodsSql(QStringLiteral("COD_MOV in (%1)").arg(places.join(QStringLiteral(", ")))));
    for (auto at = ppps.begin(); at != ppps.end();) {
        for (int i = 0; i < kChunk; ++i) {
            select.setParameter(QStringLiteral("P%1").arg(i), at != ppps.end() ? at->first : 0);
            if (at != ppps.end()) ++at;
        }
        select.execute();
        while (select.fetch()) {
            const auto owner = ppps.find(select.value(1).toInt());
            // Rows for a code not in the map, such as any for the filler 0, are dropped.
            if (owner != ppps.end()) owner->second->periods.push_back(periodOf(select));
        }
    }
    for (auto& [codigo, state] : ppps) sortPeriods(state->periods);
}

// Both statements are prepared once per reader and reused by each read; "with lock" makes the MOV
// select lock the row for the transaction.
PppReader::PppReader(fb::Transaction& transaction)
    : mov_(std::make_unique<fb::Statement>(
          transaction, QStringLiteral("select STATUS, %1 from MOV where CODIGO = :CODIGO with lock")
                           .arg(kComparedColumns.join(QStringLiteral(", "))))),
      periods_(std::make_unique<fb::Statement>(transaction, periodsSql(QStringLiteral("COD_MOV = :CODIGO")))) {}

PppReader::~PppReader() = default;

bool PppReader::read(int codigo, PppState& state) {
    // The state is reset first, so a PPP that is not found returns false with only its code set.
    state = PppState{};
    state.codigo = codigo;
    mov_->setParameter(QStringLiteral("CODIGO"), codigo);
    mov_->execute();
    if (!mov_->fetch()) return false;
    // STATUS "B", ignoring surrounding spaces, marks the PPP finalized.
    state.finalizado = mov_->value(0).toString().trimmed() == QLatin1String("B");
    for (int i = 0; i < kComparedColumns.size(); ++i) state.values.insert(kComparedColumns[i], mov_->value(i + 1));
    // The MOV cursor is closed once its single row is read, before the periods statement is
    // executed.
    mov_->closeCursor();
    periods_->setParameter(QStringLiteral("CODIGO"), codigo);
    periods_->execute();
    while (periods_->fetch()) state.periods.push_back(periodOf(*periods_));
    sortPeriods(state.periods);
    state.findOpenPlacement();
    return true;
}

}  // namespace payroll
