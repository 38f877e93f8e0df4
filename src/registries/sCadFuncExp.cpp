#include "registries/sCadFuncExp.h"

#include "data/dataset/dataset.h"
#include "data/sDM.h"
#include "registries/exposure_fields.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

const QString TfrmCadFuncExp::kCaption = QStringLiteral("Exposição");
const QString TfrmCadFuncExp::kConfirmaExclusao = QStringLiteral("  *** Confirma a Exclusão deste registro? ***");

TfrmCadFuncExp::TfrmCadFuncExp(TfrmDM& dm, Dataset& exposicoes, bool deleting, QWidget* parent)
    : QDialog(parent),
      exposicoes_(exposicoes),
      fields_(new ExposureFields(
          &exposicoes, dm.prompts(), [&dm] { return dm.ibqEmpresa().value(QStringLiteral("NOME")).toString(); },
          this)),
      btnConfirma_(new QPushButton(QStringLiteral("&Confirma"), this)),
      btnFechar_(new QPushButton(QStringLiteral("&Fechar"), this)) {
    setObjectName(QStringLiteral("frmCadFuncExp"));
    setWindowTitle(kCaption);
    resize(544, 322);

    // Enter in a field must not confirm by itself; only the buttons do.
    for (QPushButton* b : {btnConfirma_, btnFechar_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(btnConfirma_, &QPushButton::clicked, this, &TfrmCadFuncExp::Confirma);
    connect(btnFechar_, &QPushButton::clicked, this, &TfrmCadFuncExp::Fechar);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnConfirma_);
    buttons->addWidget(btnFechar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields_, 1);
    layout->addLayout(buttons);

    dm.ConfiguraComponentesFormulario(this);
    if (deleting) {
        fields_->setEnabled(false);
        setWindowTitle(windowTitle() + kConfirmaExclusao);
        // The question opens on the answer that keeps the exposure.
        btnFechar_->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmCadFuncExp::Confirma() {
    // A refused write leaves the dialog open with the exposure as typed; the
    // explanation and the server's error have been shown by then.
    if (exposicoes_.isEditing())
        exposicoes_.post();
    else
        confirmed_ = true;
    accept();
}

void TfrmCadFuncExp::reject() {
    if (exposicoes_.isOpen() && exposicoes_.isEditing()) exposicoes_.cancel();
    confirmed_ = false;
    QDialog::reject();
}
