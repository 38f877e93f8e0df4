#pragma once

#include "controls/search_dialog.h"

#include <QStringList>
#include <QVariantList>

class QListWidget;

// The search dialog of the free lookup edit (640 × 389, "Pesquisa"): the user
// picks one of the query's own columns by its caption ("Campo a ser
// pesquisado", the second one at first) and types the start of its value; the rows are rebuilt at
// every change. Without a text they are ordered by `ordemIni` when set.
// Confirma (the button, F3, a click on a cell, Tab or Enter in the grid)
// closes with OK and leaves the rows open on the chosen one; Cancelar or F4
// closes them.
class TfrmEdunitPesquisa : public SearchDialog {
    Q_OBJECT
public:
    TfrmEdunitPesquisa(fb::Transaction& transaction, QString sql, QString ordemIni = {}, QWidget* parent = nullptr);
    ~TfrmEdunitPesquisa() override;

    // The query's columns as the server names them, and the chosen one; the
    // list shows their captions in the same order.
    const QStringList& columns() const { return columns_; }
    QString chosenColumn() const;
    // Only a column of the query; std::invalid_argument for anything else.
    void setChosenColumn(const QString& column);

    // The values of the row the rows are on; empty when there is none or the
    // rows were closed.
    QVariantList chosenRow() const;

    QListWidget* columnList() const { return campos_; }

    void confirm() override;

public Q_SLOTS:
    void reject() override;

private:
    void rebuild();

    QString sql_;
    QString ordemIni_;
    QStringList columns_;
    QListWidget* campos_;
};
