/*
 * Declares the four-button bar that moves a search dialog's dataset. The buttons are reachable
 * through getters, and the dataset is attached after construction through setDataset; until then
 * every button stays disabled.
 */
#pragma once

#include <QWidget>

class Dataset;
class QToolButton;

// First, prior, next and last over the rows of a search dialog.
class SearchNavigator : public QWidget {
    Q_OBJECT
public:
    explicit SearchNavigator(QWidget* parent = nullptr);
    void setDataset(Dataset* dataset);

    QToolButton* firstButton() const { return first_; }
    QToolButton* priorButton() const { return prior_; }
    QToolButton* nextButton() const { return next_; }
    QToolButton* lastButton() const { return last_; }

private:
    void updateButtons();

    Dataset* dataset_ = nullptr;
    QToolButton* first_;
    QToolButton* prior_;
    QToolButton* next_;
    QToolButton* last_;
};
