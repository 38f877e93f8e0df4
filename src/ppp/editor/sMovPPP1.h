#pragma once

#include "ppp/ppp_editor_data.h"
#include "ppp/editor/ppp_page.h"
#include "ppp/editor/section_dialog.h"

#include <QDialog>
#include <functional>
#include <memory>

class QScrollArea;
class QTabWidget;
class QTableView;
class QToolButton;
class TeDBNavegador;
class TfrmDM;

class TfrmUtiConsVXFolha;

// The PPP record editor ("PPP"): one PPP on one scrolling page laid out as
// the printed form, the master row edited in place and the six sections
// through their dialogs. A registry screen of the usual kind (navigator bar,
// "Cadastro" and "Consulta"), but over the datasets and the transaction of
// PppEditorData, so that everything done while one PPP is included or
// altered is saved or discarded as a whole. This class only wires widgets
// to those rules.
class TfrmMovPPP1 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMovPPP1(TfrmDM& dm, QWidget* parent = nullptr);
    ~TfrmMovPPP1() override;

    PppEditorData& data() const { return *data_; }
    // The master, as the navigator and the master's fields see it.
    Dataset& dsMov() const { return data_->ibdMov; }
    TeDBNavegador* navigator() const { return navigator_; }
    // "Verificar": the check of the PPP on screen, beside the navigator.
    QToolButton* verificarButton() const { return verificar_; }
    QTabWidget* pageControl() const { return pages_; }
    QWidget* cadastroPage() const { return cadastro_; }
    QWidget* consultaPage() const { return consulta_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QTableView* consultaGrid() const { return consultaGrid_; }
    const PppPageControls& controls() const { return controls_; }

    // A section command from `grid`: the data rules prepare the section,
    // the section's dialog is shown, and the rules finish the command.
    void PegaDBGridCerto(SectionGrid* grid, PppEditorData::Operation operation, bool fromKeyboard = false);
    void setSectionDialogRunner(SectionDialogRunner runner) { runSectionDialog_ = std::move(runner); }

    // F8 on "Funcionário na Folha": the payroll employee lookup over the
    // company's payroll, whose confirmation fills this PPP.
    void pullFromPayroll();
    // How that lookup is shown: modally, unless a test drives it.
    using PayrollLookupRunner = std::function<void(TfrmUtiConsVXFolha&)>;
    void setPayrollLookupRunner(PayrollLookupRunner runner) { runPayrollLookup_ = std::move(runner); }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCadastroPage();
    void buildConsultaPage();
    void setUpNavigator();
    void wireSectionGrids();
    void workerNameEntered();
    void dismissalDateLeft();

    TfrmDM& dm_;
    std::unique_ptr<PppEditorData> data_;
    TeDBNavegador* navigator_;
    QToolButton* verificar_;
    QTabWidget* pages_;
    QWidget* cadastro_;
    QWidget* consulta_;
    QScrollArea* scroll_ = nullptr;
    QTableView* consultaGrid_ = nullptr;
    PppPageControls controls_;
    SectionDialogRunner runSectionDialog_ = runSectionDialogModally;
    PayrollLookupRunner runPayrollLookup_;
};
