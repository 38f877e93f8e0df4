#include "controls/search_dialog.h"

#include "controls/search_grid.h"
#include "controls/search_navigator.h"
#include "data/dataset/dataset.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

SearchDialog::SearchDialog(fb::Transaction& transaction, QWidget* parent)
    : QDialog(parent),
      transaction_(transaction),
      results_(new Dataset(this)),
      texto_(new QLineEdit(this)),
      confirma_(new QPushButton(QStringLiteral("&Confirma"), this)),
      fechar_(new QPushButton(QStringLiteral("&Fechar"), this)),
      navigator_(new SearchNavigator(this)),
      grid_(new SearchGrid(this)) {
    setWindowTitle(QStringLiteral("Pesquisa"));
    resize(640, 389);
    texto_->setObjectName(QStringLiteral("texto"));
    texto_->setMaxLength(kSearchTextMaxLength);
    confirma_->setObjectName(QStringLiteral("confirma"));
    fechar_->setObjectName(QStringLiteral("fechar"));
    grid_->setObjectName(QStringLiteral("grade"));
    // Enter belongs to the search box, not to a default button.
    confirma_->setAutoDefault(false);
    fechar_->setAutoDefault(false);
    results_->setTransaction(&transaction_);
    navigator_->setDataset(results_);

    connect(confirma_, &QPushButton::clicked, this, [this] { confirm(); });
    connect(fechar_, &QPushButton::clicked, this, [this] { reject(); });
    connect(grid_, &SearchGrid::confirmed, this, [this] { confirm(); });
}

QHBoxLayout* SearchDialog::buttonRow() {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirma_);
    buttons->addWidget(fechar_);
    buttons->addStretch(1);
    buttons->addWidget(navigator_);
    return buttons;
}

void SearchDialog::runQuery(SearchQuery query) {
    query_ = std::move(query);
    results_->close();
    results_->setStatements(readOnlyStatements(query_.sql));
    for (auto it = query_.params.cbegin(); it != query_.params.cend(); ++it) results_->setParameter(it.key(), it.value());
    results_->open();
}

void SearchDialog::keyPressEvent(QKeyEvent* event) {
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

void SearchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    texto_->setFocus();
}
