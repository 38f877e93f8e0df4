/*
 * Maintains job functions and their default exposures. The functions come from funcaoDefinition.
 * The exposures are a detail dataset tied to the function's CODIGO through setMaster and written
 * with the statements funcaoExposicaoStatements builds. On an include, onNewRecord reserves a code
 * from the generator, and a fieldChanged handler and beforePost keep that code in the record; the
 * exposures take it as COD_FUNCAO. Grid keys, the context menu and double-clicks all go through
 * commands_, which opens TfrmCadFuncExp by way of runExposureDialog. Leaving the grid posts and
 * refreshes the exposures, and cancelEdit rolls back the shared transaction and reopens both
 * datasets.
 */
#include "registries/sCadFuncao.h"

#include "controls/TeDBExZeroPesquisa.h"
#include "controls/db_line_edit.h"
#include "controls/grid_columns.h"
#include "controls/db_text_edit.h"
#include "data/dataset/dataset_model.h"
#include "data/esocial_data.h"
#include "data/fb/statement.h"
#include "data/key_violation_messages.h"
#include "data/sDM.h"
#include "registries/open_period_notice.h"
#include "registries/sCadFuncExp.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <stdexcept>

const QString TfrmCadFuncao::kCaptionExposicoes =
    QStringLiteral("Exposição de fatores de risco pertencentes a esta função");
const QString TfrmCadFuncao::kHintExposicoes = QStringLiteral(
    "Todos os registros cadastrados de exposição nesta função serão lançados automaticamente no cadastro de PPP");

namespace {

// One spelling of the function's key, used for reads, writes, the master link and the
// case-insensitive match in the fieldChanged handler.
const QString kCodigo = QStringLiteral("CODIGO");

}  // namespace

// The update and the delete find the row by OLD_CODIGO, and the update never assigns CODIGO, so a
// stored function keeps its code. The code settings are an integer five wide with the mask
// "99999".
RegistryDefinition funcaoDefinition() {
    return {
        QStringLiteral("Cadastro de Função"),
        {800, 500},
        {QStringLiteral("select * from FUNCAO order by CODIGO"),
         // CODIGO is sent: it was reserved from the generator when the
         // include started (the trigger keeps a code it is given).
         QStringLiteral("insert into FUNCAO\n"
                        "  (CODIGO, NOME, CBO, CARGO, COD_GFIP, REQUISITOS_ATIVIDADE)\n"
                        "values\n"
                        "  (:CODIGO, :NOME, :CBO, :CARGO, :COD_GFIP, :REQUISITOS_ATIVIDADE)"),
         QStringLiteral("update FUNCAO\n"
                        "set\n"
                        "  NOME = :NOME,\n"
                        "  CBO = :CBO,\n"
                        "  CARGO = :CARGO,\n"
                        "  COD_GFIP = :COD_GFIP,\n"
                        "  REQUISITOS_ATIVIDADE = :REQUISITOS_ATIVIDADE\n"
                        "where\n"
                        "  CODIGO = :OLD_CODIGO"),
         QStringLiteral("delete from FUNCAO\n"
                        "where\n"
                        "  CODIGO = :OLD_CODIGO"),
         {}},
        QStringLiteral("GEN_FUNCAO_ID"),
        {nDbInteger, 5, QStringLiteral("99999"), false},
        {{"CODIGO", "Código"},
         {"NOME", "Nome"},
         {"CBO", "CBO"},
         {"CARGO", "Cargo"},
         {"REQUISITOS_ATIVIDADE", "Requisitos das Atividades"},
         {"COD_GFIP", "Cód. GFIP"}},
    };
}

// Builds the insert and the update from one column list, so each column gets a parameter and an
// assignment of the same name. For example, TIPO becomes ":TIPO" in the values and "  TIPO =
// :TIPO" in the set clause. The eSocial columns follow the thirteen fixed ones. CODIGO is not in
// the list, so the insert never sends it and the update never changes it.
DatasetStatements funcaoExposicaoStatements() {
    QStringList columns{"COD_FUNCAO", "TIPO",   "FATOR_RISCO", "INTESID_CONCENT", "TECNICA_UTILIZADA",
                        "EPC_EFICAZ", "EPI_EFICAZ", "CA_EPI", "C15_9_A", "C15_9_B",
                        "C15_9_C",    "C15_9_D", "C15_9_E"};
    columns << esocial::exposureColumns();
    QStringList parameters, assignments;
    for (const QString& c : columns) {
        parameters << u':' + c;
        assignments << QStringLiteral("  %1 = :%1").arg(c);
    }
    // The :codigo here is the parameter that setMaster, in wireExposures, fills from the
    // function's CODIGO.
    return {
        QStringLiteral("select * from FUNCAO_EXPOSICAO \n"
                       "where cod_funcao = :codigo\n"
                       "order by CODIGO"),
        QStringLiteral("insert into FUNCAO_EXPOSICAO\n  (%1)\nvalues\n  (%2)")
            .arg(columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", "))),
        QStringLiteral("update FUNCAO_EXPOSICAO\nset\n%1\nwhere\n  CODIGO = :OLD_CODIGO")
            .arg(assignments.join(QStringLiteral(",\n"))),
        QStringLiteral("delete from FUNCAO_EXPOSICAO\n"
                       "where\n"
                       "  CODIGO = :OLD_CODIGO"),
        {},
    };
}

// ibdFuncExp_ is declared before commands_, so the dataset exists when commands_ takes it by
// reference. The lambda lets the commands open the dialog without depending on it.
TfrmCadFuncao::TfrmCadFuncao(TfrmDM& dm, QWidget* parent)
    : RegistryScreen(dm, funcaoDefinition(), parent),
      ibdFuncExp_(new Dataset(this)),
      commands_(*dataset(), *ibdFuncExp_, dm.prompts(), [this](bool deleting) { return runExposureDialog(deleting); }) {
    setObjectName(QStringLiteral("frmCadFuncao"));
    // Before the fields exist: the code field then never shows, even for an
    // instant, a code other than the reserved one.
    wireFunctions();

    edtCodigo_ = addField(QStringLiteral("Código"), new DbLineEdit(dataset(), kCodigo, this));
    edtCodigo_->setMaximumWidth(80);
    edtNome_ = addField(QStringLiteral("Descrição"), new DbLineEdit(dataset(), QStringLiteral("NOME"), this));
    // The occupation's name beside its code, as every other lookup shows it.
    auto* cboRow = new QWidget(this);
    auto* cboLayout = new QHBoxLayout(cboRow);
    cboLayout->setContentsMargins(0, 0, 0, 0);
    edtCbo_ = new TeDBExZeroPesquisa(dm.prompts(), dataset(), QStringLiteral("CBO"), cboRow);
    // Six characters of the zero-padded kind, the same width as TfrmCadCBO::kCodeWidth.
    edtCbo_->setETamanhoCampo(6);
    edtCbo_->setETipoCampo(nDbStrzero);
    edtCbo_->setMaximumWidth(100);
    cboLayout->addWidget(edtCbo_);
    auto* cboNome = new QLineEdit(cboRow);
    cboLayout->addWidget(cboNome, 1);
    edtCbo_->setEEdit(cboNome);
    // The lookup reads code and name from the CBO table; the name goes into cboNome.
    edtCbo_->setESQL(QStringLiteral("select codigo, nome from cbo"));
    addFieldRow(QStringLiteral("CBO"), cboRow);
    edtCargo_ = addField(QStringLiteral("Cargo"), new DbLineEdit(dataset(), QStringLiteral("CARGO"), this));
    edtCodGfip_ = addField(QStringLiteral("Cód. GFIP"), new DbLineEdit(dataset(), QStringLiteral("COD_GFIP"), this));
    edtCodGfip_->setMaximumWidth(50);
    edtRequisitos_ = addField(QStringLiteral("Descrição da Atividade"),
                              new DbTextEdit(dataset(), QStringLiteral("REQUISITOS_ATIVIDADE"), this));
    edtRequisitos_->setMaximumHeight(80);
    setCodeControl(edtCodigo_);
    setNameControl(edtNome_);

    // The statements, transaction and master link are set before the grid's model attaches to the
    // dataset and before the dataset is opened.
    wireExposures();
    buildExposureGrid();

    // The functions, the master, are opened before their exposures.
    openRegistry();
    ibdFuncExp_->open();
    announceOpenPeriods(*dataset(), dm, PlacementRegistry::Funcao);
}

// Disconnecting keeps exposureGridLeft from running on those focus moves. Removing the filters
// keeps key and mouse events from reaching eventFilter while the grid is destroyed.
TfrmCadFuncao::~TfrmCadFuncao() {
    // The widgets are deleted after this body and move the focus as they go.
    disconnect(focusConnection_);
    if (exposureGrid_) {
        exposureGrid_->removeEventFilter(this);
        exposureGrid_->viewport()->removeEventFilter(this);
    }
}

// Three hooks guard the reserved code. onNewRecord takes it and writes it, the fieldChanged
// handler puts it back whenever CODIGO changes during the include, and beforePost writes it once
// more just before the insert.
void TfrmCadFuncao::wireFunctions() {
    Dataset& funcoes = *dataset();
    funcoes.onNewRecord = [this](Dataset& d) {
        // Each include takes a new value from the generator, even one that is later cancelled.
        reservedCode_ = reserveCode();
        d.setValue(kCodigo, *reservedCode_);
    };
    // The navigator proposes the last code plus one and, on entering the
    // name, the generator's next value; neither is the code this function
    // will have, so during an include the code stays the reserved one.
    connect(&funcoes, &Dataset::fieldChanged, this, [this](const QString& field) {
        Dataset& d = *dataset();
        // Only CODIGO, only in Insert state and only while a code is reserved; any other field or
        // state passes untouched.
        if (!reservedCode_ || d.state() != Dataset::State::Insert || field.compare(kCodigo, Qt::CaseInsensitive) != 0)
            return;
        // Writes only when the value differs, so a fieldChanged raised by its own setValue finds
        // the reserved code and stops. For example, if the navigator proposes 42 while 57 is
        // reserved, 57 is written back, and the next call sees 57 and returns.
        if (d.value(kCodigo).isNull() || d.value(kCodigo).toLongLong() != *reservedCode_)
            d.setValue(kCodigo, *reservedCode_);
    });
    funcoes.beforePost = [this](Dataset& d) {
        if (d.state() == Dataset::State::Insert && reservedCode_) d.setValue(kCodigo, *reservedCode_);
    };
}

// gen_id with step 1 advances the generator and returns the new value. It runs in IBTransaction1
// and reads the one row of rdb$database. A missing row throws instead of yielding a code.
int TfrmCadFuncao::reserveCode() {
    fb::Statement query(dm().IBTransaction1(),
                        QStringLiteral("select gen_id(GEN_FUNCAO_ID,1) as cod from rdb$database"));
    query.execute();
    if (!query.fetch()) throw std::runtime_error("the generator query returned no row");
    const int code = query.value(QStringLiteral("COD")).toInt();
    query.closeCursor();
    return code;
}

void TfrmCadFuncao::wireExposures() {
    Dataset& exposicoes = *ibdFuncExp_;
    exposicoes.setStatements(funcaoExposicaoStatements());
    exposicoes.setTransaction(&dm().IBTransaction1());
    // Links the function's CODIGO to the exposures' :codigo parameter, so the grid lists only the
    // current function's exposures.
    exposicoes.setMaster(dataset(), kCodigo, QStringLiteral("codigo"));
    // No commit here: the exposures belong to the function's unit of work.
    exposicoes.beforePost = [this](Dataset& d) {
        // During an include the reserved code is used directly, so an exposure written before the
        // function is posted carries the code the insert will send. Otherwise it takes the
        // function's current CODIGO.
        const bool including = dataset()->state() == Dataset::State::Insert && reservedCode_;
        d.setValue(QStringLiteral("COD_FUNCAO"), including ? QVariant(*reservedCode_) : dataset()->value(kCodigo));
    };
    // A failed write or delete of an exposure is shown through MostraErro, with "post" or "delete"
    // as the operation.
    exposicoes.onPostError = [this](Dataset&, const std::exception& e) {
        MostraErro(e, QStringLiteral("post"), dm().prompts());
    };
    exposicoes.onDeleteError = [this](Dataset&, const std::exception& e) {
        MostraErro(e, QStringLiteral("delete"), dm().prompts());
    };
}

// The label and the grid become rows of the function's fields layout, below the function's own
// fields.
void TfrmCadFuncao::buildExposureGrid() {
    QWidget* page = cadastroPage();
    lblExposicoes_ = new QLabel(kCaptionExposicoes, page);
    fieldsLayout()->addRow(lblExposicoes_);

    exposureGrid_ = new QTableView(page);
    const std::vector<DatasetColumn> columns{
        {"TIPO", "Tipo"},
        {"FATOR_RISCO", "Fator de Risco"},
        {"INTESID_CONCENT", "Intens./Conc."},
        {"TECNICA_UTILIZADA", "Técnica Utilizada"},
        {"EPC_EFICAZ", "EPC Eficaz"},
        {"EPI_EFICAZ", "EPI Eficaz"},
        {"CA_EPI", "CA EPI"},
        {"C15_9_A", "15.9 A"},
        {"C15_9_B", "15.9 B"},
        {"C15_9_C", "15.9 C"},
        {"C15_9_D", "15.9 D"},
        {"C15_9_E", "15.9 E"},
        {"COD_AGNOC", "Agente (eSocial)"},
    };
    // The grid is the model's parent and owns it; the model shows the thirteen listed columns of
    // ibdFuncExp_.
    auto* model = new DatasetModel(ibdFuncExp_, columns, exposureGrid_);
    exposureGrid_->setModel(model);
    // No in-place editing: exposures change only through the dialog that commands_ opens.
    exposureGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    exposureGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    exposureGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    exposureGrid_->setAlternatingRowColors(true);
    exposureGrid_->setTabKeyNavigation(false);  // Tab goes on to the next control
    exposureGrid_->verticalHeader()->hide();
    exposureGrid_->horizontalHeader()->setStretchLastSection(true);
    keepColumnsFitted(exposureGrid_);
    exposureGrid_->setToolTip(kHintExposicoes);
    exposureGrid_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // Right-clicking shows the three actions added below, and each runs its operation with the
    // Menu origin.
    exposureGrid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto addCommand = [this](const QString& caption, ExposureOperation operation) {
        auto* action = new QAction(caption, exposureGrid_);
        connect(action, &QAction::triggered, this, [this, operation] { commands_.run(operation, CommandOrigin::Menu); });
        exposureGrid_->addAction(action);
        return action;
    };
    actIncluir_ = addCommand(QStringLiteral("Incluir"), ExposureOperation::Incluir);
    actAlterar_ = addCommand(QStringLiteral("Alterar"), ExposureOperation::Alterar);
    actDeletar_ = addCommand(QStringLiteral("Deletar"), ExposureOperation::Deletar);
    exposureGrid_->installEventFilter(this);
    exposureGrid_->viewport()->installEventFilter(this);

    // The grid and the exposures keep one current row; only the user's own
    // moves in the grid move the dataset.
    const auto moveExposures = [this](const QModelIndex& index) {
        // Never while an exposure is being edited, so the row being typed stays current.
        if (index.isValid() && ibdFuncExp_->isOpen() && !ibdFuncExp_->isEditing()) ibdFuncExp_->moveTo(index.row());
    };
    connect(exposureGrid_, &QAbstractItemView::clicked, this, moveExposures);
    // The selection also changes when the scrolled handler calls selectRow; the focus check limits
    // dataset moves to changes made while the grid has focus.
    connect(exposureGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, moveExposures](const QModelIndex& current) {
                if (exposureGrid_->hasFocus()) moveExposures(current);
            });
    connect(ibdFuncExp_, &Dataset::scrolled, this, [this, model](int row) {
        // An out-of-range row, such as -1 for an empty dataset, clears the selection. A row
        // already current is not selected again.
        if (row < 0 || row >= model->rowCount()) {
            exposureGrid_->clearSelection();
            return;
        }
        if (exposureGrid_->currentIndex().row() != row) exposureGrid_->selectRow(row);
    });
    // A connection on the whole application, kept so the destructor can drop it. The window check
    // ignores focus that moves to the dialog, which is another window.
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == exposureGrid_ && now && now->window() == this) exposureGridLeft();
    });

    fieldsLayout()->addRow(exposureGrid_);
}

// Leaving the grid for another control of the screen (not for the dialog it
// opens) writes what is pending and shows the exposures as stored.
void TfrmCadFuncao::exposureGridLeft() {
    // A closed dataset, such as after closeDatasets, has nothing to write or reload.
    if (!ibdFuncExp_->isOpen()) return;
    if (ibdFuncExp_->isEditing()) ibdFuncExp_->post();
    ibdFuncExp_->refresh();
}

// exec is modal. For include and alter, the dialog posts or cancels the exposure itself, so only
// confirmed matters here, and it is true only for a confirmed delete.
bool TfrmCadFuncao::runExposureDialog(bool deleting) {
    TfrmCadFuncExp dialog(dm(), *ibdFuncExp_, deleting, this);
    dialog.exec();
    return dialog.confirmed();
}

bool TfrmCadFuncao::eventFilter(QObject* watched, QEvent* event) {
    if (exposureGrid_ && watched == exposureGrid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the keypad flag is ignored. Keypad Enter carries it alone and so alters, while
        // Shift+Delete has a Shift modifier and falls through to the grid.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            switch (key->key()) {
            case Qt::Key_Insert:
                commands_.run(ExposureOperation::Incluir, CommandOrigin::Keyboard);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                commands_.run(ExposureOperation::Alterar, CommandOrigin::Keyboard);
                return true;
            case Qt::Key_Delete:
                commands_.run(ExposureOperation::Deletar, CommandOrigin::Keyboard);
                return true;
            default:
                break;
            }
        }
    }
    if (exposureGrid_ && watched == exposureGrid_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // A double-click on a row alters it, reported with the Menu origin, the same as the
        // context menu.
        commands_.run(ExposureOperation::Alterar, CommandOrigin::Menu);
        return true;
    }
    return RegistryScreen::eventFilter(watched, event);
}

// Exposures written during this include or alter are in the shared
// transaction, not yet committed: rolling it back undoes them with the
// function. Everything else in it was committed when it was saved.
void TfrmCadFuncao::cancelEdit() {
    // Nothing is done unless the function is in include or alter.
    if (!dataset()->isEditing()) return;
    dataset()->cancel();
    // Read after cancel, so it is the row the dataset came back to. An empty dataset (row -1)
    // gives a null, and no locate is made.
    const QVariant current = dataset()->row() >= 0 ? dataset()->value(kCodigo) : QVariant();
    reservedCode_.reset();
    // The reservation is dropped first. The retaining rollback undoes the uncommitted exposures
    // and keeps the transaction open for the datasets reopened below.
    dm().IBTransaction1().rollbackRetaining();
    // The detail is closed before its master and reopened after it, so both show the rows as
    // stored.
    ibdFuncExp_->close();
    dataset()->close();
    dataset()->open();
    ibdFuncExp_->open();
    if (!current.isNull()) dataset()->locate(kCodigo, current);
}

// The exposures, the detail, are closed before the base closes the functions they depend on.
void TfrmCadFuncao::closeDatasets() {
    ibdFuncExp_->close();
    RegistryScreen::closeDatasets();
}
