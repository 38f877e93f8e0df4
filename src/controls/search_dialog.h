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
// "&Confirma" and "&Fechar", the first/prior/next/last buttons, the grid of
// results, F10 to confirm and F5 to close, and running a rebuilt query.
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

    // "&Confirma", "&Fechar" and the navigation buttons, for the layout.
    QHBoxLayout* buttonRow();
    // Re-opens the results on `query`, its values bound as parameters.
    void runQuery(SearchQuery query);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    fb::Transaction& transaction_;
    SearchQuery query_;
    Dataset* results_;
    QLineEdit* texto_;
    QPushButton* confirma_;
    QPushButton* fechar_;
    SearchNavigator* navigator_;
    SearchGrid* grid_;
};
