#include "controls/TfrmEdunitPesquisa.h"

#include "controls/search_grid.h"
#include "controls/search_navigator.h"
#include "data/dataset/dataset.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

TfrmEdunitPesquisa::TfrmEdunitPesquisa(fb::Transaction& transaction, QString sql, QString ordemIni, QWidget* parent)
    : QDialog(parent),
      transaction_(transaction),
      sql_(std::move(sql)),
      ordemIni_(std::move(ordemIni)),
      results_(new Dataset(this)),
      campos_(new QListWidget(this)),
      texto_(new QLineEdit(this)),
      confirma_(new QPushButton(QStringLiteral("&Confirma"), this)),
      fechar_(new QPushButton(QStringLiteral("&Fechar"), this)),
      navigator_(new SearchNavigator(this)),
      grid_(new SearchGrid(this)) {
    setWindowTitle(QStringLiteral("Pesquisa"));
    resize(640, 389);
    campos_->setObjectName(QStringLiteral("campos"));
    texto_->setObjectName(QStringLiteral("texto"));
    confirma_->setObjectName(QStringLiteral("confirma"));
    fechar_->setObjectName(QStringLiteral("fechar"));
    grid_->setObjectName(QStringLiteral("grade"));
    confirma_->setAutoDefault(false);
    fechar_->setAutoDefault(false);

    // The column names in two columns of the list.
    campos_->setFlow(QListView::TopToBottom);
    campos_->setWrapping(true);
    campos_->setResizeMode(QListView::Adjust);
    campos_->setMaximumHeight(fontMetrics().height() * 5);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* camposLabel = new QLabel(QStringLiteral("Campo a ser pesquisado"), this);
    camposLabel->setBuddy(campos_);
    auto* textoLabel = new QLabel(QStringLiteral("Informe a Descrição a ser pesquisada"), this);
    textoLabel->setBuddy(texto_);

    auto* left = new QVBoxLayout;
    left->addWidget(camposLabel);
    left->addWidget(campos_);
    auto* right = new QVBoxLayout;
    right->addWidget(textoLabel);
    right->addWidget(texto_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirma_);
    buttons->addWidget(fechar_);
    buttons->addStretch(1);
    buttons->addWidget(navigator_);
    right->addLayout(buttons);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);

    // The query as it is gives the columns to choose from.
    results_->setTransaction(&transaction_);
    results_->setStatements(readOnlyStatements(sql_));
    results_->open();
    columns_ = results_->fieldNames();
    for (const QString& column : columns_) campos_->addItem(column.toUpper());
    if (!columns_.isEmpty()) campos_->setCurrentRow(columns_.size() > 1 ? 1 : 0);
    rebuild();
    grid_->setResults(results_, true);
    navigator_->setDataset(results_);

    connect(texto_, &QLineEdit::textChanged, this, [this] { rebuild(); });
    connect(campos_, &QListWidget::currentRowChanged, this, [this] { rebuild(); });
    connect(confirma_, &QPushButton::clicked, this, &TfrmEdunitPesquisa::confirm);
    connect(fechar_, &QPushButton::clicked, this, &TfrmEdunitPesquisa::reject);
    connect(grid_, &SearchGrid::confirmed, this, &TfrmEdunitPesquisa::confirm);
}

TfrmEdunitPesquisa::~TfrmEdunitPesquisa() = default;

QString TfrmEdunitPesquisa::chosenColumn() const {
    const int row = campos_->currentRow();
    return row >= 0 && row < columns_.size() ? columns_[row] : QString();
}

void TfrmEdunitPesquisa::setChosenColumn(const QString& column) {
    const qsizetype i = columns_.indexOf(column);
    if (i < 0) throw std::invalid_argument("search column is not a column of the query: " + column.toStdString());
    campos_->setCurrentRow(int(i));
}

QVariantList TfrmEdunitPesquisa::chosenRow() const {
    QVariantList row;
    if (!results_->isOpen() || results_->row() < 0) return row;
    for (int i = 0; i < columns_.size(); ++i) row << results_->valueAt(results_->row(), i);
    return row;
}

void TfrmEdunitPesquisa::rebuild() {
    const QString column = chosenColumn();
    if (column.isEmpty()) return;
    query_ = buildEdunitSearch(sql_, columns_, column, texto_->text(), ordemIni_);
    results_->close();
    results_->setStatements(readOnlyStatements(query_.sql));
    for (auto it = query_.params.cbegin(); it != query_.params.cend(); ++it) results_->setParameter(it.key(), it.value());
    results_->open();
}

void TfrmEdunitPesquisa::confirm() {
    if (results_->row() < 0) return;
    accept();
}

void TfrmEdunitPesquisa::reject() {
    results_->close();
    QDialog::reject();
}

void TfrmEdunitPesquisa::keyPressEvent(QKeyEvent* event) {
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

void TfrmEdunitPesquisa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    texto_->setFocus();
}
