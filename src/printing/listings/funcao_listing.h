#pragma once

#include "printing/listings/listing.h"

// The options of the function report as its dialog holds them.
struct FuncaoListingOptions {
    ListingOrder ordem = ListingOrder::Codigo;
    ListingType tipo = ListingType::Analitico;
    // Only functions whose CBO is null (a CBO of blanks is a value, not null).
    bool cboVazio = false;
};

// The function report: every function, or those without a CBO, by code or
// by name; the analytic type adds each function's activity requirements.
class FuncaoListing : public Listing {
public:
    explicit FuncaoListing(FuncaoListingOptions options) : options_(options) {}

    std::optional<ListingRefusal> refusal() const override { return std::nullopt; }
    ListingStatement statement() const;
    report::Report build(fb::Transaction& transaction, const QString& empresa) override;
    QString fileName() const override;

private:
    FuncaoListingOptions options_;
};
