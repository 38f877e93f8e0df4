#pragma once

#include "ppp/finalization/ppp_finalization.h"
#include "utilities/record_lookup.h"

#include <QDialog>

class DateEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TfrmDM;

// "Finaliza PPP": finalizes one PPP (storing it as issued on the emission
// date), or releases it again, by its code, and stays open for the next one.
class TfrmMovFinaliza : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;  // "Finaliza PPP"
    static const QString kTexto;    // what finalizing means, shown under the code

    static const QString kEmissaoDica;  // what a blank emission date means

    // `issuer` lays the form out when a PPP is finalized (pppFormIssuer).
    TfrmMovFinaliza(TfrmDM& dm, QWidget* parent, FormIssuer issuer);
    ~TfrmMovFinaliza() override;

    QLineEdit* codigo() const { return codigo_; }
    QToolButton* pesquisaButton() const { return pesquisa_; }  // "Consulta de PPP", also F8
    QComboBox* acao() const { return acao_; }                  // "Finalizar", "Liberar"
    DateEdit* emissao() const { return emissao_; }             // blank: the PPP's own, or today
    QComboBox* modelo() const { return modelo_; }              // the form's model the document is issued in
    QPushButton* confirmaButton() const { return confirma_; }
    QPushButton* fecharButton() const { return fechar_; }

    void Confirma();
    // The PPP lookup; its choice becomes the code.
    void Pesquisa();
    // How the lookup is shown; tests drive it instead of exec().
    void setLookupRunner(LookupRunner run) { lookupRunner_ = std::move(run); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Leaving the code field: a code that no PPP has is refused there.
    void codigoExit();
    void focusCodigo();

    TfrmDM& dm_;
    PppFinalization finalization_;
    QLineEdit* codigo_;
    QToolButton* pesquisa_;
    LookupRunner lookupRunner_;
    QComboBox* acao_;
    DateEdit* emissao_;
    QComboBox* modelo_;
    QPushButton* confirma_ = nullptr;
    QPushButton* fechar_ = nullptr;
};
