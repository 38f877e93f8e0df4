#pragma once

#include "printing/listings/listing.h"

#include <QHash>

// The worker listing: per PPP a line with its code, name, work card, and
// admission and dismissal dates; for the analytic type the address under it
// with a separator; with placements, one small line per placement (function,
// sector, post, CBO), the block ruled below.
class TfrmImpFunc1 {
public:
    // The placements of each PPP, by its code: columns FUNC, SETO, CARGO, CBO.
    using Lotacoes = QHash<qint64, report::Rows>;

    // `scope`: what the selection lists, said under the title; empty for everybody.
    TfrmImpFunc1(report::Rows ppps, const QString& empresa, ListingType tipo, bool lotacao, Lotacoes lotacoes,
                 const QString& scope = {});

    report::Report& RLReport1() { return RLReport1_; }
    report::Report take() { return std::move(RLReport1_); }

private:
    report::Report RLReport1_;
};
