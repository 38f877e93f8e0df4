#pragma once

#include "ppp/ppp_finalization.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TfrmDM;

// "Finaliza PPP": finalizes one PPP, or releases it again, by its code, and
// stays open for the next one.
class TfrmMovFinaliza : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;  // "Finaliza PPP"
    static const QString kTexto;    // what finalizing means, shown under the code

    explicit TfrmMovFinaliza(TfrmDM& dm, QWidget* parent = nullptr);
    ~TfrmMovFinaliza() override;

    QLineEdit* codigo() const { return codigo_; }
    QComboBox* acao() const { return acao_; }  // "Finalizar", "Liberar"
    QPushButton* confirmaButton() const { return confirma_; }
    QPushButton* fecharButton() const { return fechar_; }

    void Confirma();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Leaving the code field: a code that no PPP has is refused there.
    void codigoExit();
    void focusCodigo();

    TfrmDM& dm_;
    PppFinalization finalization_;
    QLineEdit* codigo_;
    QComboBox* acao_;
    QPushButton* confirma_;
    QPushButton* fechar_;
};
