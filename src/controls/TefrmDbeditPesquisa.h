#pragma once

#include "controls/search_dialog.h"

#include <QVariant>

class QRadioButton;

// The search dialog of a lookup code field (640 × 389, "Pesquisa"): the rows
// of `eSQL` whose name lies between the typed text and the text followed by
// "ZZZ", ordered by code or by name (the default), rebuilt at every change.
// Confirma (the button, F3, a click on a cell, Tab or Enter in the grid)
// returns the current row's code and name; Cancelar or F4 returns nothing.
class TefrmDbeditPesquisa : public SearchDialog {
    Q_OBJECT
public:
    TefrmDbeditPesquisa(fb::Transaction& transaction, QString eSQL, const QString& initialText = {},
                        QWidget* parent = nullptr, SearchMatch match = SearchMatch::NomeEntre);
    ~TefrmDbeditPesquisa() override;

    // The confirmed row's first and second columns; null until confirmed.
    const QVariant& code() const { return code_; }
    const QVariant& name() const { return name_; }

    SearchOrder order() const;
    void setOrder(SearchOrder order);

    // Returns the current row and closes with OK; nothing without a row.
    void confirm() override;

private:
    void rebuild();

    QString eSQL_;
    SearchMatch match_;
    QRadioButton* porCodigo_;
    QRadioButton* porNome_;
    QVariant code_;
    QVariant name_;
};
