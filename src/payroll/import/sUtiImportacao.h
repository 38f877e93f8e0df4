#pragma once

#include "controls/sliced_run.h"
#include "payroll/import/payroll_import.h"

#include <QDialog>
#include <chrono>

class QCheckBox;
class QCloseEvent;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class TfrmDM;

// "Importação da Folha de pagamento": the user picks the steps, confirms,
// follows the running step in the progress bar and reads the results list.
// The work itself is PayrollImport's; this window runs it in short slices
// from the event loop, so it repaints and "Cancelar" answers while a step
// runs.
class TfrmUtiImportacao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUtiImportacao(TfrmDM& dm, QWidget* parent = nullptr);
    ~TfrmUtiImportacao() override;

    QCheckBox* cEmpresa() const { return cEmpresa_; }
    QCheckBox* cSetor() const { return cSetor_; }
    QCheckBox* cFuncao() const { return cFuncao_; }
    QCheckBox* cFuncionario() const { return cFuncionario_; }
    // The employee step writes PPPs for dismissed employees too, closed at
    // their dismissal (vxppp-cli importar --incluir-demitidos).
    QCheckBox* cIncluirDemitidos() const { return cIncluirDemitidos_; }
    QPushButton* btnConfirma() const { return btnConfirma_; }
    QPushButton* btnCancelar() const { return btnCancelar_; }
    QPushButton* btnFechar() const { return btnFechar_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QLabel* stepLabel() const { return stepLabel_; }
    QListWidget* results() const { return results_; }
    payroll::PayrollImport& import() { return import_; }

    // Confirma: starts the company step and the chosen steps.
    void Importa();
    // Cancelar: stops the running step and rolls it back.
    void Cancela();
    bool isImporting() const { return import_.isRunning(); }

    // How long the window lets one slice of work keep the user waiting.
    void setSlice(std::chrono::milliseconds slice) { run_.setSlice(slice); }

    // Closing (Esc, the title bar) while a step runs cancels the step instead.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildWidgets();
    // Confirma is offered while a step is left to choose.
    void FormActivate();
    void setRunning(bool running);
    void endRun();
    void showProgress();
    void showResults();

    TfrmDM& dm_;
    payroll::PayrollImport import_;
    SlicedRun run_;
    QWidget* group_ = nullptr;
    QCheckBox* cEmpresa_ = nullptr;
    QCheckBox* cSetor_ = nullptr;
    QCheckBox* cFuncao_ = nullptr;
    QCheckBox* cFuncionario_ = nullptr;
    QCheckBox* cIncluirDemitidos_ = nullptr;
    QLabel* stepLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QListWidget* results_ = nullptr;
    QPushButton* btnConfirma_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
    QPushButton* btnFechar_ = nullptr;
};
