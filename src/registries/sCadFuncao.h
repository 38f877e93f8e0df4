#pragma once

#include "controls/registry_screen.h"
#include "registries/function_exposure_commands.h"

#include <QString>
#include <optional>

class DbLineEdit;
class DbTextEdit;
class QAction;
class QLabel;
class QTableView;
class TeDBExZeroPesquisa;

RegistryDefinition funcaoDefinition();
DatasetStatements funcaoExposicaoStatements();

// "Cadastro de Função": the company's job functions and, for each, the
// exposures to risk factors that every worker in it has by default (the PPP
// copies them). Exposures are edited in the dialog TfrmCadFuncExp while the
// function is included or altered, in the shared transaction and not
// committed on their own: saving the function commits them with it,
// cancelling it rolls them back.
//
// A new function's code is reserved from GEN_FUNCAO_ID as the include
// starts, shown, given to its exposures and sent with the insert: the
// exposures cannot end up on a function another workstation inserts
// meanwhile. A cancelled include leaves a gap in the codes.
class TfrmCadFuncao : public RegistryScreen {
    Q_OBJECT
public:
    static const QString kCaptionExposicoes;  // "Exposição de fatores de risco pertencentes a esta função"
    static const QString kHintExposicoes;     // "Todos os registros cadastrados de exposição nesta função, …"

    TfrmCadFuncao(TfrmDM& dm, QWidget* parent = nullptr);
    ~TfrmCadFuncao() override;

    Dataset& ibdFuncExp() { return *ibdFuncExp_; }
    FunctionExposureCommands& exposureCommands() { return commands_; }

    DbLineEdit* edtCodigo() const { return edtCodigo_; }
    DbLineEdit* edtNome() const { return edtNome_; }
    TeDBExZeroPesquisa* edtCbo() const { return edtCbo_; }
    DbLineEdit* edtCargo() const { return edtCargo_; }
    DbLineEdit* edtCodGfip() const { return edtCodGfip_; }
    DbTextEdit* edtRequisitos() const { return edtRequisitos_; }
    QTableView* exposureGrid() const { return exposureGrid_; }
    QAction* actIncluir() const { return actIncluir_; }
    QAction* actAlterar() const { return actAlterar_; }
    QAction* actDeletar() const { return actDeletar_; }

    // The code reserved for the function being included.
    std::optional<int> reservedCode() const { return reservedCode_; }

protected:
    void cancelEdit() override;
    void closeDatasets() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildExposureGrid();
    void wireFunctions();
    void wireExposures();
    int reserveCode();
    bool runExposureDialog(bool deleting);
    void exposureGridLeft();

    Dataset* ibdFuncExp_;
    FunctionExposureCommands commands_;
    std::optional<int> reservedCode_;

    DbLineEdit* edtCodigo_ = nullptr;
    DbLineEdit* edtNome_ = nullptr;
    TeDBExZeroPesquisa* edtCbo_ = nullptr;
    DbLineEdit* edtCargo_ = nullptr;
    DbLineEdit* edtCodGfip_ = nullptr;
    DbTextEdit* edtRequisitos_ = nullptr;
    QLabel* lblExposicoes_ = nullptr;
    QTableView* exposureGrid_ = nullptr;
    QAction* actIncluir_ = nullptr;
    QAction* actAlterar_ = nullptr;
    QAction* actDeletar_ = nullptr;
    QMetaObject::Connection focusConnection_;
};
