#pragma once

#include "printing/listings/listing.h"

#include <QDate>
#include <QVariant>
#include <optional>

// The periodic exam types and their intervals in calendar months: "1"
// annual (12), "2" biennial (24), "S" semiannual (6), "T" quarterly (3) and
// "P" periodic, every `mesesPeriodico` months as the company sets it
// (EMPRESA.MESES_PERIODICO; a year when it sets none).
inline constexpr int kMesesPeriodicoPadrao = 12;

// When a periodic exam falls due: its date plus its type's interval in
// calendar months, the same day of the month (an annual exam of 10/01/2014
// on 10/01/2015), or the month's last day where that day is missing (29/02
// → 28/02). Nothing for any other type, or for an exam without a date.
std::optional<QDate> proximoExame(const QVariant& data, const QString& tipo,
                                  int mesesPeriodico = kMesesPeriodicoPadrao);

// The overdue-exams report's period as its dialog holds it, dd/mm/yyyy.
struct OverdueExamsOptions {
    QString dataInicial;
    QString dataFinal;
};

// The workers to call in for a periodic exam in the period, both ends
// included: for each worker still employed (no dismissal date) and each
// exam nature (17.3), only the latest exam counts, and it is listed when it
// is of a periodic type whose due date falls in the period. So an exam done
// again is no longer due, and a dismissed worker is not called in. A PPP
// without a name is listed as "(sem nome)"; exams whose PPP is gone are
// left out. Built in memory, ordered by PPP code and then due date; nothing
// is written to the database. The page header says which types it covers.
class OverdueExamsListing : public Listing {
public:
    explicit OverdueExamsListing(OverdueExamsOptions options) : options_(std::move(options)) {}

    // Also a period whose end comes before its start.
    std::optional<ListingRefusal> refusal() const override;
    report::Report build(fb::Transaction& transaction, const QString& empresa) override;
    QString fileName() const override;

    // The exams that fall due in the period: columns CODIGO, NOME, EXAME
    // (the nature and the type, "AUDIOMETRIA - 1 - Periódico Anual"),
    // DESCRICAO, DT_EXAME, PROX_EXA, by PPP code and then by due date.
    report::Rows vencidos(fb::Transaction& transaction) const;

    // What the page header says the listing covers.
    static QString scope(int mesesPeriodico, const QDate& inicial, const QDate& final);

private:
    OverdueExamsOptions options_;
};
