#pragma once

#include "controls/TeDBEdtExZero.h"
#include "controls/search_queries.h"

#include <QPointer>

// A lookup code field: a TeDBEdtExZero that shows, in its companion box
// `eEDit`, the name its code stands for. `eSQL` is a query whose first column
// is the code and whose second is the name ("SELECT CODIGO, NOME FROM SETOR").
// The name follows the record as it is shown and the code as it is left;
// F8 or the button opens TefrmDbeditPesquisa, starting with `eTextoSqlInicio`,
// and the chosen code goes into the column. Queries run on the dataset's
// transaction.
class TeDBExZeroPesquisa : public TeDBEdtExZero {
    Q_OBJECT
public:
    TeDBExZeroPesquisa(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent = nullptr);

    const QString& eSQL() const { return eSQL_; }
    void setESQL(const QString& sql);
    QLineEdit* eEDit() const { return eEDit_; }
    // The box becomes read-only, disabled and grey, and is emptied.
    void setEEdit(QLineEdit* companion);
    const QString& eTextoSqlInicio() const { return eTextoSqlInicio_; }
    void setETextoSqlInicio(const QString& text) { eTextoSqlInicio_ = text; }
    // How the search dialog matches what is typed in it.
    SearchMatch searchMatch() const { return searchMatch_; }
    void setSearchMatch(SearchMatch match) { searchMatch_ = match; }

    // F8 and the button.
    void pesquisa();
    // Looks up the name of the code in the field.
    void atualizaNome();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void codeLeft() override { atualizaNome(); }
    void valueShown() override { atualizaNome(); }

private:
    QString eSQL_;
    QPointer<QLineEdit> eEDit_;
    QString eTextoSqlInicio_;
    SearchMatch searchMatch_ = SearchMatch::NomeEntre;
};
