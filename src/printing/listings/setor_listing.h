#pragma once

#include "printing/listings/listing.h"

// The options of the sector report as its dialog holds them.
struct SetorListingOptions {
    QString setorInicial;  // as typed
    QString setorFinal;
    ListingOrder ordem = ListingOrder::Codigo;
};

// The sector report: every sector, or those whose code lies in a range, by
// code or by name.
class SetorListing : public Listing {
public:
    explicit SetorListing(SetorListingOptions options) : options_(std::move(options)) {}

    std::optional<ListingRefusal> refusal() const override;
    // Throws (in Portuguese) when a sector typed is no number.
    ListingStatement statement() const;
    report::Report build(fb::Transaction& transaction, const QString& empresa) override;
    QString fileName() const override;

private:
    SetorListingOptions options_;
};
