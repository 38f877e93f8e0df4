/*
 * Builds the Table 27 procedure registry. procedimentoDefinition gives the statements, the two
 * grid columns and a zero-padded four-character code with no generator, and the constructor binds
 * the code and description fields before opening the registry.
 */
#include "registries/sCadProcedimento.h"

#include "controls/TeDBEditZero.h"
#include "controls/db_line_edit.h"
#include "data/sDM.h"

#include <QTableView>

const QString TfrmCadProcedimento::kCaption = QStringLiteral("Cadastro de Procedimentos (Tabela 27)");

namespace {

// The caption is the class constant, so the window title and kCaption stay one text. The mask
// "9999" matches kCodeWidth's four characters.
RegistryDefinition procedimentoDefinition() {
    return {
        TfrmCadProcedimento::kCaption,
        {649, 235},
        {QStringLiteral("select * from PROCEDIMENTO order by CODIGO"),
         QStringLiteral("insert into PROCEDIMENTO\n"
                        "  (CODIGO, NOME)\n"
                        "values\n"
                        "  (:CODIGO, :NOME)"),
         // Keyed by the old code: a code typed wrong may be corrected while
         // no exam uses it.
         QStringLiteral("update PROCEDIMENTO\n"
                        "set\n"
                        "  CODIGO = :CODIGO,\n"
                        "  NOME = :NOME\n"
                        "where\n"
                        "  CODIGO = :OLD_CODIGO"),
         QStringLiteral("delete from PROCEDIMENTO\n"
                        "where\n"
                        "  CODIGO = :OLD_CODIGO"),
         {}},
        {},  // no generator: the code is the official one, typed by the user
        {nDbStrzero, TfrmCadProcedimento::kCodeWidth, QStringLiteral("9999"), true},
        {{QStringLiteral("CODIGO"), QStringLiteral("Código")}, {QStringLiteral("NOME"), QStringLiteral("Descrição")}},
    };
}

}  // namespace

TfrmCadProcedimento::TfrmCadProcedimento(TfrmDM& dm, QWidget* parent)
    : RegistryScreen(dm, procedimentoDefinition(), parent) {
    setObjectName(QStringLiteral("frmCadProcedimento"));
    // The edit takes kCodeWidth, the width the definition's code settings use, so both agree on
    // four characters.
    auto* code = new TeDBEditZero(dm.prompts(), dataset(), QStringLiteral("CODIGO"), this);
    code->setETamanhoCampo(kCodeWidth);
    code->setMaximumWidth(80);
    setCodeControl(addField(QStringLiteral("Código"), code));
    setNameControl(addField(QStringLiteral("Descrição"), new DbLineEdit(dataset(), QStringLiteral("NOME"), this)));
    // Opened only after both fields are bound, and the grid is sized to the loaded rows
    // afterwards.
    openRegistry();
    grid()->resizeColumnsToContents();
}
