/*
 * Builds the common registry dialog: a navigator over two pages, one with a form layout for the
 * record's fields and one with a read-only grid over the same dataset. The dataset runs on the
 * data module's shared transaction, commits retaining after each save and delete, and reports
 * failures through MostraErro. The grid and the dataset keep one current row, focus on the name
 * control fills in the predicted generator code, and every close path asks the navigator first and
 * then closes the datasets. A concrete screen adds its fields and then calls openRegistry.
 */
#include "controls/registry_screen.h"

#include "controls/TeDBNavegador.h"
#include "controls/cell_tip_delegate.h"
#include "controls/grid_columns.h"
#include "data/fb/statement.h"
#include "data/key_violation_messages.h"
#include "data/sDM.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

RegistryScreen::RegistryScreen(TfrmDM& dm, RegistryDefinition definition, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      definition_(std::move(definition)),
      dataset_(new Dataset(this)),
      navigator_(new TeDBNavegador(dm.prompts(), this)),
      pages_(new QTabWidget(this)),
      cadastro_(new QWidget),
      consulta_(new QWidget),
      fields_(new QFormLayout(cadastro_)) {
    setWindowTitle(definition_.caption);
    if (definition_.designedSize.isValid()) resize(definition_.designedSize);

    dataset_->setStatements(definition_.statements);
    dataset_->setTransaction(&dm_.IBTransaction1());
    // Every save and delete is durable at once; the shared transaction stays open.
    dataset_->afterPost = [this](Dataset&) { dm_.IBTransaction1().commitRetaining(); };
    dataset_->afterDelete = [this](Dataset&) { dm_.IBTransaction1().commitRetaining(); };
    // The explanation comes first; the error itself goes on to the
    // application's error display.
    dataset_->onPostError = [this](Dataset&, const std::exception& e) {
        MostraErro(e, QStringLiteral("post"), dm_.prompts());
    };
    dataset_->onDeleteError = [this](Dataset&, const std::exception& e) {
        MostraErro(e, QStringLiteral("delete"), dm_.prompts());
    };

    pages_->addTab(cadastro_, QString());
    pages_->addTab(consulta_, QString());
    // The grid must exist before the navigator is given it below.
    buildGrid();

    navigator_->setNPageControl(pages_);
    navigator_->setNTabSheetCadastro(cadastro_);
    navigator_->setNTabSheetConsulta(consulta_);
    navigator_->setNDbGridConsulta(grid_);
    navigator_->setNAcessoIncluir(true);
    navigator_->setNAcessoAlterar(true);
    navigator_->setNAcessoExcluir(true);
    navigator_->setNAcessoConsulta(true);
    navigator_->setNDbCodigoTipo(definition_.code.tipo);
    navigator_->setNDbCodigoTamanho(definition_.code.tamanho);
    navigator_->setNDbCodigoMascara(definition_.code.mascara);
    navigator_->setNDbCodigoEdita(definition_.code.edita);
    // Goes through the virtual cancelEdit, so a screen's override also runs when the navigator
    // cancels.
    navigator_->cancelEdit = [this] { cancelEdit(); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(navigator_, 0, Qt::AlignTop);
    layout->addWidget(pages_, 1);
}

RegistryScreen::~RegistryScreen() {
    // The fields outlive this body; their last focus events are not ours.
    if (nameControl_) nameControl_->removeEventFilter(this);
}

void RegistryScreen::buildGrid() {
    grid_ = new QTableView(consulta_);
    model_ = new DatasetModel(dataset_, definition_.columns, grid_);
    grid_->setModel(model_);
    grid_->setItemDelegate(new CellTipDelegate(grid_));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    keepColumnsFitted(grid_);
    auto* layout = new QVBoxLayout(consulta_);
    layout->addWidget(grid_);
    followDataset();
}

// The grid and the dataset keep one current row. Only the user's own moves
// in the grid move the dataset: the selection also shifts when rows are
// inserted or removed, in the middle of the dataset's own work.
void RegistryScreen::followDataset() {
    const auto moveDataset = [this](const QModelIndex& index) {
        // Nothing moves the dataset while it is closed or while a record is being edited, so grid
        // clicks cannot switch away from an unsaved record.
        if (index.isValid() && dataset_->isOpen() && !dataset_->isEditing()) dataset_->moveTo(index.row());
    };
    connect(grid_, &QAbstractItemView::clicked, this, moveDataset);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, moveDataset](const QModelIndex& current) {
                if (grid_->hasFocus()) moveDataset(current);
            });
    connect(dataset_, &Dataset::scrolled, this, [this](int row) {
        // A negative row, or one past the model's rows, clears the selection instead of selecting
        // a row that does not exist.
        if (row < 0 || row >= model_->rowCount()) {
            grid_->clearSelection();
            return;
        }
        // Selecting only on a change avoids re-selecting the row already shown.
        if (grid_->currentIndex().row() != row) grid_->selectRow(row);
    });
}

void RegistryScreen::addFieldRow(const QString& label, QWidget* control) {
    // A control created with another parent is moved onto the Cadastro page before the form layout
    // takes it.
    if (control->parentWidget() != cadastro_) control->setParent(cadastro_);
    fields_->addRow(label, control);
}

void RegistryScreen::setCodeControl(QWidget* control) { navigator_->setNDbEditCodigo(control); }

void RegistryScreen::setNameControl(QWidget* control) {
    // Only one name control is watched at a time; the previous one stops reaching eventFilter.
    if (nameControl_) nameControl_->removeEventFilter(this);
    nameControl_ = control;
    navigator_->setNDbEditNome(control);
    if (control) control->installEventFilter(this);
}

void RegistryScreen::openRegistry() {
    dm_.ConfiguraComponentesFormulario(this);
    navigator_->setDataSource(dataset_);
    dataset_->open();
    dm_.ConfiguraComponentesFormulario(this);
    pages_->setCurrentWidget(cadastro_);
    // Sets the navigator's buttons from the dataset, which is now open.
    navigator_->ChecaStatusNavegador();
}

qint64 RegistryScreen::PegaCodigo() {
    // The generator name is spliced into the SQL text rather than bound, so it must match a plain
    // identifier first. "GEN_SETOR_ID" passes; a name with a space or a quote throws.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!identifier.match(definition_.generator).hasMatch())
        throw std::logic_error("registry without a valid generator name");
    fb::Statement query(dm_.IBTransaction1(),
                        QStringLiteral("select gen_id(%1,0) as cod from rdb$database").arg(definition_.generator));
    query.execute();
    // A missing row is an error rather than a code of 1.
    if (!query.fetch()) throw std::runtime_error("the generator query returned no row");
    const qint64 current = query.value(QStringLiteral("COD")).toLongLong();
    query.closeCursor();
    // A current value of 41 gives 42.
    return current + 1;
}

bool RegistryScreen::eventFilter(QObject* watched, QEvent* event) {
    // Entering the name of a new record shows the code it will most likely
    // get; the last code plus one the navigator proposed may be behind the
    // generator (deleted rows, other workstations).
    if (watched == nameControl_ && event->type() == QEvent::FocusIn && !definition_.generator.isEmpty() &&
        dataset_->state() == Dataset::State::Insert) {
        // The predicted code goes into the navigator's code field, or into the dataset's key field
        // when the navigator names none.
        const QString field = navigator_->codeField().isEmpty() ? dataset_->keyField() : navigator_->codeField();
        dataset_->setValue(field, PegaCodigo());
    }
    return QDialog::eventFilter(watched, event);
}

void RegistryScreen::cancelEdit() { dataset_->cancel(); }

void RegistryScreen::closeDatasets() { dataset_->close(); }

void RegistryScreen::reject() {
    // A refusal from the navigator keeps the dialog open and the datasets untouched.
    if (!navigator_->canClose()) return;
    QDialog::reject();
}

void RegistryScreen::closeEvent(QCloseEvent* event) {
    if (!navigator_->canClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);  // a visible dialog closes through reject()
    // The datasets close only once the close has been accepted.
    if (event->isAccepted()) closeDatasets();
}

void RegistryScreen::done(int result) {
    QDialog::done(result);
    // done is reached on both accept and reject; the datasets close after the dialog has finished.
    closeDatasets();
}
