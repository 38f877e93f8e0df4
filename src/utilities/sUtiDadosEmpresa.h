#pragma once

#include <QDialog>
#include <QString>

class Dataset;
class QLabel;
class QLineEdit;
class QPushButton;
class TEDbComboBox;
class TfrmDM;

// "Dados da empresa": the company's one EMPRESA row, its identification and
// address as the PPP prints them, its legal representative, and the payroll
// integration settings the import depends on.
//
// The fields are editable only after "&Alterar", or in the new row the
// window starts when the table has none; that row is filled with the
// company's name and CPF/CNPJ of the command line.
class TfrmUtiDadosEmpresa : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;          // "Dados da empresa"
    static const QString kSairSemSalvar;    // "Deseja sair sem salvar os dados?"
    static const QString kInicioSst;        // "Início dos eventos de SST no eSocial"
    static const QString kMesesPeriodico;  // the interval of periodic ("P") exams

    // `nomeEmpresa` and `cpfCnpj` are the company's, as the command line gave them.
    TfrmUtiDadosEmpresa(TfrmDM& dm, QWidget* parent = nullptr, QString nomeEmpresa = {}, QString cpfCnpj = {});
    ~TfrmUtiDadosEmpresa() override;

    Dataset* dataset() const { return dataset_; }
    QPushButton* eBitBtnAltera() const { return eBitBtnAltera_; }
    QPushButton* eBitBtnGrava() const { return eBitBtnGrava_; }
    QPushButton* eBitBtnCancela() const { return eBitBtnCancela_; }
    QPushButton* eBitBtnFecha() const { return eBitBtnFecha_; }

    // "&Alterar" gets `enable`, "&Gravar" and "&Cancelar" its opposite.
    void ControlaBotoes(bool enable);

    // Shows the payroll fields (the folder, with its two labels, and the
    // FIRMA0 list with its label) while the integration list says "Sim" or
    // the row says "S", and hides them otherwise.
    void MostraCamposFolha();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields();
    void buildButtons();
    void setDatasetRules();
    void startNewRow();
    void Altera();
    void Grava();
    void Cancela();
    // Whether the window may close: an edit pending is only left when the
    // user says so, and is then undone.
    bool FormCloseQuery();

    TfrmDM& dm_;
    QString nomeEmpresa_;
    QString cpfCnpj_;
    Dataset* dataset_;
    QLineEdit* nome_ = nullptr;
    TEDbComboBox* integrado_ = nullptr;
    QList<QWidget*> payrollWidgets_;
    QPushButton* eBitBtnAltera_ = nullptr;
    QPushButton* eBitBtnGrava_ = nullptr;
    QPushButton* eBitBtnCancela_ = nullptr;
    QPushButton* eBitBtnFecha_ = nullptr;
};
