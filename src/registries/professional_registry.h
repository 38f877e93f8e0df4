#pragma once

#include "controls/registry_screen.h"

// The doctors (PPP item 18) and the professionals responsible for the
// environmental records (item 16) are kept alike: a name, an NIT, a council
// registration and a status. Only the table and its names differ.
struct ProfessionalTable {
    QString caption;        // "Cadastro de Médico"
    QSize designedSize;
    QString table;          // "MEDICO"
    QString select;         // the read statement, ordered by code
    QString generator;      // "GEN_MEDICO_ID"
    QString councilColumn;  // "COSELHO_CLASSE": the doctor's column keeps its old spelling
};

// The registry definition of such a table: statements, code settings and
// the "Consulta" columns.
RegistryDefinition professionalDefinition(const ProfessionalTable& table);

// The screen of such a registry. A new row starts "A" (Ativo).
class ProfessionalRegistryScreen : public RegistryScreen {
    Q_OBJECT
public:
    ProfessionalRegistryScreen(TfrmDM& dm, const ProfessionalTable& table, QWidget* parent = nullptr);
};
