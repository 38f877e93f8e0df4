#include "ppp/payroll_employee_fill.h"

#include "data/dataset/dataset.h"
#include "data/esocial_data.h"
#include "data/fb/statement.h"
#include "data/prompts.h"
#include "payroll/dbf_table.h"
#include "payroll/import/worker_identity.h"
#include "ppp/ppp_editor_data.h"

#include <utility>
#include <vector>

namespace {

// The PPP's columns and the payroll fields they take, as they are.
const std::pair<const char*, const char*> kTextColumns[] = {
    {"COD_FUNC_FO", "CODIGO_FUN"}, {"NOME", "NOME_FUN"},        {"ENDERECO", "END_FUN"},
    {"BAIRRO", "BAIRRO_FUN"},      {"CIDADE", "CIDADE_FUN"},    {"CEP", "CEP_FUN"},
    {"ESTADO", "ESTADO_FUN"},      {"NUM_CARTEIRA", "CART_FUN"}, {"SER_CARTEIRA", "SERIE_FUN"},
    {"EST_CARTEIRA", "UF_CART_FU"}, {"NTI", "NO_PIS_FUN"},
};
const std::pair<const char*, const char*> kDateColumns[] = {
    {"DT_ADM", "DT_ADM_FUN"}, {"DT_DEMISSAO", "DT_DEM_FUN"}, {"DT_NASCIMENTO", "DT_NAS_FUN"}};

// The exposure columns a function's defaults give a PPP: those every copy
// takes, and here the 15.9 flags as well.
const QStringList& fillExposureColumns() {
    static const QStringList columns = esocial::defaultExposureColumns() +
                                       QStringList{"C15_9_A", "C15_9_B", "C15_9_C", "C15_9_D", "C15_9_E"};
    return columns;
}

// A blank date leaves the PPP's date empty.
QVariant dateValue(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

bool hasCode(const Dataset& registry, int code) {
    for (int row = 0; row < registry.recordCount(); ++row)
        if (!registry.valueAt(row, QStringLiteral("CODIGO")).isNull() &&
            registry.valueAt(row, QStringLiteral("CODIGO")).toInt() == code)
            return true;
    return false;
}

// A row that cannot be written must not stay pending behind the error.
void postOrDiscard(Dataset& section) {
    try {
        section.post();
    } catch (...) {
        if (section.isEditing()) section.cancel();
        throw;
    }
}

}  // namespace

PayrollEmployeeFill::Result PayrollEmployeeFill::fill(const payroll::DbfTable& funciona) {
    // Everything is read before anything is written: a payroll value that
    // does not read stops the fill with the PPP as it was.
    std::vector<std::pair<QString, QVariant>> values;
    for (const auto& [column, field] : kTextColumns)
        values.emplace_back(QString::fromLatin1(column), funciona.text(QString::fromLatin1(field)));
    for (const auto& [column, field] : kDateColumns)
        values.emplace_back(QString::fromLatin1(column), dateValue(funciona.date(QString::fromLatin1(field))));
    const QString sexo = funciona.integer(QStringLiteral("SEXO_FUN")) == 1 ? QStringLiteral("M") : QStringLiteral("F");
    const int setor = funciona.integer(QStringLiteral("SECAO_FUN"));
    const int funcao = funciona.integer(QStringLiteral("FUNCAO_FUN"));
    const QVariant admissao = dateValue(funciona.date(QStringLiteral("DT_ADM_FUN")));
    const payroll::WorkerIdentity id = payroll::workerIdentity(funciona);

    if (!hasCode(editor_.ibqSetor, setor)) {
        editor_.prompts().message(MessageKind::Information,
                                  QStringLiteral("O setor desse funcionário não está cadastrado"));
        return Result::UnknownSector;
    }
    if (!hasCode(editor_.ibqFuncao, funcao)) {
        editor_.prompts().message(MessageKind::Information,
                                  QStringLiteral("A função desse funcionário não está cadastrada"));
        return Result::UnknownFunction;
    }

    Dataset& mov = editor_.ibdMov;
    for (const auto& [column, value] : values) mov.setValue(column, value);
    mov.setValue(QStringLiteral("SEXO"), sexo);
    mov.setValue(QStringLiteral("SETOR_ATUAL"), setor);
    // A CPF the payroll lacks, or has wrong, leaves the one typed in the PPP.
    if (!id.cpf.isNull()) mov.setValue(QStringLiteral("CPF"), id.cpf);
    if (!id.matricula.isNull()) mov.setValue(QStringLiteral("MATRICULA"), id.matricula);
    if (!id.cpfRecusado.isEmpty())
        editor_.prompts().message(MessageKind::Warning, payroll::cpfRecusadoText(id.cpfRecusado));

    if (editor_.ibdMovDesc.isEmpty()) addFirstPeriod(setor, funcao);
    if (editor_.holdsNothing(Section::Exposicao)) copyDefaultExposures(admissao);
    editor_.ibqAtividade.refresh();
    return Result::Filled;
}

void PayrollEmployeeFill::addFirstPeriod(int setor, int funcao) {
    // The section's own new-row rule gives the start date: the admission
    // date just filled in, or today.
    Dataset& desc = editor_.ibdMovDesc;
    desc.append();
    desc.setValue(QStringLiteral("COD_FUNCAO"), funcao);
    desc.setValue(QStringLiteral("COD_SETOR"), setor);
    postOrDiscard(desc);
}

void PayrollEmployeeFill::copyDefaultExposures(const QVariant& admissao) {
    // The function of the PPP's current period: the one just added, or the
    // one the PPP already had.
    const QVariant funcao = editor_.ibdMovDesc.value(QStringLiteral("COD_FUNCAO"));
    std::vector<std::vector<QVariant>> exposures;
    {
        fb::Statement read(editor_.transaction(),
                           QStringLiteral("select * from funcao_exposicao where cod_funcao = :cod"));
        read.setParameter(QStringLiteral("cod"), funcao);
        read.execute();
        while (read.fetch()) {
            std::vector<QVariant> row;
            for (const QString& column : fillExposureColumns()) row.push_back(read.value(column));
            exposures.push_back(std::move(row));
        }
    }
    Dataset& exposicao = editor_.ibdMovExposicao;
    for (const std::vector<QVariant>& row : exposures) {
        if (!editor_.PrimeiroRegistroEmBranco(exposicao)) exposicao.append();
        exposicao.setValue(QStringLiteral("DT_INICIAL"), admissao);
        for (size_t i = 0; i < row.size(); ++i) exposicao.setValue(fillExposureColumns().at(qsizetype(i)), row[i]);
        postOrDiscard(exposicao);
    }
}
