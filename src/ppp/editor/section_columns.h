#pragma once

#include "data/dataset/dataset_model.h"
#include "ppp/ppp_sections.h"

#include <vector>

class RegistryLookup;

// The registries whose values the section grids show beside the codes.
struct SectionLookups {
    const RegistryLookup* setor;        // NOME, CPF_CNPJ
    const RegistryLookup* funcao;       // NOME, CBO, CARGO, COD_GFIP
    const RegistryLookup* responsavel;  // NIT, CONSELHO_CLASSE, NOME
    const RegistryLookup* medico;       // NIT, COSELHO_CLASSE, NOME
};

// The columns of a section grid, with the printed form's item numbers.
std::vector<DatasetColumn> sectionColumns(Section section, const SectionLookups& lookups);

// Item 14, filled from the function periods and the functions' activities.
std::vector<DatasetColumn> activityColumns();
inline constexpr int kActivityDescriptionColumn = 2;

// The "Consulta" page: every PPP.
std::vector<DatasetColumn> consultaColumns();

// The CAT number as typed (9999.999999-9/99) from its 13 stored digits.
QString catNumberText(const QVariant& value);
