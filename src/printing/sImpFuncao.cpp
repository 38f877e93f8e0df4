/*
 * Builds the function listing dialog: order and type lists and a check box, read by options() into
 * FuncaoListingOptions for a FuncaoListing.
 */
#include "printing/sImpFuncao.h"

#include "printing/choice_group.h"
#include "printing/listing_texts.h"

#include <QCheckBox>

using namespace listingtext;

TfrmImpFuncao::TfrmImpFuncao(TfrmDM& dm, QWidget* parent) : ListingDialog(dm, kFuncaoCaption, parent) {
    setObjectName(QStringLiteral("frmImpFuncao"));
    ordem_ = addChoices(kOrdenar, {kCodigo, kAlfabetica});
    tipo_ = addChoices(kTipo, {kAnalitico, kSintetico});
    cboVazio_ = new QCheckBox(kCboVazio, this);
    addWide(cboVazio_);
    finish({420, 260});
}

FuncaoListingOptions TfrmImpFuncao::options() const {
    // Index 1, the second choice, means alphabetical order and the synthetic type; index 0 means
    // the others.
    return {ordem_->currentIndex() == 1 ? ListingOrder::Alfabetica : ListingOrder::Codigo,
            tipo_->currentIndex() == 1 ? ListingType::Sintetico : ListingType::Analitico, cboVazio_->isChecked()};
}

std::unique_ptr<Listing> TfrmImpFuncao::listing() const { return std::make_unique<FuncaoListing>(options()); }
