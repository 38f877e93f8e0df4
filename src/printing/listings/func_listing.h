#pragma once

#include "printing/listings/listing.h"

// Which workers the worker report lists.
enum class FuncSelecao { Todos, Admitidos, Demitidos, DemitidosSemEmissao, DemitidosComEmissao };

// The options of the worker report as its dialog holds them.
struct FuncListingOptions {
    QString pppInicial;  // as typed
    QString pppFinal;
    FuncSelecao selecao = FuncSelecao::Todos;
    QString dataDemissao;  // as typed; counts only with "Todos os demitidos"
    QString setorInicial;
    QString setorFinal;
    ListingOrder ordem = ListingOrder::Alfabetica;
    ListingType tipo = ListingType::Sintetico;
    bool lotacao = false;  // each worker's placements under him
};

// The worker report: the PPPs chosen by dismissal, emission, a range of
// codes and a range of current sectors, by name or by code; the analytic
// type adds the address, the check box the placements.
//
// Print and preview list the same PPPs, by the PPP's current sector.
class FuncListing : public Listing {
public:
    explicit FuncListing(FuncListingOptions options) : options_(std::move(options)) {}

    std::optional<ListingRefusal> refusal() const override;
    // Throws (in Portuguese) when a code typed is no number.
    ListingStatement statement() const;
    report::Report build(fb::Transaction& transaction, const QString& empresa) override;
    QString fileName() const override;

private:
    FuncListingOptions options_;
};
