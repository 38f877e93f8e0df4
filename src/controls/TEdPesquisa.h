#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QVariantList>
#include <array>

class Prompts;
class QToolButton;

namespace fb {
class Connection;
class Transaction;
}  // namespace fb

// Where a free lookup edit runs its query: the company database, the
// transaction, and the query whose first column is the code.
struct TConexaoPesquisa {
    fb::Connection* BaseDados = nullptr;
    fb::Transaction* Transacao = nullptr;
    QString SQL;
};

// A lookup edit bound to no column, with a "..." button. Leaving it with a
// code looks the code up in the first column of `Conexao.SQL` and fills the
// companion boxes EDit1 … EDit8 with the row's further columns (column 2 in
// EDit1, and so on). With `VerifExist` a code that is not there is refused:
// "Este item não está cadastrado" and the edit is emptied. F8 or the button
// opens TfrmEdunitPesquisa, first ordered by `OrdemIni`.
class TEdPesquisa : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kCompanions = 8;

    explicit TEdPesquisa(Prompts& prompts, QWidget* parent = nullptr);

    TConexaoPesquisa Conexao;
    QString OrdemIni;
    bool VerifExist = false;

    bool EnabledBtn() const;
    void setEnabledBtn(bool enabled);
    // n from 1 to 8.
    void setEDit(int n, QLineEdit* companion);
    QLineEdit* EDit(int n) const;
    QToolButton* button() const { return button_; }

    // What leaving the edit does.
    void verifica();
    // F8 and the button.
    void pesquisa();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool hasConnection() const;
    void fillCompanions(const QVariantList& row);

    Prompts& prompts_;
    QToolButton* button_;
    std::array<QPointer<QLineEdit>, kCompanions> companions_{};
};
