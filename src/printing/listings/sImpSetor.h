#pragma once

#include "printing/listings/listing_dialog.h"
#include "printing/listings/setor_listing.h"

// "Relatório do cadastro de setores": every sector, or a range of them, by
// code or by name.
class TfrmImpSetor : public ListingDialog {
    Q_OBJECT
public:
    explicit TfrmImpSetor(TfrmDM& dm, QWidget* parent = nullptr);

    LookupCodeBox* setorInicial() const { return setorInicial_; }
    LookupCodeBox* setorFinal() const { return setorFinal_; }
    ChoiceGroup* ordem() const { return ordem_; }

    SetorListingOptions options() const;

protected:
    std::unique_ptr<Listing> listing() const override;
    QWidget* fieldFor(ListingField field) const override;

private:
    LookupCodeBox* setorInicial_;
    LookupCodeBox* setorFinal_;
    ChoiceGroup* ordem_;
};
