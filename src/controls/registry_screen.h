#pragma once

#include "controls/TeDBTipoCampo.h"
#include "data/dataset/dataset.h"
#include "data/dataset/dataset_model.h"

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QString>
#include <vector>

class QFormLayout;
class QTabWidget;
class QTableView;
class TeDBNavegador;
class TfrmDM;

// How a registry's navigator forms and accepts codes.
struct RegistryCodeSettings {
    TeDBTipoCampo tipo = nDbStrzero;        // nDbCodigoTipo
    int tamanho = 5;                        // nDbCodigoTamanho
    QString mascara = QStringLiteral("99999");  // nDbCodigoMascara
    bool edita = true;                      // nDbCodigoEdita
};

// Everything a simple registry declares besides its fields.
struct RegistryDefinition {
    QString caption;
    QSize designedSize;
    DatasetStatements statements;
    // The generator PegaCodigo reads ("GEN_SETOR_ID"); empty where the user
    // types the code. Always a name from the program, never from the user.
    QString generator;
    RegistryCodeSettings code;
    std::vector<DatasetColumn> columns;  // the "Consulta" grid
};

// The base of every registry screen: the navigator bar on top, the pages
// "Cadastro" (the record's fields) and "Consulta" (a read-only grid of all
// rows), one dataset on the shared transaction, and the rules every
// registry repeats: commit after each save or delete, refusals explained by
// MostraErro, the predicted code from the table's generator, no leaving an
// unsaved record without being asked.
//
// A concrete registry passes its definition, adds its fields and ends its
// constructor with openRegistry():
//
//   TfrmCadSetor::TfrmCadSetor(TfrmDM& dm, QWidget* parent)
//       : RegistryScreen(dm, setorDefinition(), parent) {
//       setCodeControl(addField("Código", new DbLineEdit(dataset(), "CODIGO", this)));
//       setNameControl(addField("Descrição", new DbLineEdit(dataset(), "NOME", this)));
//       addField("CNPJ/CEI", new DbLineEdit(dataset(), "CPF_CNPJ", this));
//       openRegistry();
//   }
class RegistryScreen : public QDialog {
    Q_OBJECT
public:
    RegistryScreen(TfrmDM& dm, RegistryDefinition definition, QWidget* parent = nullptr);
    ~RegistryScreen() override;

    TfrmDM& dm() const { return dm_; }
    const RegistryDefinition& definition() const { return definition_; }
    Dataset* dataset() const { return dataset_; }
    TeDBNavegador* navigator() const { return navigator_; }
    QTabWidget* pageControl() const { return pages_; }
    QWidget* cadastroPage() const { return cadastro_; }
    QWidget* consultaPage() const { return consulta_; }
    QTableView* grid() const { return grid_; }

    // The code the next row will most likely get: the generator's current
    // value plus 1, read on the shared transaction. The generator is not
    // advanced; the table's trigger does that when the row is inserted.
    qint64 PegaCodigo();

    // Esc and the title bar reach here: an unsaved record is not left
    // without asking.
    void reject() override;

protected:
    // One row of the "Cadastro" page: its caption and the control.
    template <class Control>
    Control* addField(const QString& label, Control* control) {
        addFieldRow(label, control);
        return control;
    }
    void addFieldRow(const QString& label, QWidget* control);
    QFormLayout* fieldsLayout() const { return fields_; }

    void setCodeControl(QWidget* control);  // nDbEditCodigo
    void setNameControl(QWidget* control);  // nDbEditNome

    // The last step of a concrete screen's constructor: prepares the screen,
    // attaches and opens the dataset (first record current, "Cadastro" shown)
    // and prepares again for the controls added meanwhile.
    void openRegistry();

    // Cancelar, and leaving an unsaved record: a screen that writes more
    // than its record while editing undoes that here too.
    virtual void cancelEdit();
    // When the screen closes.
    virtual void closeDatasets();

    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void followDataset();

    TfrmDM& dm_;
    RegistryDefinition definition_;
    Dataset* dataset_;
    TeDBNavegador* navigator_;
    QTabWidget* pages_;
    QWidget* cadastro_;
    QWidget* consulta_;
    QFormLayout* fields_;
    QTableView* grid_ = nullptr;
    DatasetModel* model_ = nullptr;
    QPointer<QWidget> nameControl_;
};
