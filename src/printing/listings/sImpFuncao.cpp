#include "printing/listings/sImpFuncao.h"

#include "printing/listings/choice_group.h"
#include "printing/listings/listing_texts.h"

#include <QCheckBox>

using namespace listingtext;

// Builds the function-listing dialog: the order and type lists plus a checkbox for functions
// without a CBO. options() reads them into a FuncaoListingOptions, and listing() wraps that in a
// FuncaoListing. fieldFor, in the header, always gives null.
TfrmImpFuncao::TfrmImpFuncao(TfrmDM& dm, QWidget* parent) : ListingDialog(dm, kFuncaoCaption, parent) {
    setObjectName(QStringLiteral("frmImpFuncao"));
    const OrderAndType orderAndType = addOrderAndType();
    ordem_ = orderAndType.ordem;
    tipo_ = orderAndType.tipo;
    cboVazio_ = new QCheckBox(kCboVazio, this);
    addWide(cboVazio_);
    finish({460, 200});
}

FuncaoListingOptions TfrmImpFuncao::options() const {
    // The braced list follows FuncaoListingOptions' member order: order, type, then the empty-CBO
    // flag. Each enum cast relies on the list's rows being in that enum's order.
    return {ListingOrder(ordem_->currentIndex()), ListingType(tipo_->currentIndex()), cboVazio_->isChecked()};
}

std::unique_ptr<Listing> TfrmImpFuncao::listing() const { return std::make_unique<FuncaoListing>(options()); }
