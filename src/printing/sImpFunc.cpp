/*
 * Builds the employee listing dialog on ListingDialog: code ranges, a selection list whose
 * dismissal-date field shows only for the dismissed choice, order, type and a check box. options()
 * reads the widgets into FuncListingOptions, and listing() turns those into a FuncListing.
 */
#include "printing/sImpFunc.h"

#include "printing/choice_group.h"
#include "printing/date_box.h"
#include "printing/listing_texts.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

using namespace listingtext;

namespace {

// Positions in the order and type lists below: alphabetical and synthetic are the second choice of
// each, so these must follow any change to those lists.
constexpr int kAlfabeticaIndex = 1;
constexpr int kSinteticoIndex = 1;

}  // namespace

TfrmImpFunc::TfrmImpFunc(TfrmDM& dm, QWidget* parent) : ListingDialog(dm, kFuncCaption, parent) {
    setObjectName(QStringLiteral("frmImpFunc"));
    pppInicial_ = addCodeBox(kPppInicial, LookupCodeBox::Table::Mov);
    pppFinal_ = addCodeBox(kPppFinal, LookupCodeBox::Table::Mov);
    // The choices' order must match FuncSelecao, since the index is cast to it.
    selecao_ = addChoices(kImprimirSelecao, {kTodos, kAdmitidos, kDemitidos, kDemitidosSemEmissao, kDemitidosComEmissao});

    // The dismissal date, beside the list, only while "Todos os demitidos" is chosen.
    dataDemissao_ = new DateBox(this);
    dataDemissaoLabel_ = new QLabel(kDataDemissao, this);
    dataDemissaoLabel_->setBuddy(dataDemissao_);
    auto* date = new QHBoxLayout;
    // Indents the date row 12 px under the list.
    date->setContentsMargins(12, 0, 0, 0);
    date->addWidget(dataDemissaoLabel_);
    date->addWidget(dataDemissao_);
    date->addStretch(1);
    auto* row = new QWidget(this);
    row->setLayout(date);
    addWide(row);

    setorInicial_ = addCodeBox(kSetorInicial, LookupCodeBox::Table::Setor);
    setorFinal_ = addCodeBox(kSetorFinal, LookupCodeBox::Table::Setor);
    ordem_ = addChoices(kOrdenar, {kCodigo, kAlfabetica});
    tipo_ = addChoices(kTipo, {kAnalitico, kSintetico});
    lotacao_ = new QCheckBox(kLotacao, this);
    addWide(lotacao_);
    connect(selecao_, &ChoiceGroup::currentIndexChanged, this, &TfrmImpFunc::selecaoChanged);
    startLists();
    finish({600, 420});
}

void TfrmImpFunc::startLists() {
    // Defaults: all employees, alphabetical, synthetic; the date field is then shown or hidden to
    // match.
    selecao_->setCurrentIndex(0);
    ordem_->setCurrentIndex(kAlfabeticaIndex);
    tipo_->setCurrentIndex(kSinteticoIndex);
    selecaoChanged();
}

void TfrmImpFunc::selecaoChanged() {
    const bool demitidos = FuncSelecao(selecao_->currentIndex()) == FuncSelecao::Demitidos;
    dataDemissaoLabel_->setVisible(demitidos);
    dataDemissao_->setVisible(demitidos);
}

void TfrmImpFunc::changeEvent(QEvent* event) {
    ListingDialog::changeEvent(event);
    // Each time the dialog becomes the active window, the lists go back to their defaults.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) startLists();
}

FuncListingOptions TfrmImpFunc::options() const {
    FuncListingOptions o;
    o.pppInicial = pppInicial_->text();
    o.pppFinal = pppFinal_->text();
    o.selecao = FuncSelecao(selecao_->currentIndex());
    o.dataDemissao = dataDemissao_->text();
    o.setorInicial = setorInicial_->text();
    o.setorFinal = setorFinal_->text();
    // Any index other than the alphabetical one means order by code.
    o.ordem = ordem_->currentIndex() == kAlfabeticaIndex ? ListingOrder::Alfabetica : ListingOrder::Codigo;
    o.tipo = tipo_->currentIndex() == kSinteticoIndex ? ListingType::Sintetico : ListingType::Analitico;
    o.lotacao = lotacao_->isChecked();
    return o;
}

std::unique_ptr<Listing> TfrmImpFunc::listing() const { return std::make_unique<FuncListing>(options()); }

// Returns the widget for a listing field this dialog has, nullptr for any other.
QWidget* TfrmImpFunc::fieldFor(ListingField field) const {
    switch (field) {
    case ListingField::PppInicial: return pppInicial_;
    case ListingField::SetorInicial: return setorInicial_;
    case ListingField::DataDemissao: return dataDemissao_;
    default: return nullptr;
    }
}
