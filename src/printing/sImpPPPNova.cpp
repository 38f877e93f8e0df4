/*
 * Dialog that prints or previews the PPP for one code or for a range of sectors, handing the typed
 * values to PppPrintDriver. Leaving a code field checks that the code exists in its table. A
 * failed check records the field in refused_ and puts the focus back there, and run does nothing
 * while refused_ is set. Editing that field, switching mode or a later passing check clears it.
 * The print and preview outputs are stored as callables, so run passes either one to the driver.
 */
#include "printing/sImpPPPNova.h"

#include "controls/field_exit.h"
#include "data/form_setup.h"
#include "data/sDM.h"
#include "printing/date_box.h"
#include "printing/ppp_print_texts.h"
#include "printing/report/printer_output.h"
#include "printing/report/report_preview.h"

#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace pppprint;

TfrmImpPPPNova::TfrmImpPPPNova(TfrmDM& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), imprimirPPP_(new QComboBox(this)), codigoLabel_(new QLabel(kCodigoPPP, this)),
      codigo_(new QLineEdit(this)), setorFinalLabel_(new QLabel(kSetorFinal, this)), setorFinal_(new QLineEdit(this)),
      emissao_(new DateBox(this)), imprimir_(new QPushButton(kImprimir, this)),
      visualiza_(new QPushButton(kVisualiza, this)), fechar_(new QPushButton(kFechar, this)) {
    setObjectName(QStringLiteral("frmImpPPPNova"));
    setWindowTitle(kCaption);

    imprimirPPP_->addItems({kIndividual, kPorSetor});
    codigo_->setObjectName(QStringLiteral("edCodigo"));
    setorFinal_->setObjectName(QStringLiteral("edSetorFinal"));
    for (QLineEdit* code : {codigo_, setorFinal_}) {
        // Both code boxes take at most 9 characters, and the filter watches their focus-outs.
        code->setMaxLength(9);
        code->setMaximumWidth(110);
        code->installEventFilter(this);
        // Typing into the refused field lifts the refusal, so the buttons work again before its
        // next exit check.
        connect(code, &QLineEdit::textEdited, this, [this, code] {
            if (refused_ == code) refused_ = nullptr;
        });
    }
    emissao_->setDate(QDate::currentDate());

    auto* fields = new QGridLayout;
    auto addRow = [&](QLabel* label, QWidget* field) {
        // Each pair goes on the next free grid row, with the label as the field's buddy.
        const int row = fields->rowCount();
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
    };
    addRow(new QLabel(kImprimirPPP, this), imprimirPPP_);
    addRow(codigoLabel_, codigo_);
    addRow(setorFinalLabel_, setorFinal_);
    addRow(new QLabel(kDataEmissao, this), emissao_);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {imprimir_, visualiza_, fechar_}) {
        // Not auto-default, so focusing one does not make it the dialog's default button.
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
    connect(fechar_, &QPushButton::clicked, this, &QDialog::close);

    // Both outputs use the data module's prompts; the preview also gets this dialog as parent and
    // kNomeArquivo as file name.
    previewOutput = [this](report::Report& form) -> std::optional<int> {
        return report::previewReport(form, dm_.prompts(), this, kNomeArquivo);
    };
    printOutput = [this](report::Report& form) { return report::printReport(form, dm_.prompts()); };

    resize(420, 200);
    // Brings the labels and the final-sector row in line with the starting mode.
    modeChanged();
    dm_.ConfiguraComponentesFormulario(this);
}

TfrmImpPPPNova::~TfrmImpPPPNova() = default;

bool TfrmImpPPPNova::porSetor() const { return imprimirPPP_->currentIndex() == 1; }

void TfrmImpPPPNova::modeChanged() {
    // In per-sector mode the code box holds the first sector, so its label changes and the
    // final-sector row appears.
    codigoLabel_->setText(preparedLabelCaption(porSetor() ? kSetorInicial : kCodigoPPP));
    setorFinalLabel_->setVisible(porSetor());
    setorFinal_->setVisible(porSetor());
    // A refusal made in the other mode no longer applies.
    refused_ = nullptr;
}

bool TfrmImpPPPNova::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == codigo_ || watched == setorFinal_) &&
        isFieldExit(static_cast<QFocusEvent*>(event)))
        checkExit(static_cast<QLineEdit*>(watched));
    return QDialog::eventFilter(watched, event);
}

void TfrmImpPPPNova::checkExit(QLineEdit* field) {
    // Individual mode checks the code in mov; otherwise both boxes hold sectors and are checked in
    // setor.
    const QString table = field == codigo_ && !porSetor() ? QStringLiteral("mov") : QStringLiteral("setor");
    if (dm_.ItemExiste(field->text().trimmed(), table)) {
        if (refused_ == field) refused_ = nullptr;
        return;
    }
    refused_ = field;
    // Taking the focus back from inside its own focus-out confuses the focus
    // chain; do it once the change is over.
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}

void TfrmImpPPPNova::run(bool printButton) {
    if (refused_) return;  // the exit check has said it; the focus is back there
    PppPrintRequest request;
    request.mode = porSetor() ? PppPrintRequest::Mode::PorSetor : PppPrintRequest::Mode::Individual;
    request.codigo = codigo_->text();
    request.setorFinal = setorFinal_->text();
    request.emissao = emissao_->text();
    PppPrintDriver driver(dm_, PPPemPartes);
    const PppPrintResult result = driver.run(request, printButton, printButton ? printOutput : previewOutput);
    // The driver names the field to correct, if any, and that field gets the focus.
    switch (result.focus) {
    case PppPrintResult::Field::Emissao: emissao_->setFocus(); break;
    case PppPrintResult::Field::Codigo: codigo_->setFocus(); break;
    case PppPrintResult::Field::SetorFinal: setorFinal_->setFocus(); break;
    case PppPrintResult::Field::None: break;
    }
}
