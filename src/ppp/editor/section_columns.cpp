/*
 * Builds the column lists of the PPP editor's grids. Each column pairs a dataset field with the
 * heading of its printed-form item, and some carry a function that turns the stored value into
 * display text. The code columns of the description and professional sections show a registry
 * value, looked up by code through the SectionLookups pointers. Those pointers must stay valid for
 * as long as the columns are used, because the lambdas keep them.
 */
#include "ppp/editor/section_columns.h"

#include "data/dataset/dataset.h"
#include "ppp/editor/registry_lookup.h"

namespace {

// A column showing, for the code in `field`, a value of the registry row.
DatasetColumn lookedUp(const QString& field, const QString& heading, const RegistryLookup* registry,
                       const QString& registryField) {
    // The lambda keeps the registry pointer and the field name by value and runs on the cell's
    // stored code when it is called, not when the column is built.
    return {field, heading, [registry, registryField](const QVariant& code) {
                return registry->text(code, registryField);
            }};
}

// A placement's value as it was recorded (`recordedField`), or, where it
// holds none, the registry's for the code in `field`.
DatasetColumn recordedOrLookedUp(const QString& field, const QString& recordedField, const QString& heading,
                                 const RegistryLookup* registry, const QString& registryField) {
    // This column reads two fields of the row, so it uses the row-wide function and leaves the
    // per-value converter empty.
    return {field, heading, {}, [=](const Dataset& rows, int row) {
                const QVariant recorded = rows.valueAt(row, recordedField);
                // A null recorded value falls back to the registry. For example, a placement with
                // SETOR_NOME empty shows the NOME of the sector whose code is in COD_SETOR. Any
                // recorded value wins, even one that differs from the registry.
                return recorded.isNull() ? registry->text(rows.valueAt(row, field), registryField)
                                         : displayText(recorded);
            }};
}

// Items 16 and 18 share this layout. `item` prefixes every heading, so "16" gives "16.1-Dt.
// Inicial" through "16.4-...", and all three lookups read the one code field.
std::vector<DatasetColumn> professionalColumns(const QString& item, const QString& codeField,
                                               const RegistryLookup* registry, const QString& councilField) {
    return {
        {"DT_INICIAL", item + ".1-Dt. Inicial"},
        {"DT_FINAL", item + ".1-Dt. Final"},
        lookedUp(codeField, item + ".2-NIT", registry, "NIT"),
        lookedUp(codeField, item + ".3-Registro Conselho de Classe", registry, councilField),
        lookedUp(codeField, item + ".4-Nome do Profissional Legalmente Habilitado", registry, "NOME"),
    };
}

}  // namespace

// A value whose trimmed text is not exactly 13 characters comes back trimmed but unformatted.
// Exactly 13 are split 4, 6, 1, 2, so "1234567890123" becomes "1234.567890-1/23". The characters
// are not checked to be digits.
QString catNumberText(const QVariant& value) {
    const QString digits = value.toString().trimmed();
    if (digits.size() != 13) return digits;
    return QStringLiteral("%1.%2-%3/%4").arg(digits.left(4), digits.mid(4, 6), digits.mid(10, 1), digits.mid(11, 2));
}

std::vector<DatasetColumn> sectionColumns(Section section, const SectionLookups& lookups) {
    switch (section) {
    case Section::Cat:
        // The CAT number column shows catNumberText of the stored value instead of the raw digits.
        return {{"DT_EMISSAO", "12.1-Data do Registro"}, {"NUMERO", "12.2-Número da CAT", catNumberText}};
    case Section::Desc:
        // Every placement column falls back from the copy recorded on the row to the current
        // registry row of its sector or function code.
        return {
            {"DT_INICIAL", "13.1-Período Inicial"},
            {"DT_FINAL", "13.1-Período Final"},
            recordedOrLookedUp("COD_SETOR", "SETOR_CNPJ", "13.2-CNPJ/CEI", lookups.setor, "CPF_CNPJ"),
            recordedOrLookedUp("COD_SETOR", "SETOR_NOME", "13.3-Setor", lookups.setor, "NOME"),
            recordedOrLookedUp("COD_FUNCAO", "FUNCAO_CARGO", "13.4-Cargo", lookups.funcao, "CARGO"),
            recordedOrLookedUp("COD_FUNCAO", "FUNCAO_NOME", "13.5-Função", lookups.funcao, "NOME"),
            recordedOrLookedUp("COD_FUNCAO", "FUNCAO_CBO", "13.6-CBO", lookups.funcao, "CBO"),
            recordedOrLookedUp("COD_FUNCAO", "FUNCAO_GFIP", "13.7-Cód. GFIP", lookups.funcao, "COD_GFIP"),
        };
    case Section::Exposicao:
        // The exposure columns show the stored values as they are, with no lookups.
        return {
            {"DT_INICIAL", "15.1-Dt. Inicial"},       {"DT_FINAL", "15.1-Dt. Final"},
            {"TIPO", "15.2-Tipo"},                   {"FATOR_RISCO", "15.3-Fator de Risco"},
            {"INTESID_CONCENT", "15.4-Inten./Conc."}, {"TECNICA_UTILIZADA", "15.5-Técnica Utilizada"},
            {"EPC_EFICAZ", "15.6-EPC Eficaz"},       {"EPI_EFICAZ", "15.7-EPI Eficaz"},
            {"CA_EPI", "15.8-CA EPI"},               {"C15_9_A", "15.9 A"},
            {"C15_9_B", "15.9 B"},                   {"C15_9_C", "15.9 C"},
            {"C15_9_D", "15.9 D"},                   {"C15_9_E", "15.9 E"},
            {"COD_AGNOC", "Agente (eSocial)"},
        };
    case Section::Responsavel:
        // The council field name passed here and for the physicians differs, each matching the
        // field its registry lists in SectionLookups.
        return professionalColumns("16", "COD_RESPONSAVEL", lookups.responsavel, "CONSELHO_CLASSE");
    case Section::Exame:
        // The result flags are typed in the exam's dialog; the grid keeps to
        // what tells one exam from another.
        return {{"DATA", "17.1-Data"},
                {"TIPO", "17.2-Tipo"},
                {"NATUREZA", "17.3-Natureza"},
                {"EXAME", "17.4-Exame (R/S)"},
                {"COD_PROCEDIMENTO", "Procedimento (eSocial)"},
                {"DT_ASO", "Data do ASO"}};
    case Section::Medico:
        return professionalColumns("18", "COD_MEDICO", lookups.medico, "COSELHO_CLASSE");
    }
    // A value outside the six sections gets no columns rather than an error.
    return {};
}

std::vector<DatasetColumn> activityColumns() {
    // kActivityDescriptionColumn is 2, the index of REQUISITOS_ATIVIDADE in this list; reordering
    // these entries means moving that constant with them.
    return {{"DT_INICIAL", "14.1-Período Inicial"},
            {"DT_FINAL", "14.1-Período Final"},
            {"REQUISITOS_ATIVIDADE", "14.2-Descrição das Atividades"}};
}

std::vector<DatasetColumn> consultaColumns() {
    // The entry order is the Consulta grid's column order; the field names, NTI included, are the
    // dataset's own.
    return {
        {"CODIGO", "Código"},
        {"NOME", "Trabalhador"},
        {"NTI", "NIT"},
        {"NUM_CARTEIRA", "Num. Carteira"},
        {"SER_CARTEIRA", "Série Carteira"},
        {"EST_CARTEIRA", "UF Carteira"},
        {"DT_ADM", "Admissão"},
        {"DT_NASCIMENTO", "Dt. Nasc."},
        {"DT_EMISSAO", "Dt. Emissão"},
        {"DT_DEMISSAO", "Demissão"},
        {"SEXO", "Sexo"},
        {"STATUS", "Status"},
        {"ENDERECO", "Endereço"},
        {"BAIRRO", "Bairro"},
        {"CIDADE", "Cidade"},
        {"CEP", "CEP"},
        {"ESTADO", "UF"},
        {"SETOR_ATUAL", "Setor Atual"},
        {"COD_FUNC_FO", "Código na Folha"},
        {"BR_PDH", "BR/PDH"},
        {"REG_REVEZAMENTO", "Regime de Revezamento"},
        {"OBS", "Observação"},
        {"RESPONSAVEL", "Representante Legal"},
        {"RESPONSAVEL_NIT", "NIT do Representante Legal"},
        {"RESPONSAVEL_CPF", "CPF do Representante Legal"},
    };
}
