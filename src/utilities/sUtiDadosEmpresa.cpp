/*
 * Edits the company's EMPRESA row through a Dataset that runs the select, insert and update below
 * on the data module's transaction. The constructor builds a grid of data-bound fields and a
 * button row, installs the dataset's rules, and opens the dataset. With no row, it appends one
 * filled from the constructor's name and CPF/CNPJ; otherwise it starts in the Alterar state.
 * ControlaBotoes switches between Alterar and the Gravar/Cancelar pair: a post is committed
 * retaining and a cancel is rolled back retaining. MostraCamposFolha is rerun on field, state,
 * list, focus and activation changes. Closing with an edit pending asks the user first.
 */
#include "utilities/sUtiDadosEmpresa.h"

#include "controls/TDBCheckDocEdit.h"
#include "controls/masked_db_edit.h"
#include "controls/TEDbComboBox.h"
#include "controls/TeDBEditData.h"
#include "controls/cpf_db_edit.h"
#include "controls/db_line_edit.h"
#include "controls/nit_field.h"
#include "data/code_lists.h"
#include "data/dataset/dataset.h"
#include "data/prompts.h"
#include "data/sDM.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

const QString TfrmUtiDadosEmpresa::kCaption = QStringLiteral("Dados da empresa");
const QString TfrmUtiDadosEmpresa::kSairSemSalvar = QStringLiteral("Deseja sair sem salvar os dados?");
const QString TfrmUtiDadosEmpresa::kInicioSst = QStringLiteral("Início dos eventos de SST no eSocial");
const QString TfrmUtiDadosEmpresa::kMesesPeriodico = QStringLiteral("Meses entre exames periódicos");

namespace {

// With no where clause, this reads every EMPRESA row; the window shows whichever one the dataset
// is on after opening.
const QString kSelect = QStringLiteral("select * from EMPRESA");
// CODIGO is not among the inserted columns, so the new row's code comes from the database.
const QString kInsert = QStringLiteral(
    "insert into EMPRESA (NOME, CPF_CNPJ, CNAE, TRABALHO_COORDENADOR, ENDERECO, BAIRRO, CIDADE, CEP, ESTADO, "
    "INTEGRADO_FO, CAMINHO_FO, FIRMA0, NIT_COORDENADOR, DT_INICIO_SST, MESES_PERIODICO, CPF_REPRESENTANTE) values "
    "(:NOME, :CPF_CNPJ, :CNAE, :TRABALHO_COORDENADOR, :ENDERECO, :BAIRRO, :CIDADE, :CEP, :ESTADO, :INTEGRADO_FO, "
    ":CAMINHO_FO, :FIRMA0, :NIT_COORDENADOR, :DT_INICIO_SST, :MESES_PERIODICO, :CPF_REPRESENTANTE)");
// The row to change is picked by OLD_CODIGO, and CODIGO itself is never written.
const QString kUpdate = QStringLiteral(
    "update EMPRESA set NOME = :NOME, CPF_CNPJ = :CPF_CNPJ, CNAE = :CNAE, "
    "TRABALHO_COORDENADOR = :TRABALHO_COORDENADOR, ENDERECO = :ENDERECO, BAIRRO = :BAIRRO, CIDADE = :CIDADE, "
    "CEP = :CEP, ESTADO = :ESTADO, INTEGRADO_FO = :INTEGRADO_FO, CAMINHO_FO = :CAMINHO_FO, FIRMA0 = :FIRMA0, "
    "NIT_COORDENADOR = :NIT_COORDENADOR, DT_INICIO_SST = :DT_INICIO_SST, MESES_PERIODICO = :MESES_PERIODICO, "
    "CPF_REPRESENTANTE = :CPF_REPRESENTANTE "
    "where CODIGO = :OLD_CODIGO");

// Passed to resize() in the constructor.
constexpr QSize kDesignedSize{620, 400};

// The hyphen is part of the stored CEP.

// FIRMA0 stores the answer as it is shown.
const CodeList& firma0List() {
    // The shown items and the stored values are the same two strings, so the combo writes "Sim" or
    // "Não" as they are. Being a function-local static, the list is built on the first call and
    // the returned reference stays valid.
    static const CodeList list{{QStringLiteral("Sim"), QStringLiteral("Não")},
                               {QStringLiteral("Sim"), QStringLiteral("Não")}};
    return list;
}

}  // namespace

TfrmUtiDadosEmpresa::TfrmUtiDadosEmpresa(TfrmDM& dm, QWidget* parent, QString nomeEmpresa, QString cpfCnpj)
    : QDialog(parent),
      dm_(dm),
      nomeEmpresa_(std::move(nomeEmpresa)),
      cpfCnpj_(std::move(cpfCnpj)),
      dataset_(new Dataset(this)) {
    setWindowTitle(kCaption);
    resize(kDesignedSize);
    dataset_->setStatements({kSelect, kInsert, kUpdate, {}, {}});
    dataset_->setTransaction(&dm_.IBTransaction1());

    // This becomes the dialog's layout. buildFields and buildButtons fetch it through layout() and
    // cast it to QVBoxLayout, so it must exist, and be of that type, before either of them runs.
    new QVBoxLayout(this);
    buildFields();
    buildButtons();
    // The rules go in before open() so that a new row appended for an empty table already gets
    // onNewRecord, and its changes reach MostraCamposFolha.
    setDatasetRules();

    // Called only after every field and button has been created.
    dm_.ConfiguraComponentesFormulario(this);
    dataset_->open();
    // An empty table leaves nothing to alter: Alterar and Cancelar are disabled and Gravar is
    // enabled, so the appended row is saved as an insert. Closing instead goes through
    // FormCloseQuery, because the row is being edited.
    if (dataset_->isEmpty()) {
        eBitBtnAltera_->setEnabled(false);
        eBitBtnGrava_->setEnabled(true);
        eBitBtnCancela_->setEnabled(false);
        startNewRow();
    } else {
        ControlaBotoes(true);
    }
    // Sets the first visibility of the payroll fields from the loaded or newly started row.
    MostraCamposFolha();
}

TfrmUtiDadosEmpresa::~TfrmUtiDadosEmpresa() {
    // The fields outlive this body; their last focus events are not ours.
    if (integrado_) integrado_->removeEventFilter(this);
}

void TfrmUtiDadosEmpresa::setDatasetRules() {
    // The state is the company's own: none is assumed.
    dataset_->onNewRecord = [](Dataset& d) { d.setValue(QStringLiteral("INTEGRADO_FO"), QStringLiteral("N")); };
    // Retaining commit and rollback end the work on the row but keep the transaction's context, so
    // the open dataset stays usable after a save or a cancel.
    dataset_->afterPost = [this](Dataset&) { dm_.IBTransaction1().commitRetaining(); };
    dataset_->afterCancel = [this](Dataset&) { dm_.IBTransaction1().rollbackRetaining(); };
    // The row and the integration list decide together what is shown.
    connect(dataset_, &Dataset::fieldChanged, this, [this](const QString& field) {
        // Only the integration column matters here; the field name is compared without regard to
        // case.
        if (field.compare(QStringLiteral("INTEGRADO_FO"), Qt::CaseInsensitive) == 0) MostraCamposFolha();
    });
    // A state change also counts, for example a cancel that brings back the row's old
    // INTEGRADO_FO.
    connect(dataset_, &Dataset::stateChanged, this, &TfrmUtiDadosEmpresa::MostraCamposFolha);
}

void TfrmUtiDadosEmpresa::buildFields() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    // Four equal columns; each field spans 1 to 4 of them.
    for (int column = 0; column < 4; ++column) grid->setColumnStretch(column, 1);

    // A caption above its field, and some room before the next pair. Fields
    // are named after their columns, captions after their fields.
    int row = 0;
    // The label gets "lbl" plus the field's object name (the NOME field gives "lblNOME"), so the
    // field must be named before it is placed. The label is returned so that the payroll labels
    // can be hidden with their fields.
    const auto place = [&](const QString& caption, QWidget* field, int col, int span) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("lbl") + field->objectName());
        label->setBuddy(field);
        grid->addWidget(label, row, col, 1, span);
        grid->addWidget(field, row + 1, col, 1, span);
        return label;
    };
    // Each pair takes three grid rows: caption, field, and an 8-pixel gap. The first pair uses
    // rows 0 and 1 with a gap at row 2, and the next pair starts at row 3.
    const auto nextRow = [&] {
        grid->setRowMinimumHeight(row + 2, 8);
        row += 3;
    };
    // The object name is the column name, which is how screens and tests find a field, for example
    // "NOME".
    const auto text = [&](const QString& column) {
        auto* edit = new DbLineEdit(dataset_, column, this);
        edit->setObjectName(column);
        return edit;
    };
    // The combo shows items.items and writes the matching entry of items.values into the column.
    const auto list = [&](const QString& column, const CodeList& items) {
        auto* combo = new TEDbComboBox(dataset_, column, this);
        combo->setObjectName(column);
        combo->setItems(items.items);
        combo->setValues(items.values);
        return combo;
    };

    nome_ = text(QStringLiteral("NOME"));
    place(QStringLiteral("Nome da Empresa/Estabelecimento"), nome_, 0, 4);
    nextRow();
    auto* endereco = text(QStringLiteral("ENDERECO"));
    place(QStringLiteral("Rua, nº"), endereco, 0, 3);
    auto* bairro = text(QStringLiteral("BAIRRO"));
    place(QStringLiteral("Bairro"), bairro, 3, 1);
    nextRow();
    auto* cidade = text(QStringLiteral("CIDADE"));
    place(QStringLiteral("Cidade"), cidade, 0, 2);
    auto* cep = new MaskedDbEdit(dataset_, QStringLiteral("CEP"), QStringLiteral("99999-999;1;_"), this);
    cep->setObjectName(QStringLiteral("CEP"));
    place(QStringLiteral("CEP"), cep, 2, 1);
    auto* uf = list(QStringLiteral("ESTADO"), ufList());
    place(QStringLiteral("UF"), uf, 3, 1);
    nextRow();
    auto* cnae = text(QStringLiteral("CNAE"));
    place(QStringLiteral("CNAE"), cnae, 0, 1);
    auto* cpfCnpj = text(QStringLiteral("CPF_CNPJ"));
    cpfCnpj->setValidator(new DocumentTypingValidator(cpfCnpj));
    place(QStringLiteral("CPF / CNPJ"), cpfCnpj, 1, 1);
    // Kept in a member because the visibility logic and the focus filter both read this list.
    integrado_ = list(QStringLiteral("INTEGRADO_FO"), yesNoList());
    place(QStringLiteral("Empresa utiliza o Vxicon?"), integrado_, 2, 2);
    nextRow();

    // The payroll folder, with its example as its hint.
    auto* caminho = text(QStringLiteral("CAMINHO_FO"));
    caminho->setToolTip(QStringLiteral("( Ex. Firma1)"));
    // The folder and FIRMA0 captions are kept so they can be hidden together with their fields.
    QLabel* caminhoLabel = place(QStringLiteral("Diretório onde estão os dados do Vxicon:"), caminho, 0, 2);
    auto* firma0 = list(QStringLiteral("FIRMA0"), firma0List());
    QLabel* firma0Label = place(QStringLiteral("Dados da Função são da Firma0?"), firma0, 2, 2);
    nextRow();

    auto* coordenador = text(QStringLiteral("TRABALHO_COORDENADOR"));
    place(QStringLiteral("Nome do responsável pela empresa"), coordenador, 0, 2);
    // The model of the PPP in force names the representative by the CPF
    // (item 18.1), the previous one by the NIT (item 20.1).
    auto* cpf = new CpfDbEdit(dm_.prompts(), dataset_, QStringLiteral("CPF_REPRESENTANTE"), this);
    cpf->setObjectName(QStringLiteral("CPF_REPRESENTANTE"));
    place(QStringLiteral("CPF"), cpf, 2, 1);
    auto* nit = text(QStringLiteral("NIT_COORDENADOR"));
    nitfield::checkOnExit(nit, dm_.prompts());
    place(QStringLiteral("NIT"), nit, 3, 1);

    nextRow();

    // The date from which the employer's SST events are due: the periods
    // before it stay on the paper PPP, those from it on go to the events.
    auto* inicioSst = new TeDBEditData(dm_.prompts(), dataset_, QStringLiteral("DT_INICIO_SST"), this);
    inicioSst->setObjectName(QStringLiteral("DT_INICIO_SST"));
    inicioSst->setEDataVazia(true);
    inicioSst->setToolTip(QStringLiteral("Data a partir da qual os eventos S-2240 e S-2220 são obrigatórios para "
                                         "a empresa no eSocial"));
    place(kInicioSst, inicioSst, 0, 1);
    // When "Exames Vencidos" calls a periodic ("P") exam due again.
    auto* mesesPeriodico = text(QStringLiteral("MESES_PERIODICO"));
    // Typing is limited to whole numbers from 1 to 99. QIntValidator treats an empty text as
    // intermediate, so the field can still be left blank, which the hint reads as 12.
    mesesPeriodico->setValidator(new QIntValidator(1, 99, mesesPeriodico));
    mesesPeriodico->setPlaceholderText(QStringLiteral("12"));
    mesesPeriodico->setToolTip(QStringLiteral("Meses entre dois exames periódicos (P - Periódico); em branco, 12 (anual)"));
    place(kMesesPeriodico, mesesPeriodico, 1, 1);

    // These four widgets are the ones MostraCamposFolha shows or hides, all together.
    payrollWidgets_ = {caminhoLabel, caminho, firma0Label, firma0};

    // The address first, then the company's numbers and its payroll link,
    // then its representative.
    const QList<QWidget*> tabOrder = {nome_, endereco, bairro,  cidade,      cep, uf, cnae,
                                      cpfCnpj, integrado_, caminho, coordenador, cpf, nit, firma0, inicioSst,
                                      mesesPeriodico};
    // Chains each widget to the next: 16 widgets give 15 calls. FIRMA0 is reached after NIT, not
    // beside the folder field where the grid places it.
    for (qsizetype i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    integrado_->installEventFilter(this);
    // Reacts as soon as the user picks an item, before the choice reaches the row.
    connect(integrado_, &QComboBox::currentIndexChanged, this, &TfrmUtiDadosEmpresa::MostraCamposFolha);

    // Relies on the QVBoxLayout the constructor installed.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->addLayout(grid);
    // The stretch pushes the grid up. buildButtons runs afterwards, so the button row lands below
    // the stretch, at the bottom.
    outer->addStretch(1);
}

void TfrmUtiDadosEmpresa::buildButtons() {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const auto button = [&](const QString& caption, const char* name, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(style()->standardIcon(icon), caption, this);
        b->setObjectName(QLatin1String(name));
        // With autoDefault off, no button becomes the default when it gets focus, so Enter in a
        // field does not press one.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    eBitBtnAltera_ = button(QStringLiteral("&Alterar"), "eBitBtnAltera", QStyle::SP_FileDialogDetailedView);
    eBitBtnGrava_ = button(QStringLiteral("&Gravar"), "eBitBtnGrava", QStyle::SP_DialogSaveButton);
    eBitBtnCancela_ = button(QStringLiteral("&Cancelar"), "eBitBtnCancela", QStyle::SP_DialogCancelButton);
    eBitBtnFecha_ = button(QStringLiteral("&Fechar"), "eBitBtnFecha", QStyle::SP_DialogCloseButton);
    connect(eBitBtnAltera_, &QPushButton::clicked, this, &TfrmUtiDadosEmpresa::Altera);
    connect(eBitBtnGrava_, &QPushButton::clicked, this, &TfrmUtiDadosEmpresa::Grava);
    connect(eBitBtnCancela_, &QPushButton::clicked, this, &TfrmUtiDadosEmpresa::Cancela);
    // Fechar goes through close(), so a pending edit passes through FormCloseQuery.
    connect(eBitBtnFecha_, &QPushButton::clicked, this, &QWidget::close);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void TfrmUtiDadosEmpresa::ControlaBotoes(bool enable) {
    eBitBtnAltera_->setEnabled(enable);
    // Gravar and Cancelar are always in the opposite state to Alterar.
    eBitBtnGrava_->setEnabled(!enable);
    eBitBtnCancela_->setEnabled(!enable);
}

void TfrmUtiDadosEmpresa::startNewRow() {
    // Appending runs onNewRecord before the name and the document are filled in. With the
    // constructor's defaults, both start empty.
    dataset_->append();
    dataset_->setValue(QStringLiteral("NOME"), nomeEmpresa_);
    dataset_->setValue(QStringLiteral("CPF_CNPJ"), documentText(cpfCnpj_));
}

void TfrmUtiDadosEmpresa::Altera() {
    // The buttons switch to the editing state before the row is started or edited.
    ControlaBotoes(false);
    // With no row yet there is nothing to alter: a new one is started.
    if (dataset_->isEmpty())
        startNewRow();
    else
        dataset_->edit();
    nome_->setFocus(Qt::OtherFocusReason);
}

void TfrmUtiDadosEmpresa::Grava() {
    try {
        // post() may refuse the row by throwing.
        dataset_->post();
    } catch (...) {
        // Refused: the row is still being edited, so the user can correct
        // and save again, or give up.
        ControlaBotoes(false);
        // The exception is rethrown so the caller's error handling shows it.
        throw;
    }
    // Reached only when the post succeeded and afterPost has committed.
    ControlaBotoes(true);
    eBitBtnAltera_->setFocus(Qt::OtherFocusReason);
}

void TfrmUtiDadosEmpresa::Cancela() {
    ControlaBotoes(true);
    // cancel() triggers afterCancel, which rolls back retaining.
    dataset_->cancel();
    eBitBtnAltera_->setFocus(Qt::OtherFocusReason);
}

void TfrmUtiDadosEmpresa::MostraCamposFolha() {
    // The fields show if either source says yes. For example, while the list shows "Sim" but the
    // row still holds "N", they are shown. The isOpen check covers calls made before open() or
    // after done()/closeEvent closed the dataset.
    const bool integrado = integrado_->currentText() == QStringLiteral("Sim") ||
                           (dataset_->isOpen() && dataset_->text(QStringLiteral("INTEGRADO_FO")) == QStringLiteral("S"));
    for (QWidget* w : payrollWidgets_) w->setVisible(integrado);
}

bool TfrmUtiDadosEmpresa::FormCloseQuery() {
    // Nothing pending: the window may close without asking.
    if (!dataset_->isEditing()) return true;
    // The question defaults to No; a No keeps the window open with the edit intact.
    if (!dm_.prompts().question(kSairSemSalvar, {}, DefaultAnswer::No)) return false;
    Cancela();
    return true;
}

void TfrmUtiDadosEmpresa::reject() {
    // Esc and other rejections ask the same question as closing does.
    if (!FormCloseQuery()) return;
    QDialog::reject();
}

void TfrmUtiDadosEmpresa::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);  // a visible dialog closes through reject()
    // The dataset is closed only when the close was accepted, so a refused close leaves the row
    // open.
    if (event->isAccepted()) dataset_->close();
}

void TfrmUtiDadosEmpresa::done(int result) {
    // Every accept or reject ends here, so the dataset is closed whatever way the dialog finished.
    QDialog::done(result);
    dataset_->close();
}

void TfrmUtiDadosEmpresa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // An existing row puts focus on Alterar; a new row, with Alterar disabled, puts it on the name
    // field.
    if (eBitBtnAltera_->isEnabled())
        eBitBtnAltera_->setFocus(Qt::OtherFocusReason);
    else
        nome_->setFocus(Qt::OtherFocusReason);
}

void TfrmUtiDadosEmpresa::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Reevaluates each time the window becomes active again, for example when coming back from
    // another window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) MostraCamposFolha();
}

bool TfrmUtiDadosEmpresa::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the list: evaluated once the list has handed its choice to the row.
    if (watched == integrado_ && event->type() == QEvent::FocusOut)
        QMetaObject::invokeMethod(this, &TfrmUtiDadosEmpresa::MostraCamposFolha, Qt::QueuedConnection);
    // The event is always passed on, so the list still handles its own focus loss.
    return QDialog::eventFilter(watched, event);
}
