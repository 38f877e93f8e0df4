/*
 * Builds the free lookup search dialog. The query is first opened as given, only to learn its
 * column names, which fill the column list. After that, every change of text or chosen column runs
 * rebuild, which asks buildEdunitSearch for a query on that column and hands it to runQuery.
 * confirm leaves the results open, so chosenRow can still read the row after the dialog closes;
 * reject closes them first, after which chosenRow is empty.
 */
#include "controls/TfrmEdunitPesquisa.h"

#include "controls/search_grid.h"
#include "data/dataset/dataset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <stdexcept>

TfrmEdunitPesquisa::TfrmEdunitPesquisa(fb::Transaction& transaction, QString sql, QString ordemIni, QWidget* parent)
    : SearchDialog(transaction, parent),
      sql_(std::move(sql)),
      ordemIni_(std::move(ordemIni)),
      campos_(new QListWidget(this)) {
    campos_->setObjectName(QStringLiteral("campos"));

    // The column names in two columns of the list.
    campos_->setFlow(QListView::TopToBottom);
    campos_->setWrapping(true);
    campos_->setResizeMode(QListView::Adjust);
    // Five text lines high at most; with wrapping on, items that do not fit in one column flow
    // into the next.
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
    right->addLayout(buttonRow());
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);

    // The query as it is gives the columns to choose from.
    results_->setStatements(readOnlyStatements(sql_));
    results_->open();
    columns_ = results_->fieldNames();
    for (const QString& column : columns_) campos_->addItem(searchHeading(column));
    // The second column is the starting choice when there are two or more, so a code-and-name
    // query starts on the name; a single column starts on itself.
    if (!columns_.isEmpty()) campos_->setCurrentRow(columns_.size() > 1 ? 1 : 0);
    rebuild();
    grid_->setResults(results_, true);

    connect(texto_, &QLineEdit::textChanged, this, [this] { rebuild(); });
    connect(campos_, &QListWidget::currentRowChanged, this, [this] { rebuild(); });
}

TfrmEdunitPesquisa::~TfrmEdunitPesquisa() = default;

QString TfrmEdunitPesquisa::chosenColumn() const {
    const int row = campos_->currentRow();
    // Empty when no item is current, which makes rebuild return without running a query.
    return row >= 0 && row < columns_.size() ? columns_[row] : QString();
}

void TfrmEdunitPesquisa::setChosenColumn(const QString& column) {
    const qsizetype i = columns_.indexOf(column);
    if (i < 0) throw std::invalid_argument("search column is not a column of the query: " + column.toStdString());
    // Moving to a different item emits currentRowChanged and so rebuilds; choosing the current
    // column again runs no query.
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
    runQuery(buildEdunitSearch(sql_, columns_, column, texto_->text(), ordemIni_));
}

void TfrmEdunitPesquisa::confirm() {
    if (results_->row() < 0) return;
    accept();
}

void TfrmEdunitPesquisa::reject() {
    results_->close();
    QDialog::reject();
}
