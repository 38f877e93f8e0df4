#pragma once

#include "printing/listings/funcao_listing.h"
#include "printing/listings/listing_dialog.h"

class QCheckBox;

// "Relatório do cadastro de funções": every function, or those without a
// CBO, by code or by name, with or without their requirements.
class TfrmImpFuncao : public ListingDialog {
    Q_OBJECT
public:
    explicit TfrmImpFuncao(TfrmDM& dm, QWidget* parent = nullptr);

    ChoiceGroup* ordem() const { return ordem_; }
    ChoiceGroup* tipo() const { return tipo_; }
    QCheckBox* cboVazio() const { return cboVazio_; }

    FuncaoListingOptions options() const;

protected:
    std::unique_ptr<Listing> listing() const override;
    QWidget* fieldFor(ListingField) const override { return nullptr; }

private:
    ChoiceGroup* ordem_;
    ChoiceGroup* tipo_;
    QCheckBox* cboVazio_;
};
