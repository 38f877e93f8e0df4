/*
 * Builds the sector registry screen from a definition that gives the title, window size, the
 * select, insert, update and delete statements on SETOR, the name GEN_SETOR_ID and the grid's
 * column captions. The constructor passes that definition to RegistryScreen, adds the code,
 * description and CNPJ/CEI fields, and then opens the registry.
 */
#include "registries/sCadSetor.h"

#include "controls/TDBCheckDocEdit.h"
#include "controls/db_line_edit.h"
#include "registries/open_period_notice.h"

#include <QTableView>

namespace {

// The insert leaves CODIGO out. Update and delete find the row by :OLD_CODIGO, so a row whose code
// was edited is still located by the code it had before.
RegistryDefinition setorDefinition() {
    return {
        QStringLiteral("Cadastro de Setor"),
        {800, 500},
        {QStringLiteral("select * from SETOR order by CODIGO"),
         QStringLiteral("insert into SETOR\n"
                        "  (NOME, CPF_CNPJ)\n"
                        "values\n"
                        "  (:NOME, :CPF_CNPJ)"),
         QStringLiteral("update SETOR\n"
                        "set\n"
                        "  NOME = :NOME,\n"
                        "  CPF_CNPJ = :CPF_CNPJ\n"
                        "where\n"
                        "  CODIGO = :OLD_CODIGO"),
         QStringLiteral("delete from SETOR\n"
                        "where\n"
                        "  CODIGO = :OLD_CODIGO"),
         {}},
        QStringLiteral("GEN_SETOR_ID"),
        {nDbInteger, 5, QStringLiteral("99999"), false},
        {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
         {QStringLiteral("NOME"), QStringLiteral("Nome")},
         {QStringLiteral("CPF_CNPJ"), QStringLiteral("CNPJ/CEI")}},
    };
}

}  // namespace

// Every field is added before openRegistry. The open-period notice and the column resizing come
// after it, since both work on the opened dataset.
TfrmCadSetor::TfrmCadSetor(TfrmDM& dm, QWidget* parent) : RegistryScreen(dm, setorDefinition(), parent) {
    auto* code = addField(QStringLiteral("Código"), new DbLineEdit(dataset(), QStringLiteral("CODIGO"), this));
    code->setMaximumWidth(80);
    setCodeControl(code);
    setNameControl(addField(QStringLiteral("Descrição"), new DbLineEdit(dataset(), QStringLiteral("NOME"), this)));
    auto* cpfCnpj = new DbLineEdit(dataset(), QStringLiteral("CPF_CNPJ"), this);
    // The validator is parented to the edit, so it is deleted together with it.
    cpfCnpj->setValidator(new DocumentTypingValidator(cpfCnpj));
    addField(QStringLiteral("CNPJ/CEI"), cpfCnpj)->setMaximumWidth(160);
    openRegistry();
    announceOpenPeriods(*dataset(), dm, PlacementRegistry::Setor);
    grid()->resizeColumnsToContents();  // the names, not their first letters
}
