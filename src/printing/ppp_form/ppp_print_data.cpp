/*
 * Reads everything one PPP print run shows. This is the master rows of the selected PPPs joined
 * with their company, six section tables each read through one cursor kept across the run, and a
 * summary per PPP of its observations and responsible persons. select turns one condition into the
 * master query and the section cursors, writing it once with alias m and once with alias pm.
 * detail then serves each section's rows for a master row, and writeEmissionDate updates the PPP
 * of every master row. The cursors only move forward by PPP code, so asking in master order reads
 * each table once; asking for a lower code than the last re-executes that section's query.
 */
#include "printing/ppp_form/ppp_print_data.h"

#include "data/empty_section_rows.h"
#include "data/fb/statement.h"
#include "printing/statement_rows.h"

#include <stdexcept>

namespace {

// selectWhere appends the where clause and the order by CODIGO, which is why the string ends in a
// space.
const QString kMaster = QStringLiteral(
    "select m.BAIRRO, m.CEP, m.CIDADE, m.COD_EMPRESA, m.CODIGO, m.DT_ADM, m.DT_EMISSAO, m.DT_NASCIMENTO, "
    "m.ENDERECO, m.ESTADO, m.NOME, m.NTI, m.RESPONSAVEL, m.SEXO, m.STATUS, m.RESPONSAVEL_NIT, "
    "m.REG_REVEZAMENTO, m.OBS, m.BR_PDH, m.CPF, m.MATRICULA, m.RESPONSAVEL_CPF, "
    // The parts of the work card without the blanks their CHAR columns pad
    // them with; a missing part (null or blank) leaves the item empty.
    "nullif(trim(NUM_CARTEIRA), '')||'-'||nullif(trim(SER_CARTEIRA), '')||'-'||nullif(trim(EST_CARTEIRA), '') "
    "as carteira, "
    "e.nome as emp, e.cpf_cnpj, e.cnae, SETOR_ATUAL from MOV m inner join empresa e on e.codigo = m.cod_empresa ");

// The PPPs of the run, for the sections' queries; %1 is the run's condition.
const QString kRunPpps =
    QStringLiteral("select pm.codigo from MOV pm inner join empresa pe on pe.codigo = pm.cod_empresa where %1");

// The six sections, in the order of PppPrintData::Detail; %1 is kRunPpps.
const char* const kSections[] = {
    "select * from MOV_CAT where cod_mov in (%1) order by cod_mov, dt_emissao, codigo",
    // What each placement was recorded with; the registries for a value
    // it does not hold.
    "select m.CODIGO, m.COD_MOV, m.DT_INICIAL, m.DT_FINAL, m.COD_SETOR, m.COD_FUNCAO, "
    "coalesce(m.setor_nome, s.nome) as seto, coalesce(m.setor_cnpj, s.cpf_cnpj) as cpf_cnpj, "
    "coalesce(m.atividade, f.requisitos_atividade) as requisitos_atividade, coalesce(m.funcao_cargo, f.cargo) as cargo, "
    "coalesce(m.funcao_cbo, f.cbo) as cbo, coalesce(m.funcao_nome, f.nome) as func, "
    "coalesce(m.funcao_gfip, f.cod_gfip) as cod_gfip "
    "from MOV_DESC m inner join setor s on m.cod_setor = s.codigo inner join funcao f on m.cod_funcao = f.codigo "
    "where m.cod_mov in (%1) order by m.cod_mov, m.dt_inicial, m.codigo",
    "select m.* from MOV_EXPOSICAO m where m.cod_mov in (%1) order by m.cod_mov, m.dt_inicial, m.codigo",
    "select m.* from MOV_EXAME m where m.cod_mov in (%1) order by m.cod_mov, m.data, m.codigo",
    "select m.*, r.conselho_classe, r.nit, r.cpf, r.nome from MOV_RESPONSAVEL m left outer join responsavel r "
    "on r.codigo = m.cod_responsavel where m.cod_mov in (%1) order by m.cod_mov, m.dt_inicial, m.codigo",
    "select m.*, e.coselho_classe, e.nit, e.nome from MOV_MEDICO m left outer join medico e "
    "on e.codigo = m.cod_medico where m.cod_mov in (%1) order by m.cod_mov, m.dt_inicial, m.codigo",
};

// Their tables, in the same order: a row with nothing in it is not printed.
const char* const kSectionTables[] = {"MOV_CAT", "MOV_DESC", "MOV_EXPOSICAO", "MOV_EXAME", "MOV_RESPONSAVEL",
                                      "MOV_MEDICO"};

const QString kSumario =
    QStringLiteral("select OBS, RESPONSAVEL, RESPONSAVEL_NIT, RESPONSAVEL_CPF from MOV where codigo = :codigo");

}  // namespace

// One section read in a single pass, PPP after PPP.
class PppPrintData::Section {
public:
    // The parameters are the same ones the master query binds. They are kept so that every restart
    // of the query binds them again.
    Section(fb::Transaction& transaction, const QString& table, const QString& sql, QVariantMap parameters)
        : table_(table), statement_(transaction, sql), parameters_(std::move(parameters)) {}

    // Returns the rows whose COD_MOV equals the code, leaving out the rows isEmptySectionRow finds
    // empty for this table. This relies on the query ordering by COD_MOV. Example: the cursor
    // stands on rows for PPPs 3, 3 and 5. Asking for 3 collects two rows and stops on 5. Asking
    // for 4 returns nothing and stays on 5, and asking for 5 collects that row.
    report::Rows rowsOf(const QVariant& code) {
        // A null code never hits the cache, so it is always read.
        if (!lastFor_.isNull() && lastFor_ == code) return last_;  // blocks 13 and 14 print the same rows
        // A code that does not convert to a number becomes 0.
        const qint64 wanted = code.toLongLong();
        // A PPP asked for again after a later one: read again from the top.
        if (!started_ || wanted < lastCode_) start();
        report::Rows rows(columns_);
        while (hasRow_ && row_[codMov_].toLongLong() < wanted) advance();
        while (hasRow_ && row_[codMov_].toLongLong() == wanted) {
            // The lambda looks columns up by name. For a column the query does not have, indexOf
            // gives -1 and QVariantList::value returns an invalid QVariant.
            if (!isEmptySectionRow(table_, [this](const QString& column) { return row_.value(columns_.indexOf(column)); }))
                rows.append(row_);
            advance();
        }
        // Keeping the code lets a later, lower code trigger a restart.
        lastCode_ = wanted;
        lastFor_ = code;
        last_ = rows;
        return rows;
    }

private:
    // The cursor is closed only while a row is still pending, before the query runs again. The
    // column names and the COD_MOV index are read anew from the executed statement, and then the
    // first row is fetched.
    void start() {
        if (started_ && hasRow_) statement_.closeCursor();
        for (auto it = parameters_.begin(); it != parameters_.end(); ++it) statement_.setParameter(it.key(), it.value());
        statement_.execute();
        columns_.clear();
        for (int i = 0; i < statement_.columnCount(); ++i) columns_ << statement_.column(i).name;
        codMov_ = statement_.columnIndex(QStringLiteral("COD_MOV"));
        started_ = true;
        advance();
    }

    // Copies the current row into row_. At the end of the result, row_ stays empty and hasRow_ is
    // false.
    void advance() {
        hasRow_ = statement_.fetch();
        row_.clear();
        if (hasRow_)
            for (int i = 0; i < columns_.size(); ++i) row_ << statement_.value(i);
    }

    QString table_;
    fb::Statement statement_;
    QVariantMap parameters_;
    QStringList columns_;
    int codMov_ = -1;
    bool started_ = false;
    bool hasRow_ = false;
    QVariantList row_;
    qint64 lastCode_ = 0;
    QVariant lastFor_;
    report::Rows last_;
};

PppPrintData::PppPrintData(fb::Transaction& transaction) : transaction_(transaction) {}

PppPrintData::~PppPrintData() = default;

void PppPrintData::select(const PppSelection& selection) {
    switch (selection.kind) {
    case PppSelection::Kind::Codigo:
        selectWhere(QStringLiteral("(%1.codigo = :cod)"), {{QStringLiteral("cod"), selection.codigo}});
        return;
    case PppSelection::Kind::Setores:
        selectWhere(QStringLiteral("(%1.setor_atual between :set1 and :set2)"),
                    {{QStringLiteral("set1"), selection.setorInicial}, {QStringLiteral("set2"), selection.setorFinal}});
        return;
    case PppSelection::Kind::Todos: break;
    }
    throw std::logic_error("a print run names its PPPs");
}

// The condition is used twice: with alias m in the master query, and with alias pm inside
// kRunPpps, which every section query takes as its in-list. Both sides join empresa, so the
// sections cover the same PPPs as the master. Example: Codigo gives (m.codigo = :cod) and
// (pm.codigo = :cod), and the parameter cod is bound to both.
void PppPrintData::selectWhere(const QString& condition, const QVariantMap& parameters) {
    fb::Statement master(transaction_, kMaster + QStringLiteral("where ") + condition.arg(QStringLiteral("m")) +
                                           QStringLiteral(" order by m.CODIGO"));
    for (auto it = parameters.begin(); it != parameters.end(); ++it) master.setParameter(it.key(), it.value());
    master_ = readRows(master);

    const QString runPpps = kRunPpps.arg(condition.arg(QStringLiteral("pm")));
    // A later select replaces the sections and the summary statement of an earlier one.
    // lastSumario_ is cleared so that a summary cached by the previous run is not returned for the
    // same code.
    for (size_t i = 0; i < sections_.size(); ++i)
        sections_[i] = std::make_unique<Section>(transaction_, QString::fromLatin1(kSectionTables[i]),
                                                 QString::fromLatin1(kSections[i]).arg(runPpps), parameters);
    sumario_ = std::make_unique<fb::Statement>(transaction_, kSumario);
    lastSumario_ = {};
}

// Every Detail except ibqSumario indexes sections_ by its enum value, which follows the order of
// kSections. Before select has run, the sections are null and an empty Rows comes back.
report::Rows PppPrintData::detail(Detail set, const report::RowView& masterRow) {
    const QVariant code = masterRow.value(QStringLiteral("CODIGO"));
    if (set != Detail::ibqSumario) {
        const auto& section = sections_[size_t(set)];
        return section ? section->rowsOf(code) : report::Rows();
    }
    if (!sumario_) return {};
    // The summary is read again only when the code changes, so the blocks that ask for it on the
    // same PPP share one query.
    if (lastSumario_.first.isNull() || lastSumario_.first != code) {
        sumario_->setParameter(QStringLiteral("codigo"), code);
        lastSumario_ = {code, readRows(*sumario_)};
    }
    return lastSumario_.second;
}

// Runs one update per master row, with each CODIGO in turn. A null STATUS is distinct from 'B', so
// such a PPP is updated. Nothing is committed here.
void PppPrintData::writeEmissionDate(const QDate& emissao) {
    // A finalized PPP keeps the date it was issued with.
    fb::Statement update(transaction_, QStringLiteral("update MOV set DT_EMISSAO = :DT_EMISSAO where CODIGO = :CODIGO "
                                                      "and STATUS is distinct from 'B'"));
    update.setParameter(QStringLiteral("DT_EMISSAO"), emissao);
    for (int i = 0; i < master_.count(); ++i) {
        update.setParameter(QStringLiteral("CODIGO"), master_.value(i, QStringLiteral("CODIGO")));
        update.execute();
    }
}
