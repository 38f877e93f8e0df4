/*
 * Collects a PPP code, an action, an emission date and a form model, and passes them to
 * PppFinalization::confirma, which does the finalizing or releasing and reports the result to the
 * user. The code field is watched through an event filter. Leaving it runs an existence check that
 * pulls the focus back when the check fails, and F8 there opens the PPP lookup. Choosing "Liberar"
 * disables the date and the model, which only finalizing uses. After each Confirma the focus
 * returns to the code, so the dialog stays open for the next PPP.
 */
#include "ppp/finalization/sMovFinaliza.h"

#include "controls/date_edit.h"
#include "controls/field_exit.h"
#include "data/sDM.h"
#include "utilities/screen_parts.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

const QString TfrmMovFinaliza::kCaption = QStringLiteral("Finaliza PPP");
const QString TfrmMovFinaliza::kTexto = QStringLiteral(
    "Informe o código do PPP do funcionário para que ele seja finalizado. Um PPP finalizado não poderá ser mais "
    "alterado: o documento emitido é guardado, e imprimi-lo de novo dá esse mesmo documento.");
const QString TfrmMovFinaliza::kEmissaoDica =
    QStringLiteral("Em branco: a data em que o PPP foi impresso, ou hoje se ainda não foi.");

namespace {

// The size set at construction; the layout can still grow the dialog.
constexpr QSize kDesignedSize{450, 230};

}  // namespace

TfrmMovFinaliza::TfrmMovFinaliza(TfrmDM& dm, QWidget* parent, FormIssuer issuer)
    : QDialog(parent),
      dm_(dm),
      finalization_(dm, dm.prompts(), std::move(issuer)),
      codigo_(new QLineEdit(this)),
      pesquisa_(new QToolButton(this)),
      acao_(new QComboBox(this)),
      emissao_(new DateEdit(dm.prompts(), this)),
      modelo_(new QComboBox(this)) {
    setObjectName(QStringLiteral("frmMovFinaliza"));
    setWindowTitle(kCaption);
    resize(kDesignedSize);

    codigo_->setObjectName(QStringLiteral("EditCodigo"));
    // PPP codes are numbers; nothing else reaches the existence check.
    codigo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), codigo_));
    // The field is as wide as nine zero digits, plus 16 pixels for the frame.
    codigo_->setFixedWidth(codigo_->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    // The destructor removes this filter again.
    codigo_->installEventFilter(this);
    auto* label = new QLabel(QStringLiteral("Código do PPP"), this);
    label->setBuddy(codigo_);
    pesquisa_->setObjectName(QStringLiteral("btnPesquisa"));
    pesquisa_->setText(QStringLiteral("..."));
    pesquisa_->setToolTip(QStringLiteral("Consulta de PPP (F8)"));
    // Clicking the button is no exit from the code.
    pesquisa_->setFocusPolicy(Qt::NoFocus);
    connect(pesquisa_, &QToolButton::clicked, this, &TfrmMovFinaliza::Pesquisa);

    acao_->setObjectName(QStringLiteral("ComboAcao"));
    acao_->addItems({QStringLiteral("Finalizar"), QStringLiteral("Liberar")});
    // Index 0 means Finalizar and index 1 means Liberar; both the enabling lambda and Confirma
    // depend on this order.
    acao_->setCurrentIndex(0);

    auto* layout = new QVBoxLayout(this);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(label);
    codeRow->addWidget(codigo_);
    codeRow->addWidget(pesquisa_);
    codeRow->addStretch(1);
    layout->addLayout(codeRow);
    QLabel* texto = addNote(layout);
    layout->addWidget(acao_, 0, Qt::AlignLeft);
    emissao_->setObjectName(QStringLiteral("EditEmissao"));
    emissao_->setToolTip(kEmissaoDica);
    auto* emissaoLabel = new QLabel(QStringLiteral("Data de &emissão"), this);
    emissaoLabel->setBuddy(emissao_);
    auto* emissaoRow = new QHBoxLayout;
    emissaoRow->addWidget(emissaoLabel);
    emissaoRow->addWidget(emissao_);
    auto* dica = new QLabel(this);
    dica->setWordWrap(true);
    emissaoRow->addWidget(dica, 1);
    layout->addLayout(emissaoRow);
    // The document kept is the form on this model: the print dialog's last
    // choice unless changed here.
    modelo_->setObjectName(QStringLiteral("ComboModelo"));
    // Each item's data is the enum as an int; Confirma turns currentData() back into a
    // PppFormModel.
    for (PppFormModel m : {PppFormModel::Vigente2022, PppFormModel::Anterior}) modelo_->addItem(formModelName(m), int(m));
    // Picks the item whose data equals the model saved in the INI file at dm.pppIniPath().
    modelo_->setCurrentIndex(modelo_->findData(int(savedFormModel(dm.pppIniPath()))));
    auto* modeloLabel = new QLabel(QStringLiteral("&Modelo do formulário"), this);
    modeloLabel->setBuddy(modelo_);
    auto* modeloRow = new QHBoxLayout;
    modeloRow->addWidget(modeloLabel);
    modeloRow->addWidget(modelo_);
    modeloRow->addStretch(1);
    layout->addLayout(modeloRow);
    // Only finalizing issues the PPP.
    connect(acao_, &QComboBox::currentIndexChanged, this, [this, emissaoLabel, dica, modeloLabel](int index) {
        for (QWidget* w : {static_cast<QWidget*>(emissao_), static_cast<QWidget*>(emissaoLabel), static_cast<QWidget*>(dica),
                           static_cast<QWidget*>(modelo_), static_cast<QWidget*>(modeloLabel)})
            w->setEnabled(index == 0);
    });
    layout->addStretch(1);
    QHBoxLayout* buttons = addButtonRow(layout);
    confirma_ = addButton(buttons, QStringLiteral("&Confirma"), "eBitBtn1", QStyle::SP_DialogApplyButton);
    fechar_ = addButton(buttons, QStringLiteral("&Fechar"), "eBitBtn2", QStyle::SP_DialogCloseButton);
    connect(confirma_, &QPushButton::clicked, this, &TfrmMovFinaliza::Confirma);
    connect(fechar_, &QPushButton::clicked, this, &QDialog::close);

    // The lookup button has NoFocus, so the tab chain skips it.
    setTabOrder(codigo_, acao_);
    setTabOrder(acao_, emissao_);
    setTabOrder(emissao_, modelo_);
    setTabOrder(modelo_, confirma_);
    setTabOrder(confirma_, fechar_);
    dm_.ConfiguraComponentesFormulario(this);
    // After the preparation, which would end them with a colon.
    texto->setText(kTexto);
    dica->setText(kEmissaoDica);
}

// codigo_ is a child, and Qt destroys it only after this body has run. Removing the filter first
// keeps focus events from that teardown away from a dialog that is half destroyed.
TfrmMovFinaliza::~TfrmMovFinaliza() { codigo_->removeEventFilter(this); }

bool TfrmMovFinaliza::eventFilter(QObject* watched, QEvent* event) {
    // Only a focus-out that isFieldExit accepts runs the check. The event is not consumed, so the
    // line edit still handles it.
    if (watched == codigo_ && event->type() == QEvent::FocusOut && isFieldExit(static_cast<QFocusEvent*>(event)))
        codigoExit();
    if (watched == codigo_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain F8 is taken. Returning true keeps the key from the line edit; every other key
        // falls through to QDialog.
        if (key->key() == Qt::Key_F8 && key->modifiers() == Qt::NoModifier) {
            Pesquisa();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// consultaPPP gets the code field so the lookup's choice can be written into it; lookupRunner_
// decides how the lookup is shown.
void TfrmMovFinaliza::Pesquisa() { consultaPPP(dm_, codigo_, lookupRunner_); }

void TfrmMovFinaliza::codigoExit() {
    // Going to "Fechar" is leaving the screen, not the field: no check.
    if (QApplication::focusWidget() == fechar_) return;
    // The trimmed code is checked with ItemExiste against "mov". When it returns true the focus
    // may move on.
    if (dm_.ItemExiste(codigo_->text().trimmed(), QStringLiteral("mov"))) return;
    // Taking the focus back from inside its own focus-out confuses the focus
    // chain; do it once the change is over.
    QTimer::singleShot(0, this, &TfrmMovFinaliza::focusCodigo);
}

void TfrmMovFinaliza::focusCodigo() {
    codigo_->setFocus(Qt::OtherFocusReason);
    // Selecting the text lets the next code typed replace the old one.
    codigo_->selectAll();
}

void TfrmMovFinaliza::Confirma() {
    // The bool result is not used, because confirma reports success or refusal to the user itself.
    // The date text is passed as typed, blank included.
    finalization_.confirma(codigo_->text(),
                           acao_->currentIndex() == 1 ? PppFinalization::Acao::Liberar : PppFinalization::Acao::Finalizar,
                           emissao_->text(), PppFormModel(modelo_->currentData().toInt()));
    // Ready for the next PPP, or for mending this one.
    focusCodigo();
}
