#include "controls/search_dialog.h"

#include "controls/lookup_keys.h"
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
      confirma_(new QPushButton(lookupkeys::kConfirmaCaption, this)),
      fechar_(new QPushButton(lookupkeys::kCancelaCaption, this)),
      navigator_(new SearchNavigator(this)),
      grid_(new SearchGrid(this)) {
    setWindowTitle(QStringLiteral("Pesquisa"));
    resize(640, 389);
    texto_->setObjectName(QStringLiteral("texto"));
    texto_->setMaxLength(kSearchTextMaxLength);
    confirma_->setObjectName(QStringLiteral("confirma"));
    fechar_->setObjectName(QStringLiteral("fechar"));
    grid_->setObjectName(QStringLiteral("grade"));
    // No default button: Enter presses the button that has the focus, moves
    // on from the search box and confirms in the grid.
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

bool SearchDialog::handleKey(const QKeyEvent* event) {
    if (lookupkeys::isPlain(event, lookupkeys::kConfirma)) {
        confirm();
        return true;
    }
    if (lookupkeys::isPlain(event, lookupkeys::kCancela)) {
        reject();
        return true;
    }
    return false;
}

void SearchDialog::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event)) QDialog::keyPressEvent(event);
}

// The keys reach the dialog before its controls: the list of columns and the
// grid would otherwise take F-keys of their own.
bool SearchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event))) return true;
    return QDialog::eventFilter(watched, event);
}

void SearchDialog::showEvent(QShowEvent* event) {
    // Every control is in place by now, those of the dialog's own kind too.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    QDialog::showEvent(event);
    texto_->setFocus();
}
