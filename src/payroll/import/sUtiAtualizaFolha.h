#pragma once

#include "controls/sliced_run.h"
#include "payroll/import/payroll_sync.h"

#include <QDialog>
#include <QStyle>
#include <chrono>
#include <optional>

class DateEdit;
class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TfrmDM;

// "Atualizar da Folha": reads the payroll, shows what changed since the
// PPPs were written, grouped by kind with their counts, each proposal ticked
// with its values before and after; "Aplicar" writes the ticked ones, one
// employee at a time, with a progress bar and "Cancelar", and the results
// list says what was written, what no longer held and what failed. The work
// is PayrollSync's.
//
// The options are read as they are on screen: changing "Incluir demitidos
// sem PPP" or the date of the move reads the payroll again. A proposal the
// user unticks stays unticked, by worker and kind, in every later reading
// while the program runs.
class TfrmUtiAtualizaFolha : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUtiAtualizaFolha(TfrmDM& dm, QWidget* parent = nullptr);
    ~TfrmUtiAtualizaFolha() override;

    QCheckBox* cIncluirDemitidos() const { return cIncluirDemitidos_; }
    DateEdit* edtDataMudanca() const { return edtDataMudanca_; }
    QPushButton* btnLer() const { return btnLer_; }
    QLabel* summary() const { return summary_; }
    QTreeWidget* proposalsTree() const { return proposals_; }
    QPlainTextEdit* details() const { return details_; }
    QPushButton* btnAplicar() const { return btnAplicar_; }
    QPushButton* btnCancelar() const { return btnCancelar_; }
    QPushButton* btnFechar() const { return btnFechar_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QListWidget* results() const { return results_; }
    payroll::PayrollSync& sync() { return sync_; }

    // Ler a folha: reads the payroll again with the options on screen.
    void Le();
    // Aplicar: writes the ticked proposals, read again first when the
    // options on screen are not those of the list.
    void Aplica();
    // Cancelar: stops before the next employee.
    void Cancela();
    bool isApplying() const { return sync_.isApplying(); }

    void setSlice(std::chrono::milliseconds slice) { run_.setSlice(slice); }

    // Esc while applying cancels instead of closing.
    void reject() override;

private:
    void buildWidgets();
    // The options as on screen; nullopt (and said) when the date is not one.
    std::optional<payroll::SyncOptions> screenOptions();
    // Reads again when the options on screen differ from the list's.
    void optionsChanged();
    void showProposals();
    void addListingGroup(const QString& title, const QStringList& texts, QStyle::StandardPixmap icon);
    void setGroupCheckState(QTreeWidgetItem* group);
    void setApplying(bool applying);
    void endApply();
    void showProgress();
    void itemChanged(QTreeWidgetItem* item, int column);
    void showDetails(QTreeWidgetItem* item);
    void rememberChoices();

    TfrmDM& dm_;
    payroll::PayrollSync sync_;
    SlicedRun run_;
    bool filling_ = false;  // the tree is being filled or a group set: its changes are not the user's one by one
    QWidget* options_ = nullptr;
    QCheckBox* cIncluirDemitidos_ = nullptr;
    DateEdit* edtDataMudanca_ = nullptr;
    QPushButton* btnLer_ = nullptr;
    QLabel* summary_ = nullptr;
    QTreeWidget* proposals_ = nullptr;
    QPlainTextEdit* details_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QListWidget* results_ = nullptr;
    QPushButton* btnAplicar_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
    QPushButton* btnFechar_ = nullptr;
};
