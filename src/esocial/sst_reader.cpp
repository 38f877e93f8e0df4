/*
 * Reads PPP records and their history from the database in slices for event generation. The
 * constructor loads the registries of companies, sectors, functions, responsibles and doctors into
 * hashes, along with the sorted codes of the PPPs the selection picks. Each next(size) call then
 * takes the next run of codes and fills one SstRecord per code from the master table and five
 * detail tables, resolving codes against the registries. Every query goes through the transaction
 * the reader holds by reference, so that transaction has to stay open for the reader's whole life.
 */
#include "esocial/sst_reader.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace esocial {

namespace {

// The current row of a statement, read by column name.
struct Row {
    // Referenced, not owned; every accessor reads whatever row the statement's last fetch left
    // current.
    const fb::Statement& statement;

    // Values are trimmed, and a null converts to an empty string.
    QString text(const char* column) const { return statement.value(QLatin1String(column)).toString().trimmed(); }
    int integer(const char* column) const { return statement.value(QLatin1String(column)).toInt(); }
    QDate date(const char* column) const { return statement.value(QLatin1String(column)).toDate(); }
    // Unlike integer(), where a null reads as 0, a null here stays distinguishable as nullopt.
    std::optional<double> decimal(const char* column) const {
        const QVariant v = statement.value(QLatin1String(column));
        if (v.isNull()) return std::nullopt;
        return v.toDouble();
    }
    // True only for exactly "T" after trimming; any other text, lowercase "t" included, or a null
    // gives false.
    bool flag(const char* column) const { return text(column) == u"T"; }
    // A value the row recorded; `otherwise` where it holds none.
    QString textOr(const char* column, const QString& otherwise) const {
        // Tests for null rather than for emptiness, so a column recorded blank stays blank instead
        // of taking the fallback. For example, a null SETOR_NOME gives the registry's name, but "
        // " gives "".
        return statement.value(QLatin1String(column)).isNull() ? otherwise : text(column);
    }
};

template <class Take>
void forEachRow(fb::Transaction& tx, const QString& sql, const QVariantMap& parameters, Take take) {
    // Parameters are bound by name before execute.
    fb::Statement statement(tx, sql);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) statement.setParameter(it.key(), it.value());
    statement.execute();
    // One Row serves every fetch, since it only wraps the statement.
    const Row row{statement};
    while (statement.fetch()) take(row);
}

void readPeriod(SstPeriod& period, const Row& row) {
    // Shared by placements, exposures, responsibles and monitors; any type with codigo, inicio and
    // fim fits.
    period.codigo = row.integer("CODIGO");
    period.inicio = row.date("DT_INICIAL");
    period.fim = row.date("DT_FINAL");
}

template <class Rows>
void inStartOrder(Rows& rows) {
    // Ties on the start date are broken by code, so the order is the same on every run.
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return std::tie(a.inicio, a.codigo) < std::tie(b.inicio, b.codigo); });
}

struct Sector {
    QString nome;
    QString cpfCnpj;
};
struct Function {
    QString nome;
    QString atividades;
};

}  // namespace

struct SstReader::Registries {
    QHash<int, SstCompany> empresas;
    QHash<int, Sector> setores;
    QHash<int, Function> funcoes;
    // Filled here without a period; the per-PPP copies made in next() add it.
    QHash<int, SstResponsavel> responsaveis;  // the registry part only
    QHash<int, SstMedico> medicos;
};

// The registries are read whole and up front, so next() never queries them again.
SstReader::SstReader(fb::Transaction& transaction, const PppSelection& selection)
    : transaction_(transaction), registries_(std::make_unique<Registries>()) {
    Registries& r = *registries_;
    forEachRow(transaction_, QStringLiteral("select CODIGO, CPF_CNPJ, DT_INICIO_SST from EMPRESA"), {},
               [&](const Row& row) {
                   const int codigo = row.integer("CODIGO");
                   r.empresas.insert(codigo, {codigo, row.text("CPF_CNPJ"), row.date("DT_INICIO_SST")});
               });
    forEachRow(transaction_, QStringLiteral("select CODIGO, NOME, CPF_CNPJ from SETOR"), {}, [&](const Row& row) {
        r.setores.insert(row.integer("CODIGO"), {row.text("NOME"), row.text("CPF_CNPJ")});
    });
    forEachRow(transaction_, QStringLiteral("select CODIGO, NOME, REQUISITOS_ATIVIDADE from FUNCAO"), {},
               [&](const Row& row) {
                   r.funcoes.insert(row.integer("CODIGO"), {row.text("NOME"), row.text("REQUISITOS_ATIVIDADE")});
               });
    forEachRow(transaction_,
               QStringLiteral("select CODIGO, NOME, CPF, IDE_OC, DSC_OC, NR_OC, UF_OC from RESPONSAVEL"), {},
               [&](const Row& row) {
                   SstResponsavel who;
                   who.codResponsavel = row.integer("CODIGO");
                   who.nome = row.text("NOME");
                   who.cpf = row.text("CPF");
                   who.ideOc = row.text("IDE_OC");
                   who.dscOc = row.text("DSC_OC");
                   who.nrOc = row.text("NR_OC");
                   who.ufOc = row.text("UF_OC");
                   r.responsaveis.insert(who.codResponsavel, who);
               });
    forEachRow(transaction_, QStringLiteral("select CODIGO, NOME, CPF, NR_CRM, UF_CRM from MEDICO"), {},
               [&](const Row& row) {
                   const int codigo = row.integer("CODIGO");
                   r.medicos.insert(codigo, {codigo, row.text("NOME"), row.text("CPF"), row.text("NR_CRM"),
                                             row.text("UF_CRM")});
               });

    QString sql = QStringLiteral("select CODIGO from MOV");
    QVariantMap parameters;
    switch (selection.kind) {
    case PppSelection::Kind::Codigo:
        sql += QStringLiteral(" where CODIGO = :CODIGO");
        parameters.insert(QStringLiteral("CODIGO"), selection.codigo);
        break;
    case PppSelection::Kind::Setores:
        sql += QStringLiteral(" where SETOR_ATUAL between :SETOR_INICIAL and :SETOR_FINAL");
        parameters.insert(QStringLiteral("SETOR_INICIAL"), selection.setorInicial);
        parameters.insert(QStringLiteral("SETOR_FINAL"), selection.setorFinal);
        break;
    case PppSelection::Kind::Todos:
        break;
    }
    forEachRow(transaction_, sql, parameters, [&](const Row& row) { codes_.push_back(row.integer("CODIGO")); });
    // Sorted ascending because next() fetches each slice's details by the range from its first
    // code to its last.
    std::sort(codes_.begin(), codes_.end());
}

SstReader::~SstReader() = default;

const SstCompany* SstReader::company(int codigo) const {
    const auto it = registries_->empresas.constFind(codigo);
    return it == registries_->empresas.constEnd() ? nullptr : &*it;
}

// Slices come in ascending code order. Each detail query covers the slice's whole code range once,
// instead of running once per PPP.
std::vector<SstRecord> SstReader::next(int size) {
    std::vector<SstRecord> records;
    // Returns an empty vector once the codes are used up, or when size is not positive.
    if (position_ >= codes_.size() || size <= 0) return records;
    // Example: with codes {3, 7, 9, 12}, position 0 and size 3, end is 3, the range is 3 to 9, and
    // position becomes 3. The next call with size 3 gets end 4 and only code 12.
    const size_t end = std::min(codes_.size(), position_ + size_t(size));
    const int first = codes_[position_];
    const int last = codes_[end - 1];
    QHash<int, size_t> byCode;
    // Records are sized once here and never resized during the queries, so the pointers that
    // recordOf hands out stay valid.
    records.resize(end - position_);
    for (size_t i = position_; i < end; ++i) {
        records[i - position_].codigo = codes_[i];
        // Maps each code to its slot in records, so a detail row finds its PPP without a search.
        byCode.insert(codes_[i], i - position_);
    }
    position_ = end;

    const Registries& r = *registries_;
    const QVariantMap range{{QStringLiteral("DE"), first}, {QStringLiteral("ATE"), last}};
    // The rows of PPPs between the first and the last that the selection
    // left out (another sector) are passed over here.
    const auto recordOf = [&](int codigo) -> SstRecord* {
        const auto it = byCode.constFind(codigo);
        return it == byCode.constEnd() ? nullptr : &records[*it];
    };

    // Holds the codes whose master row turns up; used at the end to drop the rest.
    QSet<int> present;
    forEachRow(transaction_,
               QStringLiteral("select CODIGO, NOME, CPF, MATRICULA, ESTADO, DT_ADM, DT_DEMISSAO, COD_EMPRESA from MOV "
                              "where CODIGO between :DE and :ATE"),
               range, [&](const Row& row) {
                   SstRecord* ppp = recordOf(row.integer("CODIGO"));
                   if (!ppp) return;
                   present.insert(ppp->codigo);
                   ppp->nome = row.text("NOME");
                   ppp->cpf = row.text("CPF");
                   ppp->matricula = row.text("MATRICULA");
                   ppp->estado = row.text("ESTADO");
                   ppp->admissao = row.date("DT_ADM");
                   ppp->demissao = row.date("DT_DEMISSAO");
                   // A company code not in the registry gives a default-constructed SstCompany.
                   ppp->empresa = r.empresas.value(row.integer("COD_EMPRESA"));
               });

    forEachRow(transaction_,
               QStringLiteral("select COD_MOV, CODIGO, DT_INICIAL, DT_FINAL, COD_SETOR, COD_FUNCAO, SETOR_NOME, "
                              "SETOR_CNPJ, FUNCAO_NOME, ATIVIDADE from MOV_DESC where COD_MOV between :DE and :ATE"),
               range, [&](const Row& row) {
                   // Detail tables link to the PPP by COD_MOV. Their own CODIGO is the detail
                   // row's code, which readPeriod stores.
                   SstRecord* ppp = recordOf(row.integer("COD_MOV"));
                   if (!ppp) return;
                   SstPlacement p;
                   readPeriod(p, row);
                   p.codSetor = row.integer("COD_SETOR");
                   // A sector or function missing from the registry gives empty names here, which
                   // only matter when the row's own column is null.
                   const Sector sector = r.setores.value(p.codSetor);
                   // What the placement was recorded with, as the form prints it.
                   p.setorNome = row.textOr("SETOR_NOME", sector.nome);
                   p.setorCpfCnpj = row.textOr("SETOR_CNPJ", sector.cpfCnpj);
                   p.codFuncao = row.integer("COD_FUNCAO");
                   const Function function = r.funcoes.value(p.codFuncao);
                   p.funcaoNome = row.textOr("FUNCAO_NOME", function.nome);
                   p.atividades = row.textOr("ATIVIDADE", function.atividades);
                   ppp->placements.push_back(std::move(p));
               });

    forEachRow(transaction_,
               QStringLiteral("select COD_MOV, CODIGO, DT_INICIAL, DT_FINAL, TIPO, FATOR_RISCO, INTESID_CONCENT, "
                              "TECNICA_UTILIZADA, EPC_EFICAZ, EPI_EFICAZ, CA_EPI, C15_9_A, C15_9_B, C15_9_C, C15_9_D, "
                              "C15_9_E, COD_AGNOC, DSC_AGNOC, TP_AVAL, INT_CONC, LIM_TOL, UN_MED, TEC_MEDICAO, "
                              "UTILIZ_EPC, UTILIZ_EPI from MOV_EXPOSICAO where COD_MOV between :DE and :ATE"),
               range, [&](const Row& row) {
                   SstRecord* ppp = recordOf(row.integer("COD_MOV"));
                   if (!ppp) return;
                   SstExposure e;
                   readPeriod(e, row);
                   e.tipo = row.text("TIPO");
                   e.fatorRisco = row.text("FATOR_RISCO");
                   e.intensidade = row.text("INTESID_CONCENT");
                   e.tecnica = row.text("TECNICA_UTILIZADA");
                   // The effectiveness columns and the C15_9 columns are upper-cased, so the
                   // record holds one case however the values were typed.
                   e.epcEficaz = row.text("EPC_EFICAZ").toUpper();
                   e.epiEficaz = row.text("EPI_EFICAZ").toUpper();
                   e.caEpi = row.text("CA_EPI");
                   e.c159 = {row.text("C15_9_A").toUpper(), row.text("C15_9_B").toUpper(), row.text("C15_9_C").toUpper(),
                             row.text("C15_9_D").toUpper(), row.text("C15_9_E").toUpper()};
                   e.codAgnoc = row.text("COD_AGNOC");
                   e.dscAgnoc = row.text("DSC_AGNOC");
                   e.tpAval = row.text("TP_AVAL");
                   // Null measurements stay nullopt rather than becoming 0.
                   e.intConc = row.decimal("INT_CONC");
                   e.limTol = row.decimal("LIM_TOL");
                   e.unMed = row.integer("UN_MED");
                   e.tecMedicao = row.text("TEC_MEDICAO");
                   e.utilizEpc = row.text("UTILIZ_EPC");
                   e.utilizEpi = row.text("UTILIZ_EPI");
                   ppp->exposures.push_back(std::move(e));
               });

    forEachRow(transaction_,
               QStringLiteral("select COD_MOV, CODIGO, DT_INICIAL, DT_FINAL, COD_RESPONSAVEL from MOV_RESPONSAVEL "
                              "where COD_MOV between :DE and :ATE"),
               range, [&](const Row& row) {
                   SstRecord* ppp = recordOf(row.integer("COD_MOV"));
                   if (!ppp) return;
                   const int who = row.integer("COD_RESPONSAVEL");
                   // Starts from the registry entry, which is empty when the code is unknown, then
                   // sets the code and the period from this row.
                   SstResponsavel p = r.responsaveis.value(who);
                   p.codResponsavel = who;
                   readPeriod(p, row);
                   ppp->responsaveis.push_back(std::move(p));
               });

    // Looks up a doctor by code, giving nullopt when the registry lacks it.
    const auto medico = [&r](int codigo) -> std::optional<SstMedico> {
        const auto it = r.medicos.constFind(codigo);
        if (it == r.medicos.constEnd()) return std::nullopt;
        return *it;
    };

    forEachRow(transaction_,
               QStringLiteral("select COD_MOV, CODIGO, DATA, TIPO, NATUREZA, EXAME, DESCRICAO, NORMAL, ALTERADO, "
                              "ESTAVEL, AGRAVAMENTO, COD_PROCEDIMENTO, DT_ASO, RES_ASO, COD_MEDICO_ASO from MOV_EXAME "
                              "where COD_MOV between :DE and :ATE"),
               range, [&](const Row& row) {
                   SstRecord* ppp = recordOf(row.integer("COD_MOV"));
                   if (!ppp) return;
                   SstExame e;
                   e.codigo = row.integer("CODIGO");
                   e.data = row.date("DATA");
                   e.tipo = row.text("TIPO").toUpper();
                   e.natureza = row.text("NATUREZA");
                   e.exame = row.text("EXAME").toUpper();
                   e.descricao = row.text("DESCRICAO");
                   e.normal = row.flag("NORMAL");
                   e.alterado = row.flag("ALTERADO");
                   e.estavel = row.flag("ESTAVEL");
                   e.agravamento = row.flag("AGRAVAMENTO");
                   e.codProcedimento = row.text("COD_PROCEDIMENTO");
                   e.dtAso = row.date("DT_ASO");
                   e.resAso = row.text("RES_ASO");
                   e.codMedicoAso = row.integer("COD_MEDICO_ASO");
                   // A null or zero COD_MEDICO_ASO reads as 0 and leaves medicoAso unset without a
                   // lookup.
                   if (e.codMedicoAso) e.medicoAso = medico(e.codMedicoAso);
                   ppp->exames.push_back(std::move(e));
               });

    forEachRow(transaction_,
               QStringLiteral("select COD_MOV, CODIGO, DT_INICIAL, DT_FINAL, COD_MEDICO from MOV_MEDICO "
                              "where COD_MOV between :DE and :ATE"),
               range, [&](const Row& row) {
                   SstRecord* ppp = recordOf(row.integer("COD_MOV"));
                   if (!ppp) return;
                   SstMonitor m;
                   readPeriod(m, row);
                   m.codMedico = row.integer("COD_MEDICO");
                   if (m.codMedico) m.medico = medico(m.codMedico);
                   ppp->monitores.push_back(std::move(m));
               });

    // The detail queries have no ORDER BY, so each list is sorted here: by start date, or by date
    // for exams, with the code breaking ties.
    for (SstRecord& ppp : records) {
        inStartOrder(ppp.placements);
        inStartOrder(ppp.exposures);
        inStartOrder(ppp.responsaveis);
        inStartOrder(ppp.monitores);
        std::sort(ppp.exames.begin(), ppp.exames.end(), [](const SstExame& a, const SstExame& b) {
            return std::tie(a.data, a.codigo) < std::tie(b.data, b.codigo);
        });
    }
    // A PPP deleted since its code was read has no master row any more.
    std::erase_if(records, [&present](const SstRecord& ppp) { return !present.contains(ppp.codigo); });
    return records;
}

}  // namespace esocial
