#pragma once

#include "printing/listings/func_listing.h"
#include "printing/listings/listing_dialog.h"

class DateBox;
class QCheckBox;
class QLabel;

// "Relatório de Funcionários": the PPPs chosen by dismissal and emission,
// by a range of codes and a range of current sectors, by name or by code,
// with or without address and placements.
//
// Every time the dialog becomes active (when it opens, and back from a
// lookup, a message, the printer dialog or the preview) its three lists
// start again at "Todos os funcionários", "Alfabética" and "Sintético".
class TfrmImpFunc : public ListingDialog {
    Q_OBJECT
public:
    explicit TfrmImpFunc(TfrmDM& dm, QWidget* parent = nullptr);

    LookupCodeBox* pppInicial() const { return pppInicial_; }
    LookupCodeBox* pppFinal() const { return pppFinal_; }
    ChoiceGroup* imprimirSelecao() const { return selecao_; }
    QLabel* dataDemissaoLabel() const { return dataDemissaoLabel_; }
    DateBox* dataDemissao() const { return dataDemissao_; }
    LookupCodeBox* setorInicial() const { return setorInicial_; }
    LookupCodeBox* setorFinal() const { return setorFinal_; }
    ChoiceGroup* ordem() const { return ordem_; }
    ChoiceGroup* tipo() const { return tipo_; }
    QCheckBox* lotacao() const { return lotacao_; }

    FuncListingOptions options() const;

protected:
    void changeEvent(QEvent* event) override;
    std::unique_ptr<Listing> listing() const override;
    QWidget* fieldFor(ListingField field) const override;

private:
    // The lists' start values; the choices follow FuncSelecao's order.
    void startLists();
    void selecaoChanged();

    LookupCodeBox* pppInicial_;
    LookupCodeBox* pppFinal_;
    ChoiceGroup* selecao_;
    QLabel* dataDemissaoLabel_;
    DateBox* dataDemissao_;
    LookupCodeBox* setorInicial_;
    LookupCodeBox* setorFinal_;
    ChoiceGroup* ordem_;
    ChoiceGroup* tipo_;
    QCheckBox* lotacao_;
};
