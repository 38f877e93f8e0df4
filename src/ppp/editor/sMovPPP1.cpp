/*
 * Runs the PPP editor window. The constructor builds the Cadastro page, laid out as the form with
 * its section grids, and the Consulta grid, binds the navigator to the master and opens
 * PppEditorData. Section grids route their commands to PegaDBGridCerto, which brackets a section
 * dialog between beginSectionCommand and endSectionCommand. An event filter on two master fields
 * runs the worker-name check on focus and the payroll pull on F8. Leaving the dismissal date
 * offers to close open periods, and every way of closing asks the navigator first.
 */
#include "ppp/editor/sMovPPP1.h"

#include "controls/TeDBEditZero.h"
#include "controls/TeDBNavegador.h"
#include "controls/db_line_edit.h"
#include "controls/grid_columns.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "payroll/dbf_table.h"
#include "payroll/sUtiConsVXFolha.h"
#include "ppp/editor/date_exit_edit.h"
#include "ppp/editor/editor_check.h"
#include "ppp/editor/grid_follow.h"
#include "ppp/payroll_employee_fill.h"
#include "ppp/editor/payroll_pull.h"
#include "ppp/editor/ppp_texts.h"
#include "ppp/editor/registry_lookup.h"
#include "ppp/editor/section_dialog_factory.h"
#include "ppp/editor/section_grid.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TfrmMovPPP1::TfrmMovPPP1(TfrmDM& dm, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      data_(std::make_unique<PppEditorData>(dm)),
      navigator_(new TeDBNavegador(dm.prompts(), this)),
      verificar_(makeVerificarButton(this)),
      pages_(new QTabWidget(this)),
      cadastro_(new QWidget),
      consulta_(new QWidget) {
    setObjectName(QStringLiteral("frmMovPPP1"));
    setWindowTitle(ppptext::kCaption);
    resize(800, 600);
    // The payroll's employee table is read as the payroll program sees it.
    payroll::setHideDeletedRecords(true);

    pages_->addTab(cadastro_, QString());
    pages_->addTab(consulta_, QString());
    buildCadastroPage();
    buildConsultaPage();
    setUpNavigator();
    wireSectionGrids();
    // "Verificar" checks the PPP on demand, and afterSave runs the recheck after every save of the
    // editor data.
    connect(verificar_, &QToolButton::clicked, this, [this] {
        verificaPppDoEditor({this, *data_, controls_, pages_, cadastro_, scroll_});
    });
    data_->afterSave = [this] { reverificaPppDoEditor({this, *data_, controls_, pages_, cadastro_, scroll_}); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    bar->addWidget(navigator_);
    bar->addWidget(verificar_);
    bar->addStretch(1);
    layout->addLayout(bar);
    layout->addWidget(pages_, 1);

    // The order matters: configure the form, open the datasets, bind the navigator to the now-open
    // master, configure again, then show Cadastro and have the navigator check its state.
    dm_.ConfiguraComponentesFormulario(this);
    data_->open();
    navigator_->setDataSource(&dsMov());
    dm_.ConfiguraComponentesFormulario(this);
    pages_->setCurrentWidget(cadastro_);
    navigator_->ChecaStatusNavegador();
    setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmMovPPP1::~TfrmMovPPP1() {
    // The fields hold on to the editor's datasets: they go first, while
    // the datasets they may still touch on their way out exist.
    controls_.nome->removeEventFilter(this);
    controls_.codFuncFo->removeEventFilter(this);
    delete pages_;
    delete navigator_;
}

void TfrmMovPPP1::buildCadastroPage() {
    scroll_ = new QScrollArea(cadastro_);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(4);

    // The lookups are children of the page content and live as long as it does. Their field names
    // are upper case, which text() requires.
    const auto* setor = new RegistryLookup(data_->ibqSetor, {"NOME", "CPF_CNPJ"}, content);
    const auto* funcao = new RegistryLookup(data_->ibqFuncao, {"NOME", "CBO", "CARGO", "COD_GFIP"}, content);
    const auto* responsavel =
        new RegistryLookup(data_->ibqResponsavel, {"NIT", "CONSELHO_CLASSE", "NOME"}, content);
    const auto* medico = new RegistryLookup(data_->ibqMedico, {"NIT", "COSELHO_CLASSE", "NOME"}, content);

    PppPageContext context{*data_, dm_.prompts(), content, column, controls_, {setor, funcao, responsavel, medico}};
    buildHeaderBlock(context);
    buildWorkerBlock(context);
    buildSectionBlocks(context);
    buildClosingBlock(context);
    column->addStretch(1);

    // The grids show registry values: they follow a re-read registry.
    for (const RegistryLookup* lookup : {setor, funcao, responsavel, medico})
        connect(lookup, &RegistryLookup::reloaded, this, [this] {
            // Repainting makes each grid read the lookups' rebuilt texts. No query runs here.
            for (SectionGrid* grid : controls_.grids) grid->viewport()->update();
        });

    scroll_->setWidget(content);
    auto* layout = new QVBoxLayout(cadastro_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);

    // Name focus runs the worker-name check, F8 on the payroll code pulls from the payroll, and
    // leaving the dismissal date offers to fill open periods.
    controls_.nome->installEventFilter(this);
    controls_.codFuncFo->installEventFilter(this);
    controls_.dtDemissao->afterExit = [this] { dismissalDateLeft(); };
}

void TfrmMovPPP1::buildConsultaPage() {
    consultaGrid_ = new QTableView(consulta_);
    consultaGrid_->setModel(new DatasetModel(&dsMov(), consultaColumns(), consultaGrid_));
    setUpReadOnlyGrid(consultaGrid_);
    consultaGrid_->horizontalHeader()->setStretchLastSection(false);
    keepColumnsFitted(consultaGrid_);
    followCurrentRow(consultaGrid_, &dsMov());
    auto* layout = new QVBoxLayout(consulta_);
    layout->addWidget(consultaGrid_);
}

void TfrmMovPPP1::setUpNavigator() {
    navigator_->setNPageControl(pages_);
    navigator_->setNTabSheetCadastro(cadastro_);
    navigator_->setNTabSheetConsulta(consulta_);
    navigator_->setNDbGridConsulta(consultaGrid_);
    navigator_->setNAcessoIncluir(true);
    navigator_->setNAcessoAlterar(true);
    navigator_->setNAcessoExcluir(true);
    navigator_->setNAcessoConsulta(true);
    navigator_->setNAcessoPesquisa(true);
    navigator_->setNDbCodigoTipo(nDbInteger);
    navigator_->setNDbCodigoTamanho(5);
    navigator_->setNDbCodigoMascara(QStringLiteral("99999"));
    navigator_->setNDbCodigoEdita(false);
    navigator_->setNDbEditCodigo(controls_.codigo);
    navigator_->setNDbEditNome(controls_.nome);
    // Deleting a finalized PPP is allowed; the question says what it is.
    navigator_->deleteQuestion = [this] {
        // STATUS "B", after trimming, gets the finalized question. Any other status returns an
        // empty string, leaving the question to the navigator.
        return dsMov().value(QStringLiteral("STATUS")).toString().trimmed() == u"B" ? ppptext::kPerguntaExcluirFinalizado
                                                                                    : QString();
    };
}

void TfrmMovPPP1::wireSectionGrids() {
    for (SectionGrid* grid : controls_.grids) {
        // Section keys act only while the master row is being included or altered.
        grid->keysActive = [this] { return dsMov().isEditing(); };
        connect(grid, &SectionGrid::commandRequested, this,
                [this, grid](PppEditorData::Operation op, bool fromKeyboard) { PegaDBGridCerto(grid, op, fromKeyboard); });
    }
}

void TfrmMovPPP1::PegaDBGridCerto(SectionGrid* grid, PppEditorData::Operation operation, bool fromKeyboard) {
    const Section section = grid->section();
    // When the data rules refuse the command, no dialog opens and nothing needs finishing.
    if (!data_->beginSectionCommand(section, operation, fromKeyboard)) return;
    bool confirmed = false;
    try {
        // The dialog is destroyed when the try block ends, before endSectionCommand runs. The
        // runner is modal unless setSectionDialogRunner replaced it.
        const std::unique_ptr<SectionDialog> dialog = createSectionDialog(section, *data_, this);
        confirmed = runSectionDialog_(*dialog);
    } catch (...) {
        // The section must not stay in edit behind a dialog that is gone.
        data_->endSectionCommand(section, operation, false);
        throw;
    }
    data_->endSectionCommand(section, operation, confirmed);
}

void TfrmMovPPP1::workerNameEntered() {
    if (data_->enterWorkerName() == PppEditorData::NameEntry::Ok) return;
    // The edit is already discarded; the editor closes once the focus
    // change that brought us here is over.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TfrmMovPPP1::dismissalDateLeft() {
    Dataset& mov = dsMov();
    // Example: a dismissal of 31/12/2020 entered while editing and confirmed gives every open
    // period that end date. Outside edit, or with an invalid date, nothing is asked.
    if (!mov.isEditing()) return;
    const QDate dismissal = mov.value(QStringLiteral("DT_DEMISSAO")).toDate();
    if (!dismissal.isValid()) return;
    if (dm_.prompts().question(ppptext::kPerguntaDemissao)) data_->fillOpenPeriods(dismissal);
}

void TfrmMovPPP1::pullFromPayroll() {
    // The pull only makes sense while the master is being edited, since it writes into it.
    if (!dsMov().isEditing()) return;
    const QString firma = IniFile(dm_.pppIniPath()).value(QString(kSectionImportacao), QString(kKeyFirma));
    // An empty result ends the pull without showing the lookup.
    std::optional<payroll::DbfTable> funciona = openPayrollEmployees(data_->ibqEmpresa, firma, dm_.prompts());
    if (!funciona) return;
    PayrollEmployeeFill fill(*data_);
    TfrmUtiConsVXFolha lookup(
        dm_, *funciona,
        [&fill](const payroll::DbfTable& employee) {
            // The lookup is told the choice was accepted only when the fill actually filled the
            // PPP.
            return fill.fill(employee) == PayrollEmployeeFill::Result::Filled;
        },
        this);
    // The lookup opens positioned on whatever payroll code is already typed.
    lookup.searchFor(controls_.codFuncFo->text().trimmed());
    if (runPayrollLookup_)
        runPayrollLookup_(lookup);
    else
        lookup.exec();
}

bool TfrmMovPPP1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.nome && event->type() == QEvent::FocusIn) {
        // The focus event is not consumed, so the name field still receives focus.
        workerNameEntered();
    } else if (watched == controls_.codFuncFo && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain F8 is taken and consumed, so the field never sees it. F8 with any modifier
        // passes on.
        if (key->key() == Qt::Key_F8 && key->modifiers() == Qt::NoModifier) {
            pullFromPayroll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmMovPPP1::reject() {
    // Esc and Cancel arrive here, and the window's close button arrives at closeEvent. Both ask
    // the navigator, so neither can leave an unsaved edit behind.
    if (!navigator_->canClose()) return;
    QDialog::reject();
}

void TfrmMovPPP1::closeEvent(QCloseEvent* event) {
    if (!navigator_->canClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmMovPPP1::done(int result) {
    QDialog::done(result);
    // The editor data is closed after QDialog::done has hidden the dialog, on every result.
    data_->close();
}
