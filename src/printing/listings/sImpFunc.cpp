/*
 * Builds the worker-listing dialog, adding its fields in display order through ListingDialog's
 * helpers and keeping a pointer to each. options() reads those widgets into a FuncListingOptions,
 * and listing() hands that to a FuncListing. The dismissal-date row sits beside the "Demitidos"
 * choice and is shown only while that choice is current; selecaoChanged keeps it in step.
 * startLists resets the three choice lists to FuncListingOptions' defaults at construction and
 * again each time the window becomes active. fieldFor maps three ListingFields to their widgets
 * and gives null for the rest.
 */
#include "printing/listings/sImpFunc.h"

#include "printing/listings/choice_group.h"
#include "printing/date_box.h"
#include "printing/listings/listing_texts.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

using namespace listingtext;

TfrmImpFunc::TfrmImpFunc(TfrmDM& dm, QWidget* parent) : ListingDialog(dm, kFuncCaption, parent) {
    setObjectName(QStringLiteral("frmImpFunc"));
    pppInicial_ = addCodeBox(kPppInicial, LookupCodeBox::Table::Mov);
    pppFinal_ = addCodeBox(kPppFinal, LookupCodeBox::Table::Mov);
    selecao_ = addChoices(kImprimirSelecao, {kTodos, kAdmitidos, kDemitidos, kDemitidosSemEmissao, kDemitidosComEmissao});

    // The dismissal date, beside "Todos os demitidos", only while it is chosen.
    dataDemissao_ = new DateBox(this);
    dataDemissaoLabel_ = new QLabel(kDataDemissao, this);
    // As the label's buddy, the date box receives focus when the label's shortcut is used.
    dataDemissaoLabel_->setBuddy(dataDemissao_);
    auto* date = new QWidget(this);
    auto* row = new QHBoxLayout(date);
    // The 12-pixel left margin indents the date row away from the choice it stands beside.
    row->setContentsMargins(12, 0, 0, 0);
    row->addWidget(dataDemissaoLabel_);
    row->addWidget(dataDemissao_);
    // The index cast assumes the choices were added in FuncSelecao's order, so Demitidos's value
    // is also its row in the group.
    selecao_->setBeside(int(FuncSelecao::Demitidos), date);

    setorInicial_ = addCodeBox(kSetorInicial, LookupCodeBox::Table::Setor);
    setorFinal_ = addCodeBox(kSetorFinal, LookupCodeBox::Table::Setor);
    const OrderAndType orderAndType = addOrderAndType();
    ordem_ = orderAndType.ordem;
    tipo_ = orderAndType.tipo;
    lotacao_ = new QCheckBox(kLotacao, this);
    addWide(lotacao_);
    // This is connected before startLists, but startLists also calls selecaoChanged itself, so the
    // date's visibility is set either way.
    connect(selecao_, &ChoiceGroup::currentIndexChanged, this, &TfrmImpFunc::selecaoChanged);
    startLists();
    finish({560, 470});
}

void TfrmImpFunc::startLists() {
    // A default-constructed FuncListingOptions supplies the start values, so the dialog's reset
    // and the options' defaults cannot drift apart.
    const FuncListingOptions start;
    selecao_->setCurrentIndex(int(start.selecao));
    ordem_->setCurrentIndex(int(start.ordem));
    tipo_->setCurrentIndex(int(start.tipo));
    // Called directly so the date row matches the start selection whether or not setCurrentIndex
    // emitted a change.
    selecaoChanged();
}

void TfrmImpFunc::selecaoChanged() {
    const bool demitidos = FuncSelecao(selecao_->currentIndex()) == FuncSelecao::Demitidos;
    dataDemissaoLabel_->setVisible(demitidos);
    dataDemissao_->setVisible(demitidos);
}

void TfrmImpFunc::changeEvent(QEvent* event) {
    ListingDialog::changeEvent(event);
    // The base handler runs first. The reset happens only on gaining activation, not on losing it,
    // so choices made since the dialog last became active survive until it is left and re-entered.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) startLists();
}

FuncListingOptions TfrmImpFunc::options() const {
    FuncListingOptions o;
    o.pppInicial = pppInicial_->text();
    o.pppFinal = pppFinal_->text();
    o.selecao = FuncSelecao(selecao_->currentIndex());
    // The date text is read even while the box is hidden; FuncListing receives whatever was last
    // typed.
    o.dataDemissao = dataDemissao_->text();
    o.setorInicial = setorInicial_->text();
    o.setorFinal = setorFinal_->text();
    o.ordem = ListingOrder(ordem_->currentIndex());
    o.tipo = ListingType(tipo_->currentIndex());
    o.lotacao = lotacao_->isChecked();
    return o;
}

std::unique_ptr<Listing> TfrmImpFunc::listing() const { return std::make_unique<FuncListing>(options()); }

QWidget* TfrmImpFunc::fieldFor(ListingField field) const {
    switch (field) {
    case ListingField::PppInicial: return pppInicial_;
    case ListingField::SetorInicial: return setorInicial_;
    case ListingField::DataDemissao: return dataDemissao_;
    // PppFinal, SetorFinal and every other field have no widget here, so they map to null.
    default: return nullptr;
    }
}
