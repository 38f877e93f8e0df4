#pragma once

#include "esocial/event_content.h"
#include "esocial/sst_record.h"

#include <QStringList>
#include <optional>
#include <vector>

// From a PPP to the contents of its SST events: the S-2240 of each change of
// working conditions and the S-2220 of each ASO, from the start of the SST
// events on, with every code the PPP keeps mapped to eSocial's. What the
// layout requires and the PPP lacks refuses the event, with every reason in
// Portuguese, and never becomes a guessed value.

namespace esocial {

struct EventTypes {
    bool s2240 = true;
    bool s2220 = true;
};

struct MappedEvent {
    EventContent content;
    QStringList avisos;
};

struct RefusedEvent {
    EventType type = EventType::S2240;
    QDate referencia;
    QStringList motivos;
};

struct PppEvents {
    std::vector<MappedEvent> events;
    std::vector<RefusedEvent> refused;
    QStringList recusas;  // the PPP gives no event at all
    QStringList avisos;
};

PppEvents mapPppEvents(const SstRecord& ppp, EventTypes types);

// The mappings, one by one.
std::optional<int> tpExameOcupFor(const QString& tipo);  // 17.2: A 0; P, T, S, 1, 2 1; R 2; M 3; D 9
int ordExameFor(const QString& exame);                   // 17.4: R 1, S 2; 0 otherwise
int indResultFor(const SstExame& exame);                 // first of Normal, Alterado, Estável, Agravamento: 1-4
// utilizEPC/eficEpc and utilizEPI/eficEpi/epi/epiCompl of an exposure: the
// eSocial columns, or when empty 15.6/15.7 ("A" 0; "S", "N" 2 with that
// efficacy); the CA of 15.8; 15.9 A-E. Missing values go to `motivos`.
EpcEpi epcEpiFor(const SstExposure& exposure, QStringList& motivos);
// A decimal as eSocial writes it: a point, at most four decimals, no
// trailing zeros.
QString decimalText(double value);

// The longest dscAtivDes, obsProc and obsCompl.
inline constexpr int kTexto999 = 999;

}  // namespace esocial
