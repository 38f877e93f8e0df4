#pragma once

#include "controls/search_queries.h"

#include <QDialog>
#include <QStringList>
#include <QVariantList>

class Dataset;
class QLineEdit;
class QListWidget;
class QPushButton;
class SearchGrid;
class SearchNavigator;

namespace fb {
class Transaction;
}

// The search dialog of the free lookup edit (640 × 389, "Pesquisa"): the user
// picks one of the query's own columns ("Campo a ser pesquisado", the second
// one at first) and types the start of its value; the rows are rebuilt at
// every change. Without a text they are ordered by `ordemIni` when set.
// Confirma (the button, F10, a click on a cell, Tab in the grid) closes with OK
// and leaves the rows open on the chosen one; Fechar or F5 closes them.
class TfrmEdunitPesquisa : public QDialog {
    Q_OBJECT
public:
    TfrmEdunitPesquisa(fb::Transaction& transaction, QString sql, QString ordemIni = {}, QWidget* parent = nullptr);
    ~TfrmEdunitPesquisa() override;

    // The query's columns as the server names them, and the chosen one.
    const QStringList& columns() const { return columns_; }
    QString chosenColumn() const;
    // Only a column of the query; std::invalid_argument for anything else.
    void setChosenColumn(const QString& column);
    const SearchQuery& currentQuery() const { return query_; }

    // The values of the row the rows are on; empty when there is none or the
    // rows were closed.
    QVariantList chosenRow() const;

    QLineEdit* searchBox() const { return texto_; }
    QListWidget* columnList() const { return campos_; }
    SearchGrid* grid() const { return grid_; }
    Dataset& results() const { return *results_; }

    void confirm();

public Q_SLOTS:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    fb::Transaction& transaction_;
    QString sql_;
    QString ordemIni_;
    QStringList columns_;
    SearchQuery query_;
    Dataset* results_;
    QListWidget* campos_;
    QLineEdit* texto_;
    QPushButton* confirma_;
    QPushButton* fechar_;
    SearchNavigator* navigator_;
    SearchGrid* grid_;
};
