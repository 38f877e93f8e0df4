#pragma once

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <vector>

namespace fb {
class Transaction;
}

// The exposure entry of "Lançamento automático": a new exposure, open from a
// start date, for every worker who holds a function now. Planned first, so
// the user is told what will change before anything is written:
//  - only PPPs whose placement in the function is open (no end date) take
//    it: a risk found today concerns who does that work today;
//  - it starts on the date typed, or on the placement's start where that
//    comes later (such PPPs are listed);
//  - a PPP that already has the same exposure open is left alone (listed),
//    so running the entry again writes nothing;
//  - a finalized PPP is never written (listed as "finalizado, não alterado").
struct ExposurePlan {
    struct Target {
        qlonglong codMov = 0;
        QDate inicio;
    };
    std::vector<Target> targets;
    QStringList inicioDaLotacao;  // "000012 JOSÉ: a partir de 01/05/2026, início da lotação"
    QStringList identicas;        // "000013 MARIA"
    QStringList finalizados;      // "000014 ANA"
};

// `values`: the exposure's columns (TIPO … CA_EPI, C15_9_A … C15_9_E and
// the eSocial ones) as they are to be written.
ExposurePlan planExposures(fb::Transaction& transaction, const QVariant& funcao, const QDate& inicio,
                           const QVariantMap& values);

// Writes the plan's exposures, open, with `values`.
void writeExposures(fb::Transaction& transaction, const ExposurePlan& plan, const QVariantMap& values);

// What the entry's result lists, one line each, under its heading.
QStringList exposurePlanNotes(const ExposurePlan& plan);
