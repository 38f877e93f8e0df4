/*
 * Reads the PPPs to be checked into PppRecord values, one per MOV row in the selection, each with
 * the rows of its six section tables. readPppRecords reads the registries, then the master rows,
 * sorts them by code, and only then hands them to readSections, which indexes them by code, runs
 * one select per section table, files each non-blank row under its PPP and finally sorts every
 * list as the editor shows it. Rows wraps a statement so columns are read by name and converted
 * only when asked for. readPppSections runs the section part alone for records the caller already
 * has.
 */
#include "ppp/checks/ppp_check_reader.h"

#include "data/esocial_data.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ppp/ppp_sections.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>

// Checking a whole company reads every row of the six section tables. Each table
// is read by one plain select, without ORDER BY and without joins: rows are
// matched to their PPP and put in order in memory, and the registries, which
// are small, are read whole once. The server then does no more than read
// those rows.

namespace {

// Hands out the values of the current row by column name, each converted
// once and only when asked for: rows of PPPs outside the selection cost no
// more than their code.
class Rows {
public:
    // Column names are stored upper-cased, so lookups must use upper-case names, as every caller
    // here does; the value and flag vectors have one slot per column.
    explicit Rows(fb::Statement& statement) : statement_(statement) {
        for (int i = 0; i < statement.columnCount(); ++i) index_.insert(statement.column(i).name.toUpper(), i);
        values_.resize(size_t(statement.columnCount()));
        read_.resize(values_.size());
    }

    bool next() {
        // Clears the flags before fetching, so a column asked for on the new row is read afresh
        // instead of returning the previous row's value.
        std::fill(read_.begin(), read_.end(), false);
        return statement_.fetch();
    }

    const QVariant& value(const QString& column) const {
        const auto at = index_.constFind(column);
        // Asking for a column the select does not list is a programming error, reported by
        // exception rather than as an empty value.
        if (at == index_.constEnd()) throw std::logic_error("the check reads no column " + column.toStdString());
        const size_t i = size_t(*at);
        // The first request for a column on a row reads it from the statement and later ones
        // return the cached QVariant, which is why value is const while the caches are mutable.
        if (!read_[i]) {
            values_[i] = statement_.value(int(i));
            read_[i] = true;
        }
        return values_[i];
    }
    int integer(const QString& column) const { return value(column).toInt(); }
    // Text values are trimmed, so values padded with spaces compare equal to their plain form.
    QString text(const QString& column) const { return value(column).toString().trimmed(); }
    QDate date(const QString& column) const { return value(column).toDate(); }
    bool isBlank(Section section) const {
        // Blankness is judged through value, so only the columns isBlankSectionRow asks for are
        // converted.
        return isBlankSectionRow(section, [this](const QString& column) { return value(column); });
    }

private:
    fb::Statement& statement_;
    QHash<QString, int> index_;
    mutable std::vector<QVariant> values_;
    mutable std::vector<bool> read_;
};

// `select <columns> from <table> x` for the selection. One PPP is chosen by
// the server; for a range of current sectors, or all, every row of a section
// table is read and those of other PPPs are passed over in memory: the table
// has no index on COD_MOV, so the server would read every row anyway, and a
// join to MOV would only add a lookup per row.
QString selectFor(const QString& columns, const QString& table, const QString& codeColumn, const PppSelection& s) {
    const QString sql = QStringLiteral("select %1 from %2 x").arg(columns, table);
    // With one PPP chosen, every table is filtered on its code column: CODIGO for MOV, COD_MOV for
    // the section tables.
    if (s.kind == PppSelection::Kind::Codigo) return sql + QStringLiteral(" where x.%1 = :CODIGO").arg(codeColumn);
    // A sector range filters MOV only; the section selects get no where clause and their rows are
    // matched in memory.
    if (s.kind == PppSelection::Kind::Setores && table == u"MOV")
        return sql + QStringLiteral(" where x.SETOR_ATUAL between :SETOR_INICIAL and :SETOR_FINAL");
    return sql;
}

// "x.COD_AGNOC, x.DSC_AGNOC, ..." for a select list.
QString esocialColumns(const QStringList& columns) {
    QStringList out;
    for (const QString& c : columns) out << QStringLiteral("x.") + c;
    return out.join(QStringLiteral(", "));
}

QString sectionQuery(const QString& columns, const QString& table, const PppSelection& s) {
    // Every section select leads with COD_MOV and CODIGO, which readSection uses to find the PPP
    // and the row readers use as the row code.
    return selectFor(QStringLiteral("x.COD_MOV, x.CODIGO, ") + columns, table, QStringLiteral("COD_MOV"), s);
}

void bind(fb::Statement& statement, const PppSelection& s) {
    if (s.kind == PppSelection::Kind::Codigo) statement.setParameter(QStringLiteral("CODIGO"), s.codigo);
    // The section selects for a sector range declare no parameters, so binding is skipped when
    // SETOR_INICIAL is absent; the registry selects pass no selection and bind nothing.
    if (s.kind == PppSelection::Kind::Setores && statement.hasParameter(QStringLiteral("SETOR_INICIAL"))) {
        statement.setParameter(QStringLiteral("SETOR_INICIAL"), s.setorInicial);
        statement.setParameter(QStringLiteral("SETOR_FINAL"), s.setorFinal);
    }
}

// Runs `sql` and hands each row to `take`.
template <class Take>
void forEachRow(fb::Transaction& tx, const QString& sql, const PppSelection* selection, Take take) {
    fb::Statement statement(tx, sql);
    if (selection) bind(statement, *selection);
    statement.execute();
    // Rows is built after execute, once the statement knows its columns; rows are handed over in
    // fetch order.
    Rows rows(statement);
    while (rows.next()) take(rows);
}

// Runs one section query and hands every row that is not blank, with its
// PPP, to `take`.
template <class Take>
void readSection(fb::Transaction& tx, const QString& sql, const PppSelection& selection, Section section,
                 const QHash<int, PppRecord*>& byCode, Take take) {
    forEachRow(tx, sql, &selection, [&](const Rows& rows) {
        // value on a missing key gives a null pointer, so rows of PPPs outside the records are
        // dropped after only COD_MOV was converted.
        PppRecord* ppp = byCode.value(rows.integer(QStringLiteral("COD_MOV")));
        // The blank test comes after the lookup, so it runs only for rows of PPPs being checked.
        if (ppp && !rows.isBlank(section)) take(*ppp, rows);
    });
}

// What the registries say about the codes in the PPPs.
struct Sector {
    QString nome;
    QString cpfCnpj;
};
struct Function {
    QString nome;
    QString cbo;
    // True when the function's CBO matches a row of the CBO table, as found by the left join in
    // readRegistries.
    bool cboNaTabela = false;
};
struct Professional {
    QString nome;
    QString nit;
    QString cpf;
    QString numeroConselho;
};
struct Empresa {
    QString cpfCnpj;
    QString cnae;
    // Invalid when the company has no SST start, which makes the eSocial checks not due for its
    // PPPs.
    QDate inicioSst;
};
struct Registries {
    QHash<int, Empresa> empresas;
    QHash<int, Sector> setores;
    QHash<int, Function> funcoes;
    QHash<int, Professional> responsaveis;
    QHash<int, Professional> medicos;
};

Registries readRegistries(fb::Transaction& tx) {
    // Each registry is read whole into a hash keyed by CODIGO; should a code appear twice, insert
    // keeps the later row.
    Registries r;
    forEachRow(tx, QStringLiteral("select CODIGO, CPF_CNPJ, CNAE, DT_INICIO_SST from EMPRESA"), nullptr,
               [&](const Rows& rows) {
                   r.empresas.insert(rows.integer(QStringLiteral("CODIGO")),
                                     {rows.text(QStringLiteral("CPF_CNPJ")), rows.text(QStringLiteral("CNAE")),
                                      rows.date(QStringLiteral("DT_INICIO_SST"))});
               });
    forEachRow(tx, QStringLiteral("select CODIGO, NOME, CPF_CNPJ from SETOR"), nullptr, [&](const Rows& rows) {
        r.setores.insert(rows.integer(QStringLiteral("CODIGO")),
                         {rows.text(QStringLiteral("NOME")), rows.text(QStringLiteral("CPF_CNPJ"))});
    });
    forEachRow(tx,
               QStringLiteral("select f.CODIGO, f.NOME, f.CBO, c.CODIGO as CBO_TABELA "
                              "from FUNCAO f left join CBO c on c.CODIGO = f.CBO"),
               nullptr, [&](const Rows& rows) {
                   // The left join keeps functions whose CBO is not in the table; CBO_TABELA is
                   // then null and cboNaTabela false.
                   r.funcoes.insert(rows.integer(QStringLiteral("CODIGO")),
                                    {rows.text(QStringLiteral("NOME")), rows.text(QStringLiteral("CBO")),
                                     !rows.value(QStringLiteral("CBO_TABELA")).isNull()});
               });
    // The council's number as the eSocial events take it: a responsible's
    // NR_OC, a doctor's NR_CRM.
    const auto professionals = [&](const char* table, const char* numero, QHash<int, Professional>& into) {
        // The table and column names come only from the two literal calls below and are spliced
        // into the text; the council number is aliased so both tables fill the same field.
        forEachRow(tx,
                   QStringLiteral("select CODIGO, NOME, NIT, CPF, %2 as NUMERO_CONSELHO from %1")
                       .arg(QLatin1String(table), QLatin1String(numero)),
                   nullptr, [&](const Rows& rows) {
                       into.insert(rows.integer(QStringLiteral("CODIGO")),
                                   {rows.text(QStringLiteral("NOME")), rows.text(QStringLiteral("NIT")),
                                    rows.text(QStringLiteral("CPF")), rows.text(QStringLiteral("NUMERO_CONSELHO"))});
                   });
    };
    professionals("RESPONSAVEL", "NR_OC", r.responsaveis);
    professionals("MEDICO", "NR_CRM", r.medicos);
    return r;
}

void readPeriod(PeriodRow& row, const Rows& rows) {
    row.codigo = rows.integer(QStringLiteral("CODIGO"));
    row.inicio = rows.date(QStringLiteral("DT_INICIAL"));
    row.fim = rows.date(QStringLiteral("DT_FINAL"));
}

ProfessionalRow readProfessional(const Rows& rows, const QString& codeColumn,
                                 const QHash<int, Professional>& registry) {
    ProfessionalRow row;
    readPeriod(row, rows);
    row.codProfissional = rows.integer(codeColumn);
    // A code of 0, or one missing from the registry, gives an empty Professional, so the row keeps
    // its code with a blank name and documents.
    const Professional who = registry.value(row.codProfissional);
    row.nome = who.nome;
    row.nit = who.nit;
    row.cpf = who.cpf;
    row.numeroConselho = who.numeroConselho;
    return row;
}

// The editor's order of rows: by start date (an empty one first), then code.
template <class Row>
void inEditorOrder(std::vector<Row>& rows) {
    // std::tie compares start dates first and codes on ties, so rows with the same start come out
    // in code order.
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return std::tie(a.inicio, a.codigo) < std::tie(b.inicio, b.codigo); });
}

void readSections(fb::Transaction& tx, const PppSelection& selection, const Registries& registries,
                  std::vector<PppRecord>& records) {
    // The hash holds pointers into records, which stay valid because records is not resized while
    // the sections are read.
    QHash<int, PppRecord*> byCode;
    byCode.reserve(qsizetype(records.size()));
    for (PppRecord& r : records) byCode.insert(r.master.codigo, &r);

    readSection(tx, sectionQuery(QStringLiteral("x.DT_EMISSAO, x.NUMERO"), QStringLiteral("MOV_CAT"), selection),
                selection, Section::Cat, byCode, [](PppRecord& ppp, const Rows& rows) {
                    ppp.cats.push_back({rows.integer(QStringLiteral("CODIGO")), rows.date(QStringLiteral("DT_EMISSAO")),
                                        rows.text(QStringLiteral("NUMERO"))});
                });

    readSection(tx,
                sectionQuery(QStringLiteral("x.DT_INICIAL, x.DT_FINAL, x.COD_SETOR, x.COD_FUNCAO, x.SETOR_NOME, "
                                            "x.SETOR_CNPJ, x.FUNCAO_NOME, x.FUNCAO_CBO, (select c.CODIGO from CBO c "
                                            "where c.CODIGO = x.FUNCAO_CBO) as FUNCAO_CBO_TABELA"),
                             QStringLiteral("MOV_DESC"), selection),
                selection, Section::Desc, byCode, [&registries](PppRecord& ppp, const Rows& rows) {
                    // What the placement was recorded with, as the form prints
                    // it; the registry where it holds nothing.
                    const auto recorded = [&rows](const char* column, const QString& registry) {
                        // Only a NULL column falls back to the registry; a recorded but blank
                        // value stays blank after trimming.
                        const QVariant value = rows.value(QLatin1String(column));
                        return value.isNull() ? registry : value.toString().trimmed();
                    };
                    PlacementRow row;
                    readPeriod(row, rows);
                    row.codSetor = rows.integer(QStringLiteral("COD_SETOR"));
                    const Sector sector = registries.setores.value(row.codSetor);
                    row.setorNome = recorded("SETOR_NOME", sector.nome);
                    row.setorCpfCnpj = recorded("SETOR_CNPJ", sector.cpfCnpj);
                    row.codFuncao = rows.integer(QStringLiteral("COD_FUNCAO"));
                    const Function function = registries.funcoes.value(row.codFuncao);
                    row.funcaoNome = recorded("FUNCAO_NOME", function.nome);
                    // Whether a CBO was recorded on the placement decides which of the two CBO
                    // lookups applies.
                    const bool cboRecorded = !rows.value(QStringLiteral("FUNCAO_CBO")).isNull();
                    row.cbo = recorded("FUNCAO_CBO", function.cbo);
                    // The subselect in the query answers for a recorded CBO; with none recorded,
                    // the registry's join answers for the function's own CBO.
                    row.cboNaTabela = cboRecorded ? !rows.value(QStringLiteral("FUNCAO_CBO_TABELA")).isNull()
                                                  : function.cboNaTabela;
                    ppp.placements.push_back(std::move(row));
                });

    readSection(tx,
                sectionQuery(QStringLiteral("x.DT_INICIAL, x.DT_FINAL, x.TIPO, x.FATOR_RISCO, x.INTESID_CONCENT, "
                                            "x.TECNICA_UTILIZADA, x.EPC_EFICAZ, x.EPI_EFICAZ, x.CA_EPI, "
                                            "x.C15_9_A, x.C15_9_B, x.C15_9_C, x.C15_9_D, x.C15_9_E, ") +
                                 esocialColumns(esocial::exposureColumns()),
                             QStringLiteral("MOV_EXPOSICAO"), selection),
                selection, Section::Exposicao, byCode, [](PppRecord& ppp, const Rows& rows) {
                    // Column names of the answers of item 15.9, read in the order of respostas159.
                    static const QString kRespostas[] = {"C15_9_A", "C15_9_B", "C15_9_C", "C15_9_D", "C15_9_E"};
                    ExposureRow row;
                    readPeriod(row, rows);
                    row.tipo = rows.text(QStringLiteral("TIPO"));
                    row.fatorRisco = rows.text(QStringLiteral("FATOR_RISCO"));
                    row.intensidade = rows.text(QStringLiteral("INTESID_CONCENT"));
                    row.tecnica = rows.text(QStringLiteral("TECNICA_UTILIZADA"));
                    row.epcEficaz = rows.text(QStringLiteral("EPC_EFICAZ"));
                    row.epiEficaz = rows.text(QStringLiteral("EPI_EFICAZ"));
                    row.caEpi = rows.text(QStringLiteral("CA_EPI"));
                    for (size_t i = 0; i < row.respostas159.size(); ++i) row.respostas159[i] = rows.text(kRespostas[i]);
                    // These columns reach the select through esocial::exposureColumns; asking for
                    // one that list lacks throws.
                    row.codAgnoc = rows.text(QStringLiteral("COD_AGNOC"));
                    row.dscAgnoc = rows.text(QStringLiteral("DSC_AGNOC"));
                    row.tpAval = rows.text(QStringLiteral("TP_AVAL"));
                    // The measurement fields are only tested for NULL, as the checks need to know
                    // whether a value was given, not what it is.
                    row.temIntensidade = !rows.value(QStringLiteral("INT_CONC")).isNull();
                    row.temLimite = !rows.value(QStringLiteral("LIM_TOL")).isNull();
                    row.temUnidade = !rows.value(QStringLiteral("UN_MED")).isNull();
                    row.tecMedicao = rows.text(QStringLiteral("TEC_MEDICAO"));
                    row.utilizEpi = rows.text(QStringLiteral("UTILIZ_EPI"));
                    ppp.exposures.push_back(std::move(row));
                });

    readSection(tx,
                sectionQuery(QStringLiteral("x.DT_INICIAL, x.DT_FINAL, x.COD_RESPONSAVEL"),
                             QStringLiteral("MOV_RESPONSAVEL"), selection),
                selection, Section::Responsavel, byCode, [&registries](PppRecord& ppp, const Rows& rows) {
                    ppp.responsaveis.push_back(
                        readProfessional(rows, QStringLiteral("COD_RESPONSAVEL"), registries.responsaveis));
                });

    readSection(tx,
                sectionQuery(QStringLiteral("x.DATA, x.TIPO, x.EXAME, x.NATUREZA, x.NORMAL, x.ALTERADO, x.ESTAVEL, "
                                            "x.AGRAVAMENTO, x.OCUPACIONAL, x.N_OCUPACIONAL, x.DESCRICAO, ") +
                                 esocialColumns(esocial::examColumns()),
                             QStringLiteral("MOV_EXAME"), selection),
                selection, Section::Exame, byCode, [&registries](PppRecord& ppp, const Rows& rows) {
                    ExamRow row;
                    row.codigo = rows.integer(QStringLiteral("CODIGO"));
                    row.data = rows.date(QStringLiteral("DATA"));
                    row.tipo = rows.text(QStringLiteral("TIPO"));
                    row.codProcedimento = rows.text(QStringLiteral("COD_PROCEDIMENTO"));
                    row.dataAso = rows.date(QStringLiteral("DT_ASO"));
                    row.codMedicoAso = rows.integer(QStringLiteral("COD_MEDICO_ASO"));
                    // The ASO doctor is looked up in the doctors' registry; a code of 0 or an
                    // unknown one leaves the name and CRM empty.
                    const Professional doctor = registries.medicos.value(row.codMedicoAso);
                    row.medicoAsoNome = doctor.nome;
                    row.medicoAsoCrm = doctor.numeroConselho;
                    // The indications the event has a code for (indResult 1 to 4).
                    for (const char* flag : {"NORMAL", "ALTERADO", "ESTAVEL", "AGRAVAMENTO"})
                        if (rows.text(QString::fromLatin1(flag)) == u"T") row.resultadoIndicado = true;
                    ppp.exames.push_back(std::move(row));
                });

    readSection(tx,
                sectionQuery(QStringLiteral("x.DT_INICIAL, x.DT_FINAL, x.COD_MEDICO"), QStringLiteral("MOV_MEDICO"),
                             selection),
                selection, Section::Medico, byCode, [&registries](PppRecord& ppp, const Rows& rows) {
                    ppp.medicos.push_back(readProfessional(rows, QStringLiteral("COD_MEDICO"), registries.medicos));
                });

    // Sorting waits until every section is read, since the selects have no ORDER BY and return
    // rows in no set order.
    for (PppRecord& ppp : records) {
        // CATs sort by issue date and exams by date, each with the code breaking ties, as the
        // other sections do by start date.
        std::sort(ppp.cats.begin(), ppp.cats.end(), [](const CatRow& a, const CatRow& b) {
            return std::tie(a.emissao, a.codigo) < std::tie(b.emissao, b.codigo);
        });
        inEditorOrder(ppp.placements);
        inEditorOrder(ppp.exposures);
        inEditorOrder(ppp.responsaveis);
        std::sort(ppp.exames.begin(), ppp.exames.end(), [](const ExamRow& a, const ExamRow& b) {
            return std::tie(a.data, a.codigo) < std::tie(b.data, b.codigo);
        });
        inEditorOrder(ppp.medicos);
    }
}

}  // namespace

PppMasterItems masterItems(const std::function<QVariant(const QString&)>& value) {
    // Every text column is trimmed, so values with surrounding spaces are stored without them.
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
    m.representanteCpf = text("RESPONSAVEL_CPF");
    m.empresaCpfCnpj = text("EMPRESA_CPF_CNPJ");
    m.empresaCnae = text("EMPRESA_CNAE");
    m.cpf = text("CPF");
    m.matricula = text("MATRICULA");
    m.inicioSst = value(QStringLiteral("EMPRESA_DT_INICIO_SST")).toDate();
    return m;
}

std::vector<PppRecord> readPppRecords(fb::Transaction& tx, const PppSelection& selection) {
    // The registries come first because each master needs its company's CPF/CNPJ, CNAE and SST
    // start while its row is current.
    const Registries registries = readRegistries(tx);
    std::vector<PppRecord> records;
    forEachRow(tx,
               selectFor(QStringLiteral("x.CODIGO, x.NOME, x.NTI, x.DT_NASCIMENTO, x.SEXO, x.DT_ADM, x.DT_DEMISSAO, "
                                        "x.RESPONSAVEL, x.RESPONSAVEL_NIT, x.COD_EMPRESA, x.CPF, x.MATRICULA, "
                                        "x.RESPONSAVEL_CPF"),
                         QStringLiteral("MOV"), QStringLiteral("CODIGO"), selection),
               &selection, [&](const Rows& rows) {
                   // An unknown company code gives an empty Empresa, so those items come out blank
                   // and the SST start invalid.
                   const Empresa empresa = registries.empresas.value(rows.integer(QStringLiteral("COD_EMPRESA")));
                   records.emplace_back().master = masterItems([&](const QString& column) -> QVariant {
                       // The three EMPRESA_ columns are not in the MOV select; they are answered
                       // from the registry and every other column from the current row.
                       if (column == u"EMPRESA_CPF_CNPJ") return empresa.cpfCnpj;
                       if (column == u"EMPRESA_CNAE") return empresa.cnae;
                       if (column == u"EMPRESA_DT_INICIO_SST")
                           return empresa.inicioSst.isValid() ? QVariant(empresa.inicioSst) : QVariant();
                       return rows.value(column);
                   });
               });
    // Sorted by code before readSections takes pointers into the vector, so the records come out
    // in code order and nothing moves them afterwards.
    std::sort(records.begin(), records.end(),
              [](const PppRecord& a, const PppRecord& b) { return a.master.codigo < b.master.codigo; });
    readSections(tx, selection, registries, records);
    return records;
}

void readPppSections(fb::Transaction& tx, const PppSelection& selection, std::vector<PppRecord>& records) {
    // Reads the registries again for this call and appends section rows to the given records,
    // matched by master.codigo; a record whose code no section row names gets no rows.
    readSections(tx, selection, readRegistries(tx), records);
}
