#include "registries/professional_registry.h"

#include "controls/TEDbComboBox.h"
#include "controls/db_line_edit.h"
#include "controls/nit_field.h"
#include "data/code_lists.h"
#include "data/sDM.h"

#include <QTableView>

RegistryDefinition professionalDefinition(const ProfessionalTable& t) {
    const QString council = t.councilColumn;
    return {
        t.caption,
        t.designedSize,
        {t.select,
         QStringLiteral("insert into %1\n"
                        "  (NOME, STATUS, %2, NIT)\n"
                        "values\n"
                        "  (:NOME, :STATUS, :%2, :NIT)")
             .arg(t.table, council),
         QStringLiteral("update %1\n"
                        "set\n"
                        "  NOME = :NOME,\n"
                        "  STATUS = :STATUS,\n"
                        "  %2 = :%2,\n"
                        "  NIT = :NIT\n"
                        "where\n"
                        "  CODIGO = :OLD_CODIGO")
             .arg(t.table, council),
         QStringLiteral("delete from %1\n"
                        "where\n"
                        "  CODIGO = :OLD_CODIGO")
             .arg(t.table),
         {}},
        t.generator,
        {nDbInteger, 5, QStringLiteral("99999"), false},
        {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
         {QStringLiteral("NOME"), QStringLiteral("Nome")},
         {QStringLiteral("STATUS"), QStringLiteral("Status")},
         {council, QStringLiteral("Conselho de Classe")},
         {QStringLiteral("NIT"), QStringLiteral("NIT")}},
    };
}

ProfessionalRegistryScreen::ProfessionalRegistryScreen(TfrmDM& dm, const ProfessionalTable& table, QWidget* parent)
    : RegistryScreen(dm, professionalDefinition(table), parent) {
    auto* code = addField(QStringLiteral("Código"), new DbLineEdit(dataset(), QStringLiteral("CODIGO"), this));
    code->setMaximumWidth(80);
    setCodeControl(code);
    auto* name = addField(QStringLiteral("Nome"), new DbLineEdit(dataset(), QStringLiteral("NOME"), this));
    name->setMaximumWidth(400);
    setNameControl(name);
    auto* nit = addField(QStringLiteral("NIT"), new DbLineEdit(dataset(), QStringLiteral("NIT"), this));
    nit->setMaximumWidth(120);
    nitfield::checkOnExit(nit, dm.prompts());
    addField(QStringLiteral("Conselho de Classe"), new DbLineEdit(dataset(), table.councilColumn, this))
        ->setMaximumWidth(120);
    auto* status = addField(QStringLiteral("Status"), new TEDbComboBox(dataset(), QStringLiteral("STATUS"), this));
    status->setMaximumWidth(120);
    status->setItems(activeStatusList().items);
    status->setValues(activeStatusList().values);

    auto previous = std::move(dataset()->onNewRecord);
    dataset()->onNewRecord = [previous](Dataset& d) {
        if (previous) previous(d);
        d.setValue(QStringLiteral("STATUS"), QStringLiteral("A"));
    };
    openRegistry();
    grid()->resizeColumnsToContents();  // the names, not their first letters
}
