#pragma once

#include "controls/search_queries.h"

#include <QDialog>

class Dataset;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class SearchGrid;
class SearchNavigator;

namespace fb {
class Transaction;
}

// What the two search dialogs share (640 × 389, "Pesquisa"): the search box,
// "F3 - Confirma" and "F4 - Cancelar", the first/prior/next/last buttons, the
// grid of results, the keys of every search window (lookup_keys.h: F3,
// Enter in the grid, F4), and running a rebuilt query.
class SearchDialog : public QDialog {
    Q_OBJECT
public:
    const SearchQuery& currentQuery() const { return query_; }
    QLineEdit* searchBox() const { return texto_; }
    SearchGrid* grid() const { return grid_; }
    Dataset& results() const { return *results_; }

    virtual void confirm() = 0;

protected:
    SearchDialog(fb::Transaction& transaction, QWidget* parent);

    // Confirma, Cancelar and the navigation buttons, for the layout.
    QHBoxLayout* buttonRow();
    // Re-opens the results on `query`, its values bound as parameters.
    void runQuery(SearchQuery query);

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    fb::Transaction& transaction_;
    SearchQuery query_;
    Dataset* results_;
    QLineEdit* texto_;
    QPushButton* confirma_;
    QPushButton* fechar_;
    SearchNavigator* navigator_;
    SearchGrid* grid_;

private:
    bool handleKey(const QKeyEvent* event);
};
