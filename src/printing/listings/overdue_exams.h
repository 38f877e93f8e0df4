#pragma once

#include "printing/listings/listing.h"

#include <QDate>
#include <QVariant>
#include <optional>

// When a periodic exam falls due: its date plus the interval of its type,
// 365 days for an annual exam ("1"), 730 for a biennial one ("2"), 180 for a
// semiannual one ("S") and 90 for a quarterly one ("T"). Preview and print
// use the same intervals, so what the preview shows is what prints. Nothing
// for any other type, or for an exam without a date.
std::optional<QDate> proximoExame(const QVariant& data, const QString& tipo);

// The overdue-exams report's period as its dialog holds it, dd/mm/yyyy.
struct OverdueExamsOptions {
    QString dataInicial;
    QString dataFinal;
};

// Every periodic exam of every PPP whose next date falls in the period, both
// ends included, each exam on its own: a worker with two annual exams due
// in the period is listed twice. Exams whose PPP is gone are left out; a PPP
// without a name is listed as "(sem nome)". The list is built in memory and handed to
// the listing, ordered by PPP code; nothing is written to the database.
class OverdueExamsListing : public Listing {
public:
    explicit OverdueExamsListing(OverdueExamsOptions options) : options_(std::move(options)) {}

    std::optional<ListingRefusal> refusal() const override;
    report::Report build(fb::Transaction& transaction, const QString& empresa) override;
    QString fileName() const override;

    // The exams that fall due in the period: columns CODIGO, NOME,
    // DESCRICAO, DT_EXAME, PROX_EXA, by PPP code and then by due date.
    report::Rows vencidos(fb::Transaction& transaction) const;

private:
    OverdueExamsOptions options_;
};
