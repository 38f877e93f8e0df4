/*
 * Builds the lookup search dialog around the inherited text box, grid and results. The text and
 * the order buttons feed rebuild, which passes the query that buildDbeditSearch forms from them to
 * runQuery. confirm copies the current row's first two columns out before accepting.
 */
#include "controls/TefrmDbeditPesquisa.h"

#include "controls/search_grid.h"
#include "data/dataset/dataset.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TefrmDbeditPesquisa::TefrmDbeditPesquisa(fb::Transaction& transaction, QString eSQL, const QString& initialText,
                                         QWidget* parent, SearchMatch match)
    : SearchDialog(transaction, parent),
      eSQL_(std::move(eSQL)),
      match_(match),
      porCodigo_(new QRadioButton(QStringLiteral("Có&digo"), this)),
      porNome_(new QRadioButton(QStringLiteral("&Nome"), this)) {
    porCodigo_->setObjectName(QStringLiteral("porCodigo"));
    porNome_->setObjectName(QStringLiteral("porNome"));

    auto* label = new QLabel(QStringLiteral("Informe a Descrição a ser pesquisada"), this);
    label->setBuddy(texto_);
    auto* ordem = new QGroupBox(QStringLiteral("Ordem da Pesquisa"), this);
    auto* ordemLayout = new QHBoxLayout(ordem);
    ordemLayout->addWidget(porCodigo_);
    ordemLayout->addWidget(porNome_);
    // Checked before the signals are connected, so the default order starts no query of its own.
    // Both buttons end up children of the group box, where Qt makes them mutually exclusive.
    porNome_->setChecked(true);

    auto* top = new QHBoxLayout;
    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(label);
    textColumn->addWidget(texto_);
    top->addLayout(textColumn, 1);
    top->addWidget(ordem);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttonRow());
    layout->addWidget(grid_, 1);

    texto_->setText(initialText);
    // One query for the initial text, run here because the textChanged connection is only made
    // afterwards.
    rebuild();
    grid_->setResults(results_);

    connect(texto_, &QLineEdit::textChanged, this, [this] { rebuild(); });
    // Only one button is watched: checking either one toggles this one, so each change of order
    // rebuilds once.
    connect(porCodigo_, &QRadioButton::toggled, this, [this] { rebuild(); });
}

TefrmDbeditPesquisa::~TefrmDbeditPesquisa() = default;

SearchOrder TefrmDbeditPesquisa::order() const {
    return porCodigo_->isChecked() ? SearchOrder::Codigo : SearchOrder::Nome;
}

void TefrmDbeditPesquisa::setOrder(SearchOrder order) {
    (order == SearchOrder::Codigo ? porCodigo_ : porNome_)->setChecked(true);
}

void TefrmDbeditPesquisa::rebuild() { runQuery(buildDbeditSearch(eSQL_, texto_->text(), order(), match_)); }

void TefrmDbeditPesquisa::confirm() {
    const int row = results_->row();
    // Without a current row the dialog stays open, and code and name keep their earlier values.
    if (row < 0) return;
    code_ = results_->valueAt(row, 0);
    name_ = results_->valueAt(row, 1);
    accept();
}
