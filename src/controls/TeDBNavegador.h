#pragma once

#include "controls/TeDBTipoCampo.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class Dataset;
class Prompts;
class QAbstractItemView;
class QTabWidget;
class QToolButton;

// The record navigator bar of every registry screen and of the PPP editor.
// It drives one dataset through browse, insert and edit, finds records by
// code or name, and guards closing a screen with unsaved changes.
//
// The code and name controls are any data-aware controls: the bar reaches
// their column through the FieldLink each of them owns, never through their
// class, so a zero-padded code field works as well as a plain line edit.
//
// Errors are not handled here: a refused save or delete has already been
// explained by the dataset's error callback and goes on to the caller.
class TeDBNavegador : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;
    static constexpr int kButtonSize = 44;

    // Captions and hints, as the user sees them.
    static const QString kConfirmaExclusao;     // "Confirma a exclusão deste registro"
    static const QString kSairSemGravar;        // "Deseja sair, sem gravar as informações"
    static const QString kTituloConfirmacao;    // "Confirmação"
    static const QString kPesquisaCodigoTitulo; // "Pesquisa por código"
    static const QString kPesquisaCodigoPrompt; // "Digite o código a pesquisar:"
    static const QString kPesquisaNomeTitulo;   // "Pesquisa por nome"
    static const QString kPesquisaNomePrompt;   // "Digite o nome a pesquisar:"
    static const QString kCaptionCadastro;      // "Ca&dastro"
    static const QString kCaptionConsulta;      // "Consu&lta"

    explicit TeDBNavegador(Prompts& prompts, QWidget* parent = nullptr);
    ~TeDBNavegador() override;

    // --- settings (defaults are those of a new bar) ---
    Dataset* DataSource() const { return dataSource_; }
    void setDataSource(Dataset* dataset);

    bool nAcessoIncluir() const { return nAcessoIncluir_; }
    void setNAcessoIncluir(bool on);
    bool nAcessoAlterar() const { return nAcessoAlterar_; }
    void setNAcessoAlterar(bool on);
    bool nAcessoExcluir() const { return nAcessoExcluir_; }
    void setNAcessoExcluir(bool on);
    bool nAcessoConsulta() const { return nAcessoConsulta_; }
    void setNAcessoConsulta(bool on);
    bool nAcessoPesquisa() const { return nAcessoPesquisa_; }
    void setNAcessoPesquisa(bool on);

    QWidget* nDbEditCodigo() const { return nDbEditCodigo_; }
    void setNDbEditCodigo(QWidget* control);
    QWidget* nDbEditNome() const { return nDbEditNome_; }
    void setNDbEditNome(QWidget* control);

    TeDBTipoCampo nDbCodigoTipo() const { return nDbCodigoTipo_; }
    void setNDbCodigoTipo(TeDBTipoCampo tipo) { nDbCodigoTipo_ = tipo; }
    int nDbCodigoTamanho() const { return nDbCodigoTamanho_; }
    void setNDbCodigoTamanho(int width) { nDbCodigoTamanho_ = width; }
    const QString& nDbCodigoMascara() const { return nDbCodigoMascara_; }
    void setNDbCodigoMascara(const QString& mask) { nDbCodigoMascara_ = mask; }
    bool nDbCodigoEdita() const { return nDbCodigoEdita_; }
    void setNDbCodigoEdita(bool on) { nDbCodigoEdita_ = on; }

    QAbstractItemView* nDbGridConsulta() const;
    void setNDbGridConsulta(QAbstractItemView* grid);
    QWidget* nTabSheetCadastro() const { return nTabSheetCadastro_; }
    void setNTabSheetCadastro(QWidget* page);
    QWidget* nTabSheetConsulta() const { return nTabSheetConsulta_; }
    void setNTabSheetConsulta(QWidget* page);
    QTabWidget* nPageControl() const;
    void setNPageControl(QTabWidget* pages);

    // The screen's own searches, run instead of the built-in ones. The
    // generic search exists only as such a callback.
    std::function<void()> OnePesquisaCodigo;
    std::function<void()> OnePesquisaNome;
    std::function<void()> OnePesquisaGenerica;
    // Replaces the dataset's plain cancel (Cancelar, and leaving unsaved),
    // for screens that undo more than the record: the function registry
    // rolls back the exposures written meanwhile.
    std::function<void()> cancelEdit;
    // The question asked before "Excluir" deletes the current record, for a
    // screen whose record needs a word on what is at stake; empty means the
    // usual "Confirma a exclusão deste registro".
    std::function<QString()> deleteQuestion;

    // The columns of the code and name controls; empty without them.
    QString codeField() const;
    QString nameField() const;

    // --- buttons, left to right ---
    QToolButton* nbIncluir() const { return buttons_[0]; }
    QToolButton* nbAlterar() const { return buttons_[1]; }
    QToolButton* nbGravar() const { return buttons_[2]; }
    QToolButton* nbExcluir() const { return buttons_[3]; }
    QToolButton* nbCancelar() const { return buttons_[4]; }
    QToolButton* nbPrimeiro() const { return buttons_[5]; }
    QToolButton* nbAnterior() const { return buttons_[6]; }
    QToolButton* nbProximo() const { return buttons_[7]; }
    QToolButton* nbUltimo() const { return buttons_[8]; }
    QToolButton* nbAtualiza() const { return buttons_[9]; }
    QToolButton* nbPesquisaCodigo() const { return buttons_[10]; }
    QToolButton* nbPesquisaNome() const { return buttons_[11]; }
    QToolButton* nbPesquisa() const { return buttons_[12]; }
    QToolButton* nbFechar() const { return buttons_[13]; }
    const std::vector<QToolButton*>& buttons() const { return buttons_; }
    // A button drawn like the bar's, for a screen's own command beside it.
    static QToolButton* makeButton(const QString& caption, const QString& hint, int pixmap, QWidget* parent);

    // Recomputes which buttons are enabled from the dataset's state and
    // position. Runs after every action and whenever the dataset changes
    // state or row; screens may call it after moving the dataset themselves.
    void ChecaStatusNavegador();

    // --- actions, as the buttons run them ---
    void include();
    void alter();
    void save();
    void cancel();
    void remove();
    void first();
    void prior();
    void next();
    void last();
    void refresh();
    void searchByCode();
    void searchByName();
    void genericSearch();
    void closeScreen();  // closes the window; the screen's close check runs

    // For the screen's close handlers: true when the screen may close. While
    // a record is edited the user is asked; Yes cancels the edit.
    bool canClose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* addButton(const QString& caption, const QString& hint, int left, int pixmap);
    void connectDataSource();
    void focusChanged(QWidget* old, QWidget* now);
    void applyCodeMask();
    void showCadastro();
    void setGridEnabled(bool on);
    void setCaptions();
    void writeCode(const QString& code);

    Prompts& prompts_;
    std::vector<QToolButton*> buttons_;

    QPointer<Dataset> dataSource_;
    std::vector<QMetaObject::Connection> dataConnections_;
    QMetaObject::Connection focusConnection_;
    bool nAcessoIncluir_ = true;
    bool nAcessoAlterar_ = true;
    bool nAcessoExcluir_ = true;
    bool nAcessoConsulta_ = true;
    bool nAcessoPesquisa_ = false;
    QPointer<QWidget> nDbEditCodigo_;
    QPointer<QWidget> nDbEditNome_;
    TeDBTipoCampo nDbCodigoTipo_ = nDbStrzero;
    int nDbCodigoTamanho_ = 5;
    QString nDbCodigoMascara_ = QStringLiteral("99999");
    bool nDbCodigoEdita_ = true;
    QPointer<QAbstractItemView> nDbGridConsulta_;
    QPointer<QWidget> nTabSheetCadastro_;
    QPointer<QWidget> nTabSheetConsulta_;
    QPointer<QTabWidget> nPageControl_;
};
