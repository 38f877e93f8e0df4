#pragma once

#include "controls/registry_screen.h"

// The doctors (PPP item 18) and the professionals responsible for the
// environmental records (item 16) are kept alike: a name, an NIT, a council
// registration and a status, and for the eSocial events a CPF and the
// council in the event's terms. Only the table and its names differ.
struct ProfessionalTable {
    // How the eSocial events name the council: the doctor by the CRM number
    // and its state (MEDICO.NR_CRM, UF_CRM); the responsible by the kind of
    // council, its name when "outros", number and state (RESPONSAVEL.IDE_OC,
    // DSC_OC, NR_OC, UF_OC).
    enum class Esocial { Crm, OrgaoDeClasse };

    QString caption;        // "Cadastro de Médico"
    QSize designedSize;
    QString table;          // "MEDICO"
    QString select;         // the read statement, ordered by code
    QString generator;      // "GEN_MEDICO_ID"
    QString councilColumn;  // "COSELHO_CLASSE": the doctor's column keeps its old spelling
    Esocial esocial;
};

// The eSocial columns of such a table, CPF first.
QStringList professionalEsocialColumns(const ProfessionalTable& table);

// The registry definition of such a table: statements, code settings and
// the "Consulta" columns.
RegistryDefinition professionalDefinition(const ProfessionalTable& table);

// The screen of such a registry, the eSocial columns in a group of their
// own. A new row starts "A" (Ativo).
class ProfessionalRegistryScreen : public RegistryScreen {
    Q_OBJECT
public:
    ProfessionalRegistryScreen(TfrmDM& dm, const ProfessionalTable& table, QWidget* parent = nullptr);

private:
    void addEsocialGroup(const ProfessionalTable& table);
};
