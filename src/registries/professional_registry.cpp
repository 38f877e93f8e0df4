/*
 * Defines the registry screen for a professional table described by ProfessionalTable.
 * professionalDefinition builds its caption, size, SQL for select, insert, update and delete,
 * generator, code format and grid columns. The screen adds bound fields for code, name, NIT,
 * council, status and an eSocial group. The group's fields follow the same CRM-or-class-organ
 * choice as professionalEsocialColumns, so the controls and the SQL columns stay in step.
 */
#include "registries/professional_registry.h"

#include "controls/TEDbComboBox.h"
#include "controls/db_line_edit.h"
#include "controls/cpf_db_edit.h"
#include "controls/nit_field.h"
#include "data/code_lists.h"
#include "data/esocial_data.h"
#include "data/sDM.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QTableView>

QStringList professionalEsocialColumns(const ProfessionalTable& t) {
    // CRM tables keep the CRM number and state; every other table keeps the class organ, its
    // description, number and state. CPF comes first in both.
    if (t.esocial == ProfessionalTable::Esocial::Crm)
        return {QStringLiteral("CPF"), QStringLiteral("NR_CRM"), QStringLiteral("UF_CRM")};
    return {QStringLiteral("CPF"), QStringLiteral("IDE_OC"), QStringLiteral("DSC_OC"), QStringLiteral("NR_OC"),
            QStringLiteral("UF_OC")};
}

RegistryDefinition professionalDefinition(const ProfessionalTable& t) {
    // CODIGO is not among these columns, so the update never changes the key and finds the row by
    // :OLD_CODIGO.
    const QStringList columns =
        QStringList{QStringLiteral("NOME"), QStringLiteral("STATUS"), t.councilColumn, QStringLiteral("NIT")} +
        professionalEsocialColumns(t);
    QStringList parameters, assignments;
    // Each column gives one parameter and one assignment; NOME and STATUS give ":NOME, :STATUS"
    // and the lines "  NOME = :NOME" and "  STATUS = :STATUS".
    for (const QString& c : columns) {
        parameters << u':' + c;
        assignments << QStringLiteral("  %1 = :%1").arg(c);
    }
    // Of the eSocial columns the grid shows only CPF.
    return {
        t.caption,
        t.designedSize,
        {t.select,
         QStringLiteral("insert into %1\n  (%2)\nvalues\n  (%3)")
             .arg(t.table, columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", "))),
         QStringLiteral("update %1\nset\n%2\nwhere\n  CODIGO = :OLD_CODIGO")
             .arg(t.table, assignments.join(QStringLiteral(",\n"))),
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
         {t.councilColumn, QStringLiteral("Conselho de Classe")},
         {QStringLiteral("NIT"), QStringLiteral("NIT")},
         {QStringLiteral("CPF"), QStringLiteral("CPF")}},
    };
}

ProfessionalRegistryScreen::ProfessionalRegistryScreen(TfrmDM& dm, const ProfessionalTable& table, QWidget* parent)
    : RegistryScreen(dm, professionalDefinition(table), parent) {
    auto* code = addField(QStringLiteral("Código"), new DbLineEdit(dataset(), QStringLiteral("CODIGO"), this));
    code->setMaximumWidth(80);
    // Code and name controls are registered with the base screen after being added, and each gets
    // a width cap so short values do not stretch across the form.
    setCodeControl(code);
    auto* name = addField(QStringLiteral("Nome"), new DbLineEdit(dataset(), QStringLiteral("NOME"), this));
    name->setMaximumWidth(400);
    setNameControl(name);
    auto* nit = addField(QStringLiteral("NIT"), new DbLineEdit(dataset(), QStringLiteral("NIT"), this));
    nit->setMaximumWidth(120);
    // The NIT field gets its check on leaving from nitfield::checkOnExit.
    nitfield::checkOnExit(nit, dm.prompts());
    addField(QStringLiteral("Conselho de Classe"), new DbLineEdit(dataset(), table.councilColumn, this))
        ->setMaximumWidth(240);  // "CREA 123456/MG" whole
    auto* status = addField(QStringLiteral("Status"), new TEDbComboBox(dataset(), QStringLiteral("STATUS"), this));
    status->setMaximumWidth(120);
    status->setItems(activeStatusList().items);
    status->setValues(activeStatusList().values);
    addEsocialGroup(table);

    // The handler already set is kept and runs first, so STATUS "A" is set after it and overrides
    // any status it gave.
    auto previous = std::move(dataset()->onNewRecord);
    dataset()->onNewRecord = [previous](Dataset& d) {
        if (previous) previous(d);
        d.setValue(QStringLiteral("STATUS"), QStringLiteral("A"));
    };
    // The dataset opens only after the new-record handler and all the fields are in place.
    openRegistry();
    // Sized after opening, so the widths follow the loaded rows.
    grid()->resizeColumnsToContents();  // the names, not their first letters
}

void ProfessionalRegistryScreen::addEsocialGroup(const ProfessionalTable& table) {
    auto* group = new QGroupBox(QStringLiteral("eSocial"), this);
    group->setObjectName(QStringLiteral("grupoESocial"));
    auto* form = new QFormLayout(group);
    // Every field is reparented to the group, capped at the given width and added as a labelled
    // row.
    const auto add = [group, form](const QString& label, QWidget* field, int width) {
        field->setParent(group);
        field->setMaximumWidth(width);
        form->addRow(label, field);
        return field;
    };
    add(QStringLiteral("CPF"), new CpfDbEdit(dm().prompts(), dataset(), QStringLiteral("CPF"), group), 140);
    const auto list = [this, group](const QString& column, const CodeList& items) {
        auto* box = new TEDbComboBox(dataset(), column, group);
        box->setItems(items.items);
        box->setValues(items.values);
        return box;
    };
    // Same choice as professionalEsocialColumns: a CRM table gets two fields after CPF, any other
    // table gets four.
    if (table.esocial == ProfessionalTable::Esocial::Crm) {
        add(QStringLiteral("Número no CRM"), new DbLineEdit(dataset(), QStringLiteral("NR_CRM"), group), 120);
        add(QStringLiteral("UF do CRM"), list(QStringLiteral("UF_CRM"), ufList()), 80);
    } else {
        add(QStringLiteral("Órgão de classe"), list(QStringLiteral("IDE_OC"), esocial::orgaoClasseList()), 140);
        add(QStringLiteral("Sigla do órgão (outros)"), new DbLineEdit(dataset(), QStringLiteral("DSC_OC"), group), 160);
        add(QStringLiteral("Número de inscrição"), new DbLineEdit(dataset(), QStringLiteral("NR_OC"), group), 140);
        add(QStringLiteral("UF do órgão"), list(QStringLiteral("UF_OC"), ufList()), 80);
    }
    // The group takes a whole row of the screen's form, below the other fields.
    fieldsLayout()->addRow(group);
}
