/*
 * Lets four auto-raise tool buttons with the style's media icons move the dataset to its first,
 * prior, next or last row. A click does nothing while no dataset is set or the dataset is closed.
 * After setDataset, each scroll and row reset of the dataset re-enables the buttons: the back
 * buttons turn off at the beginning, the forward buttons at the end, and all four when there are
 * no rows.
 */
#include "controls/search_navigator.h"

#include "data/dataset/dataset.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {

QToolButton* navigationButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& name, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

SearchNavigator::SearchNavigator(QWidget* parent)
    : QWidget(parent),
      first_(navigationButton(this, QStyle::SP_MediaSkipBackward, QStringLiteral("primeiro"), QStringLiteral("Primeiro"))),
      prior_(navigationButton(this, QStyle::SP_MediaSeekBackward, QStringLiteral("anterior"), QStringLiteral("Anterior"))),
      next_(navigationButton(this, QStyle::SP_MediaSeekForward, QStringLiteral("proximo"), QStringLiteral("Próximo"))),
      last_(navigationButton(this, QStyle::SP_MediaSkipForward, QStringLiteral("ultimo"), QStringLiteral("Último"))) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* b : {first_, prior_, next_, last_}) layout->addWidget(b);
    connect(first_, &QToolButton::clicked, this, [this] { if (dataset_ && dataset_->isOpen()) dataset_->first(); });
    connect(prior_, &QToolButton::clicked, this, [this] { if (dataset_ && dataset_->isOpen()) dataset_->prior(); });
    connect(next_, &QToolButton::clicked, this, [this] { if (dataset_ && dataset_->isOpen()) dataset_->next(); });
    connect(last_, &QToolButton::clicked, this, [this] { if (dataset_ && dataset_->isOpen()) dataset_->last(); });
    // With no dataset yet, every button starts disabled.
    updateButtons();
}

void SearchNavigator::setDataset(Dataset* dataset) {
    // A dataset set before stops updating the buttons.
    if (dataset_) disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    connect(dataset_, &Dataset::scrolled, this, [this] { updateButtons(); });
    connect(dataset_, &Dataset::rowsReset, this, [this] { updateButtons(); });
    updateButtons();
}

void SearchNavigator::updateButtons() {
    // bof and eof are read only when an open dataset has rows, so an empty or closed dataset
    // disables all four buttons.
    const bool rows = dataset_ && dataset_->isOpen() && !dataset_->isEmpty();
    first_->setEnabled(rows && !dataset_->bof());
    prior_->setEnabled(rows && !dataset_->bof());
    next_->setEnabled(rows && !dataset_->eof());
    last_->setEnabled(rows && !dataset_->eof());
}
