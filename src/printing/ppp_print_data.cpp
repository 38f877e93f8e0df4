/*
 * Loads the PPPs of one print run on a shared transaction. selectPpp or selectSectorRange runs the
 * master query with its where clause and keeps every row, and the first selection also prepares
 * the seven detail statements. detail() runs a set's statement for the master row's CODIGO only
 * when that code differs from the last one read for the set. writeEmissionDate updates DT_EMISSAO
 * for each master row. Before any selection, master() is empty and detail() returns no rows.
 */
#include "printing/ppp_print_data.h"

#include "data/fb/statement.h"
#include "printing/statement_rows.h"

#include <stdexcept>

namespace {

// The where clause is appended straight after the trailing space, and CODIGO feeds every detail
// query's :codigo.
const QString kMaster = QStringLiteral(
    "select m.BAIRRO, m.CEP, m.CIDADE, m.COD_EMPRESA, m.CODIGO, m.DT_ADM, m.DT_EMISSAO, m.DT_NASCIMENTO, "
    "m.ENDERECO, m.ESTADO, m.NOME, m.NTI, m.RESPONSAVEL, m.SEXO, m.STATUS, m.RESPONSAVEL_NIT, "
    "m.REG_REVEZAMENTO, m.OBS, m.BR_PDH, NUM_CARTEIRA||'-'|| SER_CARTEIRA||'-'||EST_CARTEIRA as carteira, "
    "e.nome as emp, e.cpf_cnpj, e.cnae, SETOR_ATUAL from MOV m inner join empresa e on e.codigo = m.cod_empresa ");

// In the order of PppPrintData::Detail.
const char* const kDetails[] = {
    "select * from MOV_CAT where cod_mov = :codigo order by dt_emissao, codigo",
    "select m.*, s.nome as seto,s.cpf_cnpj, f.requisitos_atividade, f.cargo, f.cbo, f.nome as func , f.cod_gfip "
    "from MOV_DESC m inner join setor s on m.cod_setor = s.codigo inner join funcao f on m.cod_funcao = f.codigo "
    "where m.cod_mov = :codigo order by m.dt_inicial, m.codigo",
    "select m.* from MOV_EXPOSICAO m where m.cod_mov = :codigo order by m.dt_inicial, m.codigo",
    "select m.* from MOV_EXAME m where m.cod_mov = :codigo order by m.data, m.codigo",
    "select m.*, r.conselho_classe, r.nit, r.nome from MOV_RESPONSAVEL m left outer join responsavel r "
    "on r.codigo = m.cod_responsavel where m.cod_mov = :codigo order by m.dt_inicial, m.codigo",
    "select m.*, e.coselho_classe, e.nit, e.nome from MOV_MEDICO m left outer join medico e "
    "on e.codigo = m.cod_medico where m.cod_mov = :codigo order by m.dt_inicial, m.codigo",
    "select OBS, RESPONSAVEL, RESPONSAVEL_NIT from MOV where codigo = :codigo",
};

// Codes are typed as text; one that is no number is refused here in plain
// words rather than by the database's conversion error.
qint64 codeOf(const QString& typed, const QString& what) {
    // Surrounding spaces are dropped, so " 12 " gives 12. An empty field or "12a" fails the
    // conversion and throws with the field's name in the message.
    bool ok = false;
    const qint64 code = typed.trimmed().toLongLong(&ok);
    if (!ok) throw std::runtime_error(QStringLiteral("%1 deve ser um número: \"%2\"").arg(what, typed).toStdString());
    return code;
}

}  // namespace

PppPrintData::PppPrintData(fb::Transaction& transaction) : transaction_(transaction) {}

PppPrintData::~PppPrintData() = default;

void PppPrintData::selectPpp(const QString& codigo) {
    selectMaster(QStringLiteral("where (m.codigo = :cod)"),
                 {{QStringLiteral("cod"), codeOf(codigo, QStringLiteral("O código do PPP"))}});
}

void PppPrintData::selectSectorRange(const QString& setorInicial, const QString& setorFinal) {
    selectMaster(QStringLiteral("where (m.setor_atual between :set1 and :set2)"),
                 {{QStringLiteral("set1"), codeOf(setorInicial, QStringLiteral("O setor inicial"))},
                  {QStringLiteral("set2"), codeOf(setorFinal, QStringLiteral("O setor final"))}});
}

void PppPrintData::selectMaster(const QString& condition, const QVariantMap& parameters) {
    // The cache is emptied so a new selection never reuses rows read for the previous one, even
    // for a code that appears in both.
    for (auto& read : lastRead_) read = {};
    fb::Statement master(transaction_, kMaster + condition + QStringLiteral(" order by m.CODIGO"));
    for (auto it = parameters.begin(); it != parameters.end(); ++it) master.setParameter(it.key(), it.value());
    master_ = readRows(master);
    // The detail statements are prepared only when missing, so later selections reuse them with
    // new parameters.
    for (size_t i = 0; i < details_.size(); ++i)
        if (!details_[i]) details_[i] = std::make_unique<fb::Statement>(transaction_, QString::fromLatin1(kDetails[i]));
}

report::Rows PppPrintData::detail(Detail set, const report::RowView& masterRow) {
    const size_t i = size_t(set);
    const QVariant code = masterRow.value(QStringLiteral("CODIGO"));
    auto& [readFor, rows] = lastRead_[i];
    // Before the first selection the statements do not exist, so every set reads as empty.
    if (!details_[i]) return {};
    // For example, blocks 13 and 14 both ask ibqDesc for PPP 7. The first call reads the rows and
    // stores 7; the second finds readFor equal to 7 and returns the kept rows. A null code is
    // never taken as a match.
    if (readFor.isNull() || readFor != code) {
        details_[i]->setParameter(QStringLiteral("codigo"), code);
        rows = readRows(*details_[i]);
        readFor = code;
    }
    return rows;
}

void PppPrintData::writeEmissionDate(const QDate& emissao) {
    fb::Statement update(transaction_,
                         QStringLiteral("update MOV set DT_EMISSAO = :DT_EMISSAO where CODIGO = :CODIGO"));
    // The date is bound once and only the code changes from row to row.
    update.setParameter(QStringLiteral("DT_EMISSAO"), emissao);
    // One update runs per selected row on the caller's transaction; nothing is committed here.
    for (int i = 0; i < master_.count(); ++i) {
        update.setParameter(QStringLiteral("CODIGO"), master_.value(i, QStringLiteral("CODIGO")));
        update.execute();
    }
}
