/*
 * Writes a new PPP for one payroll employee as a single execute block that is prepared once.
 * blockSql builds typed parameters named after their columns, adds the employee mapping's columns
 * from kEmployeeColumns, and places the MOV insert before the inserts for the PPP's sections.
 * NewPpp binds the company's parameters in its constructor, and write binds the employee's
 * parameters and runs the block. reserveCode takes codes from GEN_MOV_ID through a second
 * statement that is made on first use.
 */
#include "payroll/import/new_ppp.h"

#include "data/esocial_data.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "payroll/import/import_report.h"
#include "payroll/payroll_error.h"

#include <QStringList>

namespace payroll {

namespace {

// The block's parameters are named as the columns they go into, typed by them.
QString blockSql() {
    // COD_FUNCAO is typed by MOV_DESC rather than MOV, because it goes only into the placement
    // row.
    QStringList parameters = {QStringLiteral("CODIGO type of column MOV.CODIGO = :CODIGO"),
                              QStringLiteral("COD_EMPRESA type of column MOV.COD_EMPRESA = :COD_EMPRESA"),
                              QStringLiteral("COD_FUNC_FO type of column MOV.COD_FUNC_FO = :COD_FUNC_FO"),
                              QStringLiteral("SEXO type of column MOV.SEXO = :SEXO"),
                              QStringLiteral("SETOR_ATUAL type of column MOV.SETOR_ATUAL = :SETOR_ATUAL"),
                              QStringLiteral("RESPONSAVEL_NIT type of column MOV.RESPONSAVEL_NIT = :RESPONSAVEL_NIT"),
                              QStringLiteral("RESPONSAVEL type of column MOV.RESPONSAVEL = :RESPONSAVEL"),
                              QStringLiteral("RESPONSAVEL_CPF type of column MOV.RESPONSAVEL_CPF = :RESPONSAVEL_CPF"),
                              QStringLiteral("CPF type of column MOV.CPF = :CPF"),
                              QStringLiteral("MATRICULA type of column MOV.MATRICULA = :MATRICULA"),
                              QStringLiteral("COD_FUNCAO type of column MOV_DESC.COD_FUNCAO = :COD_FUNCAO")};
    // Matches the first ten parameters, without COD_FUNCAO, because these are the columns the MOV
    // insert names.
    QStringList columns = {QStringLiteral("CODIGO"),      QStringLiteral("COD_EMPRESA"),
                           QStringLiteral("COD_FUNC_FO"), QStringLiteral("SEXO"),
                           QStringLiteral("SETOR_ATUAL"), QStringLiteral("RESPONSAVEL_NIT"),
                           QStringLiteral("RESPONSAVEL"), QStringLiteral("RESPONSAVEL_CPF"), QStringLiteral("CPF"),
                           QStringLiteral("MATRICULA")};
    for (const EmployeeColumn& c : kEmployeeColumns) {
        const QString column = QLatin1String(c.column);
        // For a column X this adds "X type of column MOV.X = :X", so each employee column is both
        // a block parameter and a MOV column.
        parameters << QStringLiteral("%1 type of column MOV.%1 = :%1").arg(column);
        columns << column;
    }
    QStringList values;
    // The values are ":" plus each column in the same order, keeping the insert's column and value
    // lists aligned. In the block, row_count after the default-exposures insert is that insert's
    // row count, so a function with no defaults still gets one empty MOV_EXPOSICAO row.
    for (const QString& column : columns) values << u':' + column;

    // No output: a block that returns values is a cursor for the server,
    // which costs a fetch more per employee.
    return QStringLiteral("execute block (%1) as begin "
                          "insert into MOV (STATUS, %2) values ('L', %3); "
                          "insert into MOV_DESC (COD_MOV, COD_SETOR, COD_FUNCAO, DT_INICIAL, DT_FINAL) "
                          "values (:CODIGO, :SETOR_ATUAL, :COD_FUNCAO, :DT_ADM, :DT_DEMISSAO); "
                          "insert into MOV_CAT (COD_MOV) values (:CODIGO); "
                          "%4 "
                          "if (row_count = 0) then insert into MOV_EXPOSICAO (COD_MOV) values (:CODIGO); "
                          "insert into MOV_EXAME (COD_MOV, NORMAL, ALTERADO, ESTAVEL, AGRAVAMENTO, OCUPACIONAL, "
                          "N_OCUPACIONAL) values (:CODIGO, 'F', 'F', 'F', 'F', 'F', 'F'); "
                          "insert into MOV_RESPONSAVEL (COD_MOV) values (:CODIGO); "
                          "insert into MOV_MEDICO (COD_MOV) values (:CODIGO); "
                          "end")
        .arg(parameters.join(QStringLiteral(", ")), columns.join(QStringLiteral(", ")),
             values.join(QStringLiteral(", ")),
             defaultExposuresInsert("CODIGO", "DT_ADM", "COD_FUNCAO", "DT_DEMISSAO"));
}

}  // namespace

QString defaultExposuresInsert(const char* mov, const char* date, const char* funcao, const char* end) {
    // The same column list names both the MOV_EXPOSICAO targets and the FUNCAO_EXPOSICAO columns
    // copied, so the names must match in both tables.
    const QString columns = esocial::defaultExposureColumns().join(QStringLiteral(", "));
    // %4 appears twice and arg fills both places. For example, ("CODIGO", "DT_ADM", "COD_FUNCAO",
    // "DT_DEMISSAO") selects ":CODIGO, :DT_ADM, :DT_DEMISSAO, …" where COD_FUNCAO = :COD_FUNCAO;
    // without an end, DT_FINAL is null.
    return QStringLiteral("insert into MOV_EXPOSICAO (COD_MOV, DT_INICIAL, DT_FINAL, %4) "
                          "select :%1, :%2, %5, %4 from FUNCAO_EXPOSICAO where COD_FUNCAO = :%3 order by CODIGO;")
        .arg(QLatin1String(mov), QLatin1String(date), QLatin1String(funcao), columns,
             end ? u':' + QLatin1String(end) : QStringLiteral("null"));
}

NewPpp::NewPpp(fb::Transaction& transaction, const QVariantMap& empresa)
    : transaction_(transaction),
      columns_(transaction, QStringLiteral("MOV")),
      block_(std::make_unique<fb::Statement>(transaction, blockSql())) {
    // The company parameters are bound once here and stay bound for every write, which never sets
    // them again.
    block_->setParameter(QStringLiteral("COD_EMPRESA"), empresa.value(QStringLiteral("CODIGO")));
    block_->setParameter(QStringLiteral("RESPONSAVEL_NIT"), empresa.value(QStringLiteral("NIT_COORDENADOR")));
    block_->setParameter(QStringLiteral("RESPONSAVEL"), empresa.value(QStringLiteral("TRABALHO_COORDENADOR")));
    block_->setParameter(QStringLiteral("RESPONSAVEL_CPF"), empresa.value(QStringLiteral("CPF_REPRESENTANTE")));
}

NewPpp::~NewPpp() = default;

int NewPpp::reserveCode() {
    // The statement is prepared on the first call only and reused after that.
    if (!reserve_)
        reserve_ = std::make_unique<fb::Statement>(transaction_,
                                                   QStringLiteral("select gen_id(GEN_MOV_ID, 1) from rdb$database"));
    reserve_->execute();
    reserve_->fetch();
    const int code = reserve_->value(0).toInt();
    reserve_->closeCursor();
    return code;
}

void NewPpp::write(const PayrollEmployee& employee, int codigo, StepReport* report, const QString& record) {
    // Checked before any parameter is bound; the throw leaves the block unexecuted.
    if (const QString missing = missingForNewPpp(employee); !missing.isEmpty())
        throw PayrollTableError(QStringLiteral("O PPP não foi gravado: funcionário %1.").arg(missing));
    fb::Statement& block = *block_;
    block.setParameter(QStringLiteral("CODIGO"), codigo);
    // codFuncFo is given the width columns_ reports for COD_FUNC_FO.
    block.setParameter(QStringLiteral("COD_FUNC_FO"),
                       codFuncFo(employee.codigo, columns_.width(QStringLiteral("COD_FUNC_FO"))));
    // employee.values is indexed by the same position as kEmployeeColumns.
    for (size_t i = 0; i < kEmployeeColumns.size(); ++i) {
        const EmployeeColumn& c = kEmployeeColumns[i];
        const QString column = QLatin1String(c.column);
        const QVariant& value = employee.values[i];
        // Text columns go through columns_.fit, which can list the change in report under record;
        // other kinds are bound as they are.
        block.setParameter(column, c.kind == FieldKind::Text ? columns_.fit(column, value.toString(), report, record)
                                                             : value);
    }
    // The refused-CPF warning is added before execute, so it stays in the report even when the
    // block is then refused.
    if (report && !employee.identity.cpfRecusado.isEmpty())
        report->entries.push_back(
            {ImportEntry::Kind::Warning, record + u'\r' + cpfRecusadoText(employee.identity.cpfRecusado)});
    block.setParameter(QStringLiteral("CPF"), employee.identity.cpf);
    block.setParameter(QStringLiteral("MATRICULA"), employee.identity.matricula);
    block.setParameter(QStringLiteral("SEXO"), employee.sexo);
    block.setParameter(QStringLiteral("SETOR_ATUAL"), employee.secao);
    block.setParameter(QStringLiteral("COD_FUNCAO"), employee.funcao);
    // Every parameter is now bound: the four company ones from the constructor and the rest above
    // for this employee, replacing the previous employee's values.
    block.execute();
}

}  // namespace payroll
