/*
 * Loads the PPPs of a selection into PppRecord values, ready for checking. A master query over
 * MOV, with the company's CNPJ/CPF, builds the records in code order. One query per section table
 * then fills them: MOV_CAT, MOV_DESC, MOV_EXPOSICAO, MOV_RESPONSAVEL and MOV_MEDICO. Each query is
 * filtered by the same selection, and each row is attached to its PPP through a hash keyed by
 * COD_MOV. Blank section rows, and rows whose PPP is not among the records, are skipped. Rows
 * caches each fetched row and serves its values by upper-case column name.
 */
#include "ppp/ppp_check_reader.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ppp/ppp_sections.h"

#include <QHash>
#include <stdexcept>

namespace {

// Reads each row once into memory and hands its values out by column name.
class Rows {
public:
    // Names are stored in upper case and the lookups are exact, so callers must pass upper-case
    // names; every caller here does.
    Rows(fb::Statement& statement) : statement_(statement) {
        for (int i = 0; i < statement.columnCount(); ++i) index_.insert(statement.column(i).name.toUpper(), i);
        values_.resize(size_t(statement.columnCount()));
    }

    bool next() {
        if (!statement_.fetch()) return false;
        // Each value is copied, so later lookups by name do not touch the statement.
        for (size_t i = 0; i < values_.size(); ++i) values_[i] = statement_.value(int(i));
        return true;
    }

    const QVariant& value(const QString& column) const {
        const auto at = index_.constFind(column);
        // A name that the query did not select is a programming error, not a data problem, so it
        // throws.
        if (at == index_.constEnd()) throw std::logic_error("the check reads no column " + column.toStdString());
        return values_[size_t(*at)];
    }
    int integer(const QString& column) const { return value(column).toInt(); }
    // A null value becomes empty text.
    QString text(const QString& column) const { return value(column).toString().trimmed(); }
    QDate date(const QString& column) const { return value(column).toDate(); }
    bool isBlank(Section section) const {
        // isBlankSectionRow reads the columns through the cached values, so any column it asks for
        // must be in the select.
        return isBlankSectionRow(section, [this](const QString& column) { return value(column); });
    }

private:
    fb::Statement& statement_;
    QHash<QString, int> index_;
    std::vector<QVariant> values_;
};

// The FROM and WHERE of a section table `table x` for the selection, with
// `joins` (registry lookups) in between.
QString sectionQuery(const QString& columns, const QString& table, const QString& joins, const PppSelection& s,
                     const QString& order) {
    // COD_MOV and CODIGO are always selected. COD_MOV ties a row to its PPP and CODIGO is the last
    // sort key.
    QString from = QStringLiteral("select x.COD_MOV, x.CODIGO, %1 from %2 x").arg(columns, table);
    QString where;
    switch (s.kind) {
    case PppSelection::Kind::Codigo:
        where = QStringLiteral(" where x.COD_MOV = :CODIGO");
        break;
    // Filters on the PPP's current sector, with both ends included.
    case PppSelection::Kind::Setores:
        from += QStringLiteral(" join MOV m on m.CODIGO = x.COD_MOV");
        where = QStringLiteral(" where m.SETOR_ATUAL between :SETOR_INICIAL and :SETOR_FINAL");
        break;
    // No filter here, but the inner join keeps only section rows whose MOV row exists.
    case PppSelection::Kind::Todos:
        from += QStringLiteral(" join MOV m on m.CODIGO = x.COD_MOV");
        break;
    }
    // For MOV_CAT with a code selection this gives "select x.COD_MOV, x.CODIGO, x.DT_EMISSAO,
    // x.NUMERO from MOV_CAT x where x.COD_MOV = :CODIGO order by x.COD_MOV, x.DT_EMISSAO,
    // x.CODIGO".
    return from + joins + where + QStringLiteral(" order by x.COD_MOV, ") + order;
}

void bind(fb::Statement& statement, const PppSelection& s) {
    if (s.kind == PppSelection::Kind::Codigo) statement.setParameter(QStringLiteral("CODIGO"), s.codigo);
    if (s.kind == PppSelection::Kind::Setores) {
        statement.setParameter(QStringLiteral("SETOR_INICIAL"), s.setorInicial);
        statement.setParameter(QStringLiteral("SETOR_FINAL"), s.setorFinal);
    }
}

// Runs one section query and hands every row that is not blank, with its
// PPP, to `take`.
template <class Take>
void readSection(fb::Transaction& tx, const QString& sql, const PppSelection& selection, Section section,
                 QHash<int, PppRecord*>& byCode, Take take) {
    fb::Statement statement(tx, sql);
    bind(statement, selection);
    statement.execute();
    Rows rows(statement);
    while (rows.next()) {
        // value() gives nullptr for a code missing from byCode, so such rows are dropped.
        PppRecord* ppp = byCode.value(rows.integer(QStringLiteral("COD_MOV")));
        if (!ppp || rows.isBlank(section)) continue;
        take(*ppp, rows);
    }
}

// Fills the period part shared by the placement, exposure and professional rows.
void readPeriod(PeriodRow& row, const Rows& rows) {
    row.codigo = rows.integer(QStringLiteral("CODIGO"));
    row.inicio = rows.date(QStringLiteral("DT_INICIAL"));
    row.fim = rows.date(QStringLiteral("DT_FINAL"));
}

// Only the code column differs between responsible professionals and physicians.
ProfessionalRow readProfessional(const Rows& rows, const QString& codeColumn) {
    ProfessionalRow row;
    readPeriod(row, rows);
    row.codProfissional = rows.integer(codeColumn);
    row.nome = rows.text(QStringLiteral("PROFISSIONAL_NOME"));
    row.nit = rows.text(QStringLiteral("PROFISSIONAL_NIT"));
    return row;
}

// Applies the same filter as sectionQuery, so the section rows match these PPPs.
QString masterQuery(const PppSelection& s) {
    QString sql = QStringLiteral(
        "select m.CODIGO, m.NOME, m.NTI, m.DT_NASCIMENTO, m.SEXO, m.DT_ADM, m.DT_DEMISSAO, m.RESPONSAVEL, "
        "m.RESPONSAVEL_NIT, e.CPF_CNPJ as EMPRESA_CPF_CNPJ "
        "from MOV m left join EMPRESA e on e.CODIGO = m.COD_EMPRESA");
    if (s.kind == PppSelection::Kind::Codigo) sql += QStringLiteral(" where m.CODIGO = :CODIGO");
    if (s.kind == PppSelection::Kind::Setores)
        sql += QStringLiteral(" where m.SETOR_ATUAL between :SETOR_INICIAL and :SETOR_FINAL");
    return sql + QStringLiteral(" order by m.CODIGO");
}

}  // namespace

// Values come through `value`, so this depends only on the column names and not on the statement.
PppMasterItems masterItems(const std::function<QVariant(const QString&)>& value) {
    const auto text = [&value](const char* column) { return value(QString::fromLatin1(column)).toString().trimmed(); };
    PppMasterItems m;
    m.codigo = value(QStringLiteral("CODIGO")).toInt();
    m.nome = text("NOME");
    m.nit = text("NTI");
    m.nascimento = value(QStringLiteral("DT_NASCIMENTO")).toDate();
    m.sexo = text("SEXO");
    m.admissao = value(QStringLiteral("DT_ADM")).toDate();
    m.demissao = value(QStringLiteral("DT_DEMISSAO")).toDate();
    m.representante = text("RESPONSAVEL");
    m.representanteNit = text("RESPONSAVEL_NIT");
    m.empresaCpfCnpj = text("EMPRESA_CPF_CNPJ");
    return m;
}

std::vector<PppRecord> readPppRecords(fb::Transaction& tx, const PppSelection& selection) {
    std::vector<PppRecord> records;
    {
        // Scoped, so the master statement is released before the section queries run.
        fb::Statement statement(tx, masterQuery(selection));
        bind(statement, selection);
        statement.execute();
        Rows rows(statement);
        while (rows.next()) records.push_back({masterItems([&rows](const QString& c) { return rows.value(c); })});
    }
    readPppSections(tx, selection, records);
    return records;
}

void readPppSections(fb::Transaction& tx, const PppSelection& selection, std::vector<PppRecord>& records) {
    QHash<int, PppRecord*> byCode;
    // The pointers stay valid because `records` is not resized from here on.
    byCode.reserve(qsizetype(records.size()));
    for (PppRecord& r : records) byCode.insert(r.master.codigo, &r);

    // CAT rows come in emission-date order, then by code.
    readSection(tx, sectionQuery(QStringLiteral("x.DT_EMISSAO, x.NUMERO"), QStringLiteral("MOV_CAT"), {}, selection,
                                 QStringLiteral("x.DT_EMISSAO, x.CODIGO")),
                selection, Section::Cat, byCode, [](PppRecord& ppp, const Rows& rows) {
                    ppp.cats.push_back({rows.integer(QStringLiteral("CODIGO")), rows.date(QStringLiteral("DT_EMISSAO")),
                                        rows.text(QStringLiteral("NUMERO"))});
                });

    readSection(
        tx,
        sectionQuery(QStringLiteral("x.DT_INICIAL, x.DT_FINAL, x.COD_SETOR, s.NOME as SETOR_NOME, "
                                    "s.CPF_CNPJ as SETOR_CPF_CNPJ, x.COD_FUNCAO, f.NOME as FUNCAO_NOME, f.CBO, "
                                    "c.CODIGO as CBO_TABELA"),
                     QStringLiteral("MOV_DESC"),
                     QStringLiteral(" left join SETOR s on s.CODIGO = x.COD_SETOR"
                                    " left join FUNCAO f on f.CODIGO = x.COD_FUNCAO"
                                    " left join CBO c on c.CODIGO = f.CBO"),
                     selection, QStringLiteral("x.DT_INICIAL, x.CODIGO")),
        selection, Section::Desc, byCode, [](PppRecord& ppp, const Rows& rows) {
            PlacementRow row;
            readPeriod(row, rows);
            row.codSetor = rows.integer(QStringLiteral("COD_SETOR"));
            row.setorNome = rows.text(QStringLiteral("SETOR_NOME"));
            row.setorCpfCnpj = rows.text(QStringLiteral("SETOR_CPF_CNPJ"));
            row.codFuncao = rows.integer(QStringLiteral("COD_FUNCAO"));
            row.funcaoNome = rows.text(QStringLiteral("FUNCAO_NOME"));
            row.cbo = rows.text(QStringLiteral("CBO"));
            // True when the left join found the function's CBO in the CBO table.
            row.cboNaTabela = !rows.value(QStringLiteral("CBO_TABELA")).isNull();
            ppp.placements.push_back(std::move(row));
        });

    readSection(tx,
                sectionQuery(QStringLiteral("x.DT_INICIAL, x.DT_FINAL, x.TIPO, x.FATOR_RISCO, x.INTESID_CONCENT, "
                                            "x.TECNICA_UTILIZADA, x.EPC_EFICAZ, x.EPI_EFICAZ, x.CA_EPI"),
                             QStringLiteral("MOV_EXPOSICAO"), {}, selection, QStringLiteral("x.DT_INICIAL, x.CODIGO")),
                selection, Section::Exposicao, byCode, [](PppRecord& ppp, const Rows& rows) {
                    ExposureRow row;
                    readPeriod(row, rows);
                    // Only these columns are stored; the others selected are still available to
                    // the blank-row test.
                    row.fatorRisco = rows.text(QStringLiteral("FATOR_RISCO"));
                    row.epiEficaz = rows.text(QStringLiteral("EPI_EFICAZ"));
                    row.caEpi = rows.text(QStringLiteral("CA_EPI"));
                    ppp.exposures.push_back(std::move(row));
                });

    readSection(tx,
                sectionQuery(QStringLiteral("x.DT_INICIAL, x.DT_FINAL, x.COD_RESPONSAVEL, "
                                            "r.NOME as PROFISSIONAL_NOME, r.NIT as PROFISSIONAL_NIT"),
                             QStringLiteral("MOV_RESPONSAVEL"),
                             QStringLiteral(" left join RESPONSAVEL r on r.CODIGO = x.COD_RESPONSAVEL"), selection,
                             QStringLiteral("x.DT_INICIAL, x.CODIGO")),
                selection, Section::Responsavel, byCode, [](PppRecord& ppp, const Rows& rows) {
                    // RESPONSAVEL and MEDICO are both aliased r, with names and NITs selected as
                    // PROFISSIONAL_*, so readProfessional serves both sections.
                    ppp.responsaveis.push_back(readProfessional(rows, QStringLiteral("COD_RESPONSAVEL")));
                });

    readSection(tx,
                sectionQuery(QStringLiteral("x.DT_INICIAL, x.DT_FINAL, x.COD_MEDICO, "
                                            "r.NOME as PROFISSIONAL_NOME, r.NIT as PROFISSIONAL_NIT"),
                             QStringLiteral("MOV_MEDICO"),
                             QStringLiteral(" left join MEDICO r on r.CODIGO = x.COD_MEDICO"), selection,
                             QStringLiteral("x.DT_INICIAL, x.CODIGO")),
                selection, Section::Medico, byCode, [](PppRecord& ppp, const Rows& rows) {
                    ppp.medicos.push_back(readProfessional(rows, QStringLiteral("COD_MEDICO")));
                });
}
