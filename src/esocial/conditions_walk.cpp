/*
 * Splits a PPP's history into stretches of unchanged working conditions. The start day of every
 * usable placement and exposure period, and the day after each end, are gathered in date order; on
 * each of those days the covering placement and exposures are collected and reduced to a text key.
 * Consecutive days with equal keys, or both without a placement, merge into one stretch. Stretches
 * without a placement still separate their neighbours during the walk and are dropped afterwards,
 * as are stretches already over by `inicioSst`.
 */
#include "esocial/conditions_walk.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <set>

namespace esocial {

namespace {

// A period counts only with a valid start and either no end (still open) or an end not before its
// start; 10/03 to 09/03 is passed over.
bool usable(const SstPeriod& p) { return p.inicio.isValid() && (!p.fim.isValid() || p.fim >= p.inicio); }

// What an event says about a stretch: compared from day to day.
QString conditionsKey(const SstPlacement& placement, const std::vector<const SstExposure*>& exposures) {
    QStringList parts{placement.setorNome, placement.setorCpfCnpj, placement.atividades};
    QStringList agents;
    for (const SstExposure* e : exposures) {
        // Decimals are written with four fixed places, so 1.5 and 1.50 give the same text, and an
        // absent value gives an empty field.
        const auto decimal = [](const std::optional<double>& v) { return v ? QString::number(*v, 'f', 4) : QString(); };
        QStringList fields{e->tipo,      e->fatorRisco, e->intensidade, e->tecnica,    e->epcEficaz,
                           e->epiEficaz, e->caEpi,      e->codAgnoc,    e->dscAgnoc,   e->tpAval,
                           decimal(e->intConc), decimal(e->limTol), QString::number(e->unMed), e->tecMedicao,
                           e->utilizEpc, e->utilizEpi};
        for (const QString& c : e->c159) fields << c;
        // One separator joins an exposure's fields and another joins the parts, so a value moving
        // from one field to the next still changes the key.
        agents << fields.join(QChar(0x1f));
    }
    // Two exposures that begin in another order are the same conditions.
    agents.sort();
    parts << agents;
    return parts.join(QChar(0x1e));
}

}  // namespace

std::vector<WorkingConditions> walkConditions(const SstRecord& ppp, const QDate& inicioSst) {
    std::set<QDate> days;
    const auto addBounds = [&days](const SstPeriod& p) {
        if (!usable(p)) return;
        days.insert(p.inicio);
        // The end day is still covered, so the conditions can first change on the day after; 01/03
        // to 31/03 adds 01/03 and 01/04. The set merges a day added by several periods.
        if (p.fim.isValid()) days.insert(p.fim.addDays(1));
    };
    for (const SstPlacement& p : ppp.placements) addBounds(p);
    for (const SstExposure& e : ppp.exposures) addBounds(e);

    struct Stretch {
        QDate inicio;
        std::optional<WorkingConditions> conditions;  // none: no placement
        QString key;
    };
    std::vector<Stretch> stretches;
    for (const QDate& day : days) {
        const SstPlacement* placement = nullptr;
        for (const SstPlacement& p : ppp.placements)
            if (usable(p) && p.covers(day)) placement = &p;  // in start order: the one begun last wins
        Stretch s{day, std::nullopt, QString()};
        if (placement) {
            WorkingConditions c;
            c.inicio = day;
            c.placement = placement;
            for (const SstExposure& e : ppp.exposures)
                if (usable(e) && e.covers(day)) c.exposures.push_back(&e);
            s.key = conditionsKey(*placement, c.exposures);
            s.conditions = std::move(c);
        }
        // An identical placement closed on 31/01 and reopened on 01/02 yields the same key on
        // 01/02, so no new stretch begins. Two days without a placement both have empty keys and
        // merge.
        const bool same = !stretches.empty() && stretches.back().conditions.has_value() == s.conditions.has_value() &&
                          stretches.back().key == s.key;
        if (!same) stretches.push_back(std::move(s));
    }

    std::vector<WorkingConditions> out;
    for (size_t i = 0; i < stretches.size(); ++i) {
        if (!stretches[i].conditions) continue;
        // A stretch lasts until the next stretch begins. If that next start is on or before
        // `inicioSst`, the stretch was over before the SST events began. The last stretch has no
        // successor and is always kept.
        const bool endsBeforeStart = i + 1 < stretches.size() && stretches[i + 1].inicio <= inicioSst;
        if (endsBeforeStart) continue;
        WorkingConditions c = std::move(*stretches[i].conditions);
        // Example: a stretch from 01/01 still in force at an `inicioSst` of 01/06 keeps `inicio`
        // 01/01 and gets `dtIniCondicao` 01/06.
        c.dtIniCondicao = std::max(c.inicio, inicioSst);
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace esocial
