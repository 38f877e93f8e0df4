/*
 * Builds the CBO registry screen: cboDefinition supplies the statements, a zero-padded
 * six-character code with no generator and the three grid columns, and the constructor binds the
 * code, description and level fields to the screen's dataset before opening it.
 */
#include "registries/sCadCBO.h"

#include "controls/TeDBEditZero.h"
#include "controls/db_line_edit.h"
#include "data/sDM.h"

#include <QTableView>

namespace {

// The code settings pair the zero-padded kind with kCodeWidth, and the mask "999999" is also six
// characters, so the definition, the mask and the edit built in the constructor all use one width.
RegistryDefinition cboDefinition() {
    return {
        QStringLiteral("Cadastro de CBO"),
        {649, 235},
        {QStringLiteral("select * from CBO order by CODIGO"),
         QStringLiteral("insert into CBO\n"
                        "  (CODIGO, NOME, NIVEL)\n"
                        "values\n"
                        "  (:CODIGO, :NOME, :NIVEL)"),
         // Keyed by the old code: the code itself may be corrected.
         QStringLiteral("update CBO\n"
                        "set\n"
                        "  CODIGO = :CODIGO,\n"
                        "  NOME = :NOME,\n"
                        "  NIVEL = :NIVEL\n"
                        "where\n"
                        "  CODIGO = :OLD_CODIGO"),
         QStringLiteral("delete from CBO\n"
                        "where\n"
                        "  CODIGO = :OLD_CODIGO"),
         {}},
        {},  // no generator: the code is the official one, typed by the user
        {nDbStrzero, TfrmCadCBO::kCodeWidth, QStringLiteral("999999"), true},
        {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
         {QStringLiteral("NOME"), QStringLiteral("Descrição")},
         {QStringLiteral("NIVEL"), QStringLiteral("Nível")}},
    };
}

}  // namespace

TfrmCadCBO::TfrmCadCBO(TfrmDM& dm, QWidget* parent) : RegistryScreen(dm, cboDefinition(), parent) {
    // The edit takes kCodeWidth, the width the definition's code settings use, so both agree on
    // six characters.
    auto* code = new TeDBEditZero(dm.prompts(), dataset(), QStringLiteral("CODIGO"), this);
    code->setETamanhoCampo(kCodeWidth);
    code->setMaximumWidth(80);
    // addField returns the control it places, so the one edit is laid out and also registered as
    // the code control.
    setCodeControl(addField(QStringLiteral("Código"), code));
    setNameControl(addField(QStringLiteral("Descrição"), new DbLineEdit(dataset(), QStringLiteral("NOME"), this)));
    addField(QStringLiteral("Nível"), new DbLineEdit(dataset(), QStringLiteral("NIVEL"), this))->setMaximumWidth(40);
    // Opened only after every field is bound, and the grid is sized after the rows are loaded
    // because it fits their contents.
    openRegistry();
    grid()->resizeColumnsToContents();  // the names, not their first letters
}
