/*
 * Builds the sector-listing dialog: two sector code boxes and an order choice. options() reads
 * them into a SetorListingOptions, and listing() wraps that in a SetorListing. fieldFor gives the
 * initial box for SetorInicial and null for every other field.
 */
#include "printing/listings/sImpSetor.h"

#include "printing/listings/choice_group.h"
#include "printing/listings/listing_texts.h"

using namespace listingtext;

TfrmImpSetor::TfrmImpSetor(TfrmDM& dm, QWidget* parent) : ListingDialog(dm, kSetorCaption, parent) {
    setObjectName(QStringLiteral("frmImpSetor"));
    setorInicial_ = addCodeBox(kSetorInicial, LookupCodeBox::Table::Setor);
    setorFinal_ = addCodeBox(kSetorFinal, LookupCodeBox::Table::Setor);
    // Codigo comes before Alfabetica because options() casts the current index straight to
    // ListingOrder.
    ordem_ = addChoices(kOrdenar, {kCodigo, kAlfabetica});
    finish({420, 200});
}

SetorListingOptions TfrmImpSetor::options() const {
    return {setorInicial_->text(), setorFinal_->text(),
            ListingOrder(ordem_->currentIndex())};
}

std::unique_ptr<Listing> TfrmImpSetor::listing() const { return std::make_unique<SetorListing>(options()); }

QWidget* TfrmImpSetor::fieldFor(ListingField field) const {
    return field == ListingField::SetorInicial ? setorInicial_ : nullptr;
}
