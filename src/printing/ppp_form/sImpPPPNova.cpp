/*
 * The "Impressão de PPP" dialog builds its widgets and layout in the constructor, then hands each
 * button's request to a fresh PppPrintDriver. An event filter watches the two code fields. Leaving
 * one with an unknown code records it in refused_ and pulls the focus back, and F8 opens the
 * lookup. While a field stays refused, Imprimir, Visualiza and Verificar do nothing. The model
 * combo is read from and saved to the ini file, but showEvent forces the previous model when
 * PPPemPartes, set after construction, names the physician's part.
 */
#include "printing/ppp_form/sImpPPPNova.h"

#include "controls/field_exit.h"
#include "data/form_setup.h"
#include "data/sDM.h"
#include "ppp/checks/selection_check.h"
#include "printing/date_box.h"
#include "printing/ppp_form/ppp_print_texts.h"
#include "printing/ppp_form/ppp_variant.h"
#include "printing/report/printer_output.h"
#include "printing/report/report_preview.h"

#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace pppprint;

TfrmImpPPPNova::TfrmImpPPPNova(TfrmDM& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), imprimirPPP_(new QComboBox(this)), modelo_(new QComboBox(this)),
      modeloNota_(new QLabel(this)), codigoLabel_(new QLabel(kCodigoPPP, this)),
      codigo_(new QLineEdit(this)), setorFinalLabel_(new QLabel(kSetorFinal, this)), setorFinal_(new QLineEdit(this)),
      codigoLookup_(new QToolButton(this)), setorFinalLookup_(new QToolButton(this)), emissao_(new DateBox(this)), imprimir_(new QPushButton(kImprimir, this)),
      visualiza_(new QPushButton(kVisualiza, this)), verificar_(new QPushButton(kVerificar, this)), fechar_(new QPushButton(kFechar, this)) {
    setObjectName(QStringLiteral("frmImpPPPNova"));
    setWindowTitle(kCaption);

    imprimirPPP_->addItems({kIndividual, kPorSetor});
    modelo_->setObjectName(QStringLiteral("cbModelo"));
    for (PppFormModel m : {PppFormModel::Vigente2022, PppFormModel::Anterior})
        modelo_->addItem(formModelName(m), int(m));
    // Each item carries the enum's int as its data, so the saved model is found by that same int.
    modelo_->setCurrentIndex(modelo_->findData(int(savedFormModel(dm_.pppIniPath()))));
    modelo_->setToolTip(QStringLiteral("O modelo vigente é o do Anexo XVII da IN 128/2022; o anterior, o do Anexo XV da "
                                       "IN 77/2015, serve para reimprimir documentos emitidos nele"));
    // The user's choice is kept for the next time, and for "Verificar" in
    // the PPP editor.
    connect(modelo_, &QComboBox::activated, this, [this] { saveFormModel(dm_.pppIniPath(), model()); });
    modeloNota_->setWordWrap(true);
    modeloNota_->setVisible(false);
    codigo_->setObjectName(QStringLiteral("edCodigo"));
    setorFinal_->setObjectName(QStringLiteral("edSetorFinal"));
    // Both code fields get the same setup: nine characters at most, this dialog's event filter for
    // the exit check and F8, and a refusal that ends as soon as the user edits that field.
    for (QLineEdit* code : {codigo_, setorFinal_}) {
        code->setMaxLength(9);
        code->setMaximumWidth(110);
        code->installEventFilter(this);
        connect(code, &QLineEdit::textEdited, this, [this, code] {
            if (refused_ == code) refused_ = nullptr;
        });
    }
    for (QToolButton* button : {codigoLookup_, setorFinalLookup_}) {
        button->setText(QStringLiteral("..."));
        button->setToolTip(QStringLiteral("Pesquisa (F8)"));
        // The field keeps the focus: clicking here is no exit from it.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(codigoLookup_, &QToolButton::clicked, this, [this] { lookUp(codigo_); });
    connect(setorFinalLookup_, &QToolButton::clicked, this, [this] { lookUp(setorFinal_); });
    // The emission date starts as today.
    emissao_->setDate(QDate::currentDate());

    auto* fields = new QGridLayout;
    // Rows follow the order of the calls, since each takes rowCount() as its index. setBuddy lets
    // the label's & shortcut focus the field, and the stretch keeps the field and its lookup
    // button at their own width.
    auto addRow = [&](QLabel* label, QWidget* field, QToolButton* lookup = nullptr) {
        const int row = fields->rowCount();
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        auto* line = new QHBoxLayout;
        line->setSpacing(2);
        line->addWidget(field);
        if (lookup) line->addWidget(lookup);
        line->addStretch(1);
        fields->addLayout(line, row, 1);
    };
    addRow(new QLabel(kModelo, this), modelo_);
    // The note spans both columns on its own row under the model and stays hidden until showEvent
    // decides.
    fields->addWidget(modeloNota_, fields->rowCount(), 0, 1, 2);
    addRow(new QLabel(kImprimirPPP, this), imprimirPPP_);
    addRow(codigoLabel_, codigo_, codigoLookup_);
    addRow(setorFinalLabel_, setorFinal_, setorFinalLookup_);
    addRow(new QLabel(kDataEmissao, this), emissao_);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // None of the buttons becomes the dialog's default when it gets the focus.
    for (QPushButton* button : {verificar_, imprimir_, visualiza_, fechar_}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(imprimirPPP_, &QComboBox::currentIndexChanged, this, &TfrmImpPPPNova::modeChanged);
    connect(imprimir_, &QPushButton::clicked, this, [this] { run(true); });
    connect(visualiza_, &QPushButton::clicked, this, [this] { run(false); });
    connect(verificar_, &QPushButton::clicked, this, &TfrmImpPPPNova::verify);
    connect(fechar_, &QPushButton::clicked, this, &QDialog::close);

    // Both outputs capture this and dm_, so they hold only while the dialog exists.
    previewOutput = [this](report::Report& form) -> std::optional<int> {
        return report::previewReport(form, dm_.prompts(), this, dm_.pppIniPath());
    };
    printOutput = [this](report::Report& form) { return report::printReport(form, dm_.prompts()); };

    resize(420, 200);
    // The mode combo got its index before the connect above, so modeChanged is called here once to
    // set the code label and hide the final-sector row for Individual.
    modeChanged();
    dm_.ConfiguraComponentesFormulario(this);
}

TfrmImpPPPNova::~TfrmImpPPPNova() = default;

// Index 1 is Por Setor, the second item added.
bool TfrmImpPPPNova::porSetor() const { return imprimirPPP_->currentIndex() == 1; }

PppFormModel TfrmImpPPPNova::model() const {
    // For the physician's part the previous model is returned whatever the combo holds, so the
    // buttons never print or check that part on the model in force.
    if (!PppVariant::partOfModel(PPPemPartes, PppFormModel::Vigente2022)) return PppFormModel::Anterior;
    return PppFormModel(modelo_->currentData().toInt());
}

void TfrmImpPPPNova::showEvent(QShowEvent* event) {
    // The part is set after the dialog is made, before it is shown.
    const bool soAnterior = !PppVariant::partOfModel(PPPemPartes, PppFormModel::Vigente2022);
    // setCurrentIndex does not emit activated, so forcing the previous model here is not saved as
    // the user's choice. The combo is also disabled, so the user cannot pick the model in force.
    if (soAnterior) modelo_->setCurrentIndex(modelo_->findData(int(PppFormModel::Anterior)));
    modelo_->setEnabled(!soAnterior);
    // A sentence, set once the screen's labels have had their colons.
    modeloNota_->setText(soAnterior ? kMedicoSoModeloAnterior : QString());
    modeloNota_->setVisible(soAnterior);
    QDialog::showEvent(event);
}

void TfrmImpPPPNova::modeChanged() {
    // In Por Setor the first field holds the initial sector, and the final-sector row appears only
    // in that mode.
    codigoLabel_->setText(preparedLabelCaption(porSetor() ? kSetorInicial : kCodigoPPP));
    setorFinalLabel_->setVisible(porSetor());
    setorFinal_->setVisible(porSetor());
    setorFinalLookup_->setVisible(porSetor());
    // A code refused as a PPP may be a valid sector, and a refused field that is now hidden must
    // not keep blocking the buttons.
    refused_ = nullptr;
}

bool TfrmImpPPPNova::eventFilter(QObject* watched, QEvent* event) {
    // Only the two code fields are handled here; every other watched object goes to the base
    // filter.
    if (watched != codigo_ && watched != setorFinal_) return QDialog::eventFilter(watched, event);
    auto* field = static_cast<QLineEdit*>(watched);
    // The existence check runs only for the focus losses isFieldExit accepts; the lookup buttons
    // take no focus, so clicking them never triggers it.
    if (event->type() == QEvent::FocusOut && isFieldExit(static_cast<QFocusEvent*>(event))) checkExit(field);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F8) {
        lookUp(field);
        // F8 is consumed so the field never receives the key.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmImpPPPNova::lookUp(QLineEdit* field) {
    // In Por Setor both fields hold sectors, so only the code field in Individual looks up PPPs.
    if (field == codigo_ && !porSetor())
        consultaPPP(dm_, field, lookupRunner);
    else
        consultaSetor(dm_, field, lookupRunner);
    // What the lookup put there was picked from the table itself.
    if (refused_ == field) refused_ = nullptr;
}

void TfrmImpPPPNova::checkExit(QLineEdit* field) {
    // This follows the same choice as lookUp: in Individual the code field is checked against mov;
    // the final-sector field, and either field in Por Setor, against setor.
    const QString table = field == codigo_ && !porSetor() ? QStringLiteral("mov") : QStringLiteral("setor");
    if (dm_.ItemExiste(field->text().trimmed(), table)) {
        if (refused_ == field) refused_ = nullptr;
        return;
    }
    // The refusal is recorded before the focus returns, so a button pressed meanwhile finds it and
    // does nothing.
    refused_ = field;
    // Taking the focus back from inside its own focus-out confuses the focus
    // chain; do it once the change is over.
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}

PppPrintRequest TfrmImpPPPNova::request() const {
    PppPrintRequest request;
    request.mode = porSetor() ? PppPrintRequest::Mode::PorSetor : PppPrintRequest::Mode::Individual;
    request.codigo = codigo_->text();
    // Every field goes as raw text, including the hidden final sector in Individual.
    request.setorFinal = setorFinal_->text();
    request.emissao = emissao_->text();
    return request;
}

void TfrmImpPPPNova::run(bool printButton) {
    if (refused_) return;  // the exit check has said it; the focus is back there
    // A new driver is made on each click, with the part and model as they are at that moment.
    PppPrintDriver driver(dm_, dm_.prompts(), PPPemPartes, model());
    // Printing is never refused, but a selection with errors is printed only
    // once the user has said so.
    driver.confirmSelection = [this](const PppSelection& selection) {
        // The model is read again when the driver asks, not when the driver was made.
        return imprimeApesarDosErros(dm_, selection, model());
    };
    // printButton picks the printer or the preview as the output. The field the result names gets
    // the focus, and None leaves it where it is.
    focusOn(driver.run(request(), printButton, printButton ? printOutput : previewOutput).focus);
}

void TfrmImpPPPNova::verify() {
    if (refused_) return;
    PppPrintDriver driver(dm_, dm_.prompts(), PPPemPartes, model());
    PppPrintResult refusal;
    // When no selection comes back, refusal holds the field to focus instead.
    if (const std::optional<PppSelection> selection = driver.selection(request(), false, refusal))
        verificaSelecao(dm_, *selection, model(), this);
    else
        focusOn(refusal.focus);
}

void TfrmImpPPPNova::focusOn(PppPrintResult::Field field) {
    switch (field) {
    case PppPrintResult::Field::Emissao: emissao_->setFocus(); break;
    case PppPrintResult::Field::Codigo: codigo_->setFocus(); break;
    case PppPrintResult::Field::SetorFinal: setorFinal_->setFocus(); break;
    case PppPrintResult::Field::None: break;
    }
}
