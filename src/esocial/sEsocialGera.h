#pragma once

#include "controls/sliced_run.h"
#include "esocial/event_generation.h"
#include "utilities/record_lookup.h"

#include <QDialog>
#include <chrono>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
class PathField;
class TfrmDM;

// "Gerar Eventos SST": the PPPs (one, a range of current sectors, or all),
// the event types, the folder, the A1 certificate and its password; then the
// run, a PPP at a time from the event loop so that the window repaints and
// "Cancelar" answers, with "n de N" in the progress bar; then the results
// per PPP. The work is EventGeneration's.
class TfrmEsocialGera : public QDialog {
    Q_OBJECT
public:
    enum class Selecao { Individual, PorSetor, Todos };
    // The columns of the results.
    enum Coluna { ColPpp, ColEvento, ColData, ColSituacao, ColId, ColDetalhes };
    static const QString kCaption;

    explicit TfrmEsocialGera(TfrmDM& dm, QWidget* parent = nullptr);
    ~TfrmEsocialGera() override;

    QComboBox* gerarPara() const { return gerarPara_; }
    QLineEdit* codigo() const { return codigo_; }
    QLineEdit* setorFinal() const { return setorFinal_; }
    QCheckBox* s2240() const { return s2240_; }
    QCheckBox* s2220() const { return s2220_; }
    PathField* pasta() const { return pasta_; }
    PathField* certificado() const { return certificado_; }
    QLineEdit* senha() const { return senha_; }
    QCheckBox* lotes() const { return lotes_; }
    PathField* esquemas() const { return esquemas_; }
    QComboBox* ambiente() const { return ambiente_; }
    QProgressBar* progresso() const { return progresso_; }
    QTreeWidget* resultado() const { return resultado_; }
    // The counts and the notes of the run.
    QPlainTextEdit* resumo() const { return resumo_; }
    QPushButton* gerar() const { return gerar_; }
    QPushButton* cancelar() const { return cancelar_; }
    QPushButton* abrirPasta() const { return abrirPasta_; }
    QPushButton* fechar() const { return fechar_; }
    esocial::EventGeneration& generation() { return generation_; }

    // Gerar: checks what was typed, starts the run.
    void Gera();
    // Cancelar: ends the run after the PPP being done.
    void Cancela();
    bool isGenerating() const { return generation_.isRunning(); }

    // How a lookup is shown; exec() unless replaced. How the folder is opened.
    LookupRunner lookupRunner;
    std::function<void(const QString&)> openFolder;

    // Closing while a run goes on cancels it instead.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    Selecao selecao() const;
    void modeChanged();
    void lookUp(QLineEdit* field);
    std::optional<PppSelection> typedSelection();
    void setRunning(bool running);
    // Generates PPPs for up to `slice`; false once none is left.
    bool advance(std::chrono::milliseconds slice);
    void showResult(const esocial::PppResult& ppp);
    void showProgress();
    void endRun();
    void saveSettings();

    TfrmDM& dm_;
    esocial::EventGeneration generation_;
    SlicedRun run_;
    QWidget* fields_ = nullptr;
    QComboBox* gerarPara_ = nullptr;
    QLabel* codigoLabel_ = nullptr;
    QLineEdit* codigo_ = nullptr;
    QToolButton* codigoLookup_ = nullptr;
    QLabel* setorFinalLabel_ = nullptr;
    QLineEdit* setorFinal_ = nullptr;
    QToolButton* setorFinalLookup_ = nullptr;
    QCheckBox* s2240_ = nullptr;
    QCheckBox* s2220_ = nullptr;
    PathField* pasta_ = nullptr;
    PathField* certificado_ = nullptr;
    QLineEdit* senha_ = nullptr;
    QCheckBox* lotes_ = nullptr;
    PathField* esquemas_ = nullptr;
    QComboBox* ambiente_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    QTreeWidget* resultado_ = nullptr;
    QPlainTextEdit* resumo_ = nullptr;
    QPushButton* gerar_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    QPushButton* abrirPasta_ = nullptr;
    QPushButton* fechar_ = nullptr;
};
