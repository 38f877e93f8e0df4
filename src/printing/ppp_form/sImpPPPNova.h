#pragma once

#include "printing/ppp_form/ppp_print_driver.h"
#include "utilities/record_lookup.h"

#include <QChar>
#include <QDialog>

class DateBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TfrmDM;

// "Impressão de PPP": prints or previews the PPP form of one PPP, or of every
// PPP whose current sector lies in a range, with the emission date that
// stands on the form and is written back into each PPP printed, on the model
// in force or the previous one (remembered in VxPPP.ini). The same dialog
// serves the complete form and its three parts (PPPemPartes); the
// physician's part exists only on the previous model, and the dialog says so.
class TfrmImpPPPNova : public QDialog {
    Q_OBJECT
public:
    TfrmImpPPPNova(TfrmDM& dm, QWidget* parent = nullptr);
    ~TfrmImpPPPNova() override;

    // Set by the ribbon action before the dialog is shown: null for the
    // complete form, 'A', 'E' or 'M' for a part.
    QChar PPPemPartes;

    QComboBox* imprimirPPP() const { return imprimirPPP_; }
    // "Modelo vigente (IN 128/2022)" or "Modelo anterior (IN 77/2015)".
    QComboBox* modelo() const { return modelo_; }
    // Shown for the physician's part: why the model is the previous one.
    QLabel* modeloNota() const { return modeloNota_; }
    // The model the buttons print and check.
    PppFormModel model() const;
    QLabel* codigoLabel() const { return codigoLabel_; }
    QLineEdit* codigo() const { return codigo_; }
    QLabel* setorFinalLabel() const { return setorFinalLabel_; }
    QLineEdit* setorFinal() const { return setorFinal_; }
    // The lookup buttons beside the two code fields (also F8 in the field).
    QToolButton* codigoLookup() const { return codigoLookup_; }
    QToolButton* setorFinalLookup() const { return setorFinalLookup_; }
    DateBox* emissao() const { return emissao_; }
    QPushButton* imprimir() const { return imprimir_; }
    QPushButton* visualiza() const { return visualiza_; }
    // Lists what would make the selected PPPs wrong, before they are issued.
    QPushButton* verificar() const { return verificar_; }
    QPushButton* fechar() const { return fechar_; }

    // Where the pages go; the preview window and the printer, unless replaced.
    PppPrintDriver::Output previewOutput;
    PppPrintDriver::Output printOutput;
    // How a lookup is shown; exec() unless replaced.
    LookupRunner lookupRunner;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool porSetor() const;
    void modeChanged();
    // The PPP lookup for the code field in "Individual", else the sector lookup.
    void lookUp(QLineEdit* field);
    // Leaving a code field: an unknown code is said and the focus returns.
    void checkExit(QLineEdit* field);
    PppPrintRequest request() const;
    void focusOn(PppPrintResult::Field field);
    void run(bool printButton);
    void verify();

    TfrmDM& dm_;
    QComboBox* imprimirPPP_;
    QComboBox* modelo_;
    QLabel* modeloNota_;
    QLabel* codigoLabel_;
    QLineEdit* codigo_;
    QLabel* setorFinalLabel_;
    QLineEdit* setorFinal_;
    QToolButton* codigoLookup_;
    QToolButton* setorFinalLookup_;
    DateBox* emissao_;
    QPushButton* imprimir_;
    QPushButton* visualiza_;
    QPushButton* verificar_;
    QPushButton* fechar_;
    // A code field whose exit check has just refused its code: the buttons
    // wait until it is put right instead of saying so a second time.
    QLineEdit* refused_ = nullptr;
};
