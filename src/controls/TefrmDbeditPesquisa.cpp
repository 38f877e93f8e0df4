#include "controls/TefrmDbeditPesquisa.h"

#include "controls/search_grid.h"
#include "controls/search_navigator.h"
#include "data/dataset/dataset.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TefrmDbeditPesquisa::TefrmDbeditPesquisa(fb::Transaction& transaction, QString eSQL, const QString& initialText,
                                         QWidget* parent)
    : QDialog(parent),
      transaction_(transaction),
      eSQL_(std::move(eSQL)),
      results_(new Dataset(this)),
      texto_(new QLineEdit(this)),
      porCodigo_(new QRadioButton(QStringLiteral("Co&digo"), this)),
      porNome_(new QRadioButton(QStringLiteral("&Nome"), this)),
      confirma_(new QPushButton(QStringLiteral("&Confirma"), this)),
      fechar_(new QPushButton(QStringLiteral("&Fechar"), this)),
      navigator_(new SearchNavigator(this)),
      grid_(new SearchGrid(this)) {
    setWindowTitle(QStringLiteral("Pesquisa"));
    resize(640, 389);
    texto_->setObjectName(QStringLiteral("texto"));
    porCodigo_->setObjectName(QStringLiteral("porCodigo"));
    porNome_->setObjectName(QStringLiteral("porNome"));
    confirma_->setObjectName(QStringLiteral("confirma"));
    fechar_->setObjectName(QStringLiteral("fechar"));
    grid_->setObjectName(QStringLiteral("grade"));
    // Enter belongs to the search box, not to a default button.
    confirma_->setAutoDefault(false);
    fechar_->setAutoDefault(false);

    auto* label = new QLabel(QStringLiteral("Informe a Descrição a ser pesquisada"), this);
    label->setBuddy(texto_);
    auto* ordem = new QGroupBox(QStringLiteral("Ordem da Pesquisa"), this);
    auto* ordemLayout = new QHBoxLayout(ordem);
    ordemLayout->addWidget(porCodigo_);
    ordemLayout->addWidget(porNome_);
    porNome_->setChecked(true);

    auto* top = new QHBoxLayout;
    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(label);
    textColumn->addWidget(texto_);
    top->addLayout(textColumn, 1);
    top->addWidget(ordem);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirma_);
    buttons->addWidget(fechar_);
    buttons->addStretch(1);
    buttons->addWidget(navigator_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);

    texto_->setText(initialText);
    rebuild();
    grid_->setResults(results_);
    navigator_->setDataset(results_);

    connect(texto_, &QLineEdit::textChanged, this, [this] { rebuild(); });
    connect(porCodigo_, &QRadioButton::toggled, this, [this] { rebuild(); });
    connect(confirma_, &QPushButton::clicked, this, &TefrmDbeditPesquisa::confirm);
    connect(fechar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &SearchGrid::confirmed, this, &TefrmDbeditPesquisa::confirm);
}

TefrmDbeditPesquisa::~TefrmDbeditPesquisa() = default;

SearchOrder TefrmDbeditPesquisa::order() const {
    return porCodigo_->isChecked() ? SearchOrder::Codigo : SearchOrder::Nome;
}

void TefrmDbeditPesquisa::setOrder(SearchOrder order) {
    (order == SearchOrder::Codigo ? porCodigo_ : porNome_)->setChecked(true);
}

void TefrmDbeditPesquisa::rebuild() {
    query_ = buildDbeditSearch(eSQL_, texto_->text(), order());
    results_->close();
    results_->setStatements(readOnlyStatements(query_.sql));
    results_->setTransaction(&transaction_);
    for (auto it = query_.params.cbegin(); it != query_.params.cend(); ++it) results_->setParameter(it.key(), it.value());
    results_->open();
}

void TefrmDbeditPesquisa::confirm() {
    const int row = results_->row();
    if (row < 0) return;
    code_ = results_->valueAt(row, 0);
    name_ = results_->valueAt(row, 1);
    accept();
}

void TefrmDbeditPesquisa::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F10) {
        confirm();
        return;
    }
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F5) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TefrmDbeditPesquisa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    texto_->setFocus();
}
