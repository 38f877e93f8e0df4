#pragma once

#include "controls/search_queries.h"

#include <QDialog>
#include <QVariant>

class Dataset;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SearchGrid;
class SearchNavigator;

namespace fb {
class Transaction;
}

// The search dialog of a lookup code field (640 × 389, "Pesquisa"): the rows
// of `eSQL` whose name lies between the typed text and the text followed by
// "ZZZ", ordered by code or by name (the default), rebuilt at every change.
// Confirma (the button, F10, a click on a cell, Tab in the grid) returns the
// current row's code and name; Fechar or F5 returns nothing.
class TefrmDbeditPesquisa : public QDialog {
    Q_OBJECT
public:
    TefrmDbeditPesquisa(fb::Transaction& transaction, QString eSQL, const QString& initialText = {},
                        QWidget* parent = nullptr);
    ~TefrmDbeditPesquisa() override;

    // The confirmed row's first and second columns; null until confirmed.
    const QVariant& code() const { return code_; }
    const QVariant& name() const { return name_; }

    SearchOrder order() const;
    void setOrder(SearchOrder order);
    const SearchQuery& currentQuery() const { return query_; }

    QLineEdit* searchBox() const { return texto_; }
    SearchGrid* grid() const { return grid_; }
    Dataset& results() const { return *results_; }

    // Returns the current row and closes with OK; nothing without a row.
    void confirm();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    fb::Transaction& transaction_;
    QString eSQL_;
    SearchQuery query_;
    Dataset* results_;
    QLineEdit* texto_;
    QRadioButton* porCodigo_;
    QRadioButton* porNome_;
    QPushButton* confirma_;
    QPushButton* fechar_;
    SearchNavigator* navigator_;
    SearchGrid* grid_;
    QVariant code_;
    QVariant name_;
};
