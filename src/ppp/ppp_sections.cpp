/*
 * Holds one table description per repeating PPP section. From a description it builds the SQL a
 * dataset needs to select, insert, update, delete and refresh that section's rows. Every column is
 * bound by name as :NAME. The select filters by the PPP's code, while update, delete and refresh
 * find one row by its CODIGO.
 */
#include "ppp/ppp_sections.h"

#include "data/empty_section_rows.h"

#include <stdexcept>

namespace {

// The order of these entries does not matter, because sectionTable searches by section. Each order
// text goes after "order by" exactly as written. Each one ends in the row code, which breaks ties
// between rows with equal dates.
const std::array<SectionTable, 6> kTables{{
    {Section::Cat, "MOV_CAT", {"DT_EMISSAO", "NUMERO"}, "dt_emissao,codigo", false},
    {Section::Desc, "MOV_DESC", {"DT_INICIAL", "DT_FINAL", "COD_SETOR", "COD_FUNCAO"}, "dt_inicial, codigo", true},
    {Section::Exposicao,
     "MOV_EXPOSICAO",
     {"DT_INICIAL", "DT_FINAL", "TIPO", "FATOR_RISCO", "INTESID_CONCENT", "TECNICA_UTILIZADA", "EPC_EFICAZ",
      "EPI_EFICAZ", "CA_EPI", "C15_9_A", "C15_9_B", "C15_9_C", "C15_9_D", "C15_9_E", "COD_AGNOC", "DSC_AGNOC",
      "TP_AVAL", "INT_CONC", "LIM_TOL", "UN_MED", "TEC_MEDICAO", "UTILIZ_EPC", "UTILIZ_EPI"},
     "dt_inicial, CODIGO",
     true},
    {Section::Responsavel, "MOV_RESPONSAVEL", {"DT_INICIAL", "DT_FINAL", "COD_RESPONSAVEL"}, "DT_INICIAL, Codigo",
     true},
    {Section::Exame,
     "MOV_EXAME",
     {"DATA", "TIPO", "NATUREZA", "EXAME", "DESCRICAO", "NORMAL", "ALTERADO", "ESTAVEL", "AGRAVAMENTO",
      "OCUPACIONAL", "N_OCUPACIONAL", "COD_PROCEDIMENTO", "DT_ASO", "RES_ASO", "COD_MEDICO_ASO"},
     "data, Codigo",
     false},
    {Section::Medico, "MOV_MEDICO", {"DT_INICIAL", "DT_FINAL", "COD_MEDICO"}, "DT_INICIAL, Codigo", true},
}};

}  // namespace

const SectionTable& sectionTable(Section section) {
    for (const SectionTable& t : kTables)
        if (t.section == section) return t;
    // Reached only for a Section value that is none of the six in the table.
    throw std::logic_error("unknown section");
}

DatasetStatements sectionStatements(const SectionTable& t) {
    // COD_MOV leads the written columns. CODIGO is not among them, so insert never writes it and
    // update never changes it.
    const QStringList columns = QStringList{QStringLiteral("COD_MOV")} + t.columns;
    QStringList params, assignments;
    for (const QString& c : columns) {
        params << u':' + c;
        // For MOV_MEDICO the set list reads "  COD_MOV = :COD_MOV", then "  DT_INICIAL =
        // :DT_INICIAL", and so on, one column per line.
        assignments << QStringLiteral("  %1 = :%1").arg(c);
    }
    DatasetStatements s;
    s.select = QStringLiteral("select * from %1\n  where cod_mov = :codigo\norder by %2").arg(t.table, t.order);
    s.insert = QStringLiteral("insert into %1\n  (%2)\nvalues\n  (%3)")
                   .arg(t.table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    // Update and delete find the row by :OLD_CODIGO, while refresh reads it back by :CODIGO.
    s.update = QStringLiteral("update %1\nset\n%2\nwhere\n  CODIGO = :OLD_CODIGO")
                   .arg(t.table, assignments.join(QStringLiteral(",\n")));
    s.remove = QStringLiteral("delete from %1\nwhere\n  CODIGO = :OLD_CODIGO").arg(t.table);
    s.refresh = QStringLiteral("select * from %1\nwhere\n  CODIGO = :CODIGO").arg(t.table);
    return s;
}

bool isBlankSectionRow(Section section, const std::function<QVariant(const QString&)>& value) {
    return isEmptySectionRow(sectionTable(section).table, value);
}
