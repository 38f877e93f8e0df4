#include "payroll/import/import_step.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "payroll/import/import_texts.h"
#include "payroll/import/text_columns.h"
#include "payroll/import/worker_identity.h"
#include "data/esocial_data.h"

#include <QHash>
#include <vector>

namespace payroll {

namespace {

// One default exposure of a function, as each new PPP of the function gets
// it: the values of esocial::defaultExposureColumns(), in that order.
using DefaultExposure = std::vector<QVariant>;

// The PPP's six sections, each given its first rows in this order.
const char* const kDescInsert =
    "insert into MOV_DESC (COD_MOV, COD_SETOR, COD_FUNCAO, DT_INICIAL) "
    "values (:COD_MOV, :COD_SETOR, :COD_FUNCAO, :DT_INICIAL)";
const char* const kCatInsert = "insert into MOV_CAT (COD_MOV) values (:COD_MOV)";
QString exposicaoInsert() {
    const QStringList columns = QStringList{"COD_MOV", "DT_INICIAL"} + esocial::defaultExposureColumns();
    QStringList parameters;
    for (const QString& c : columns) parameters << u':' + c;
    return QStringLiteral("insert into MOV_EXPOSICAO (%1) values (%2)")
        .arg(columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", ")));
}
const char* const kExameInsert =
    "insert into MOV_EXAME (COD_MOV, NORMAL, ALTERADO, ESTAVEL, AGRAVAMENTO, OCUPACIONAL, N_OCUPACIONAL) "
    "values (:COD_MOV, 'F', 'F', 'F', 'F', 'F', 'F')";
const char* const kResponsavelInsert = "insert into MOV_RESPONSAVEL (COD_MOV) values (:COD_MOV)";
const char* const kMedicoInsert = "insert into MOV_MEDICO (COD_MOV) values (:COD_MOV)";

const char* const kMovInsert =
    "insert into MOV (CODIGO, STATUS, COD_EMPRESA, COD_FUNC_FO, NOME, ENDERECO, BAIRRO, CIDADE, CEP, ESTADO, "
    "NUM_CARTEIRA, SER_CARTEIRA, EST_CARTEIRA, NTI, DT_ADM, DT_DEMISSAO, DT_NASCIMENTO, SEXO, SETOR_ATUAL, "
    "RESPONSAVEL_NIT, RESPONSAVEL, CPF, MATRICULA) values (:CODIGO, 'L', :COD_EMPRESA, :COD_FUNC_FO, :NOME, "
    ":ENDERECO, :BAIRRO, :CIDADE, :CEP, :ESTADO, :NUM_CARTEIRA, :SER_CARTEIRA, :EST_CARTEIRA, :NTI, :DT_ADM, "
    ":DT_DEMISSAO, :DT_NASCIMENTO, :SEXO, :SETOR_ATUAL, :RESPONSAVEL_NIT, :RESPONSAVEL, :CPF, :MATRICULA)";

// MOV text columns and the payroll fields they copy.
struct TextField {
    const char* column;
    const char* field;
};
constexpr TextField kMovTexts[] = {
    {"NOME", "NOME_FUN"},         {"ENDERECO", "END_FUN"},       {"BAIRRO", "BAIRRO_FUN"},
    {"CIDADE", "CIDADE_FUN"},     {"CEP", "CEP_FUN"},            {"ESTADO", "ESTADO_FUN"},
    {"NUM_CARTEIRA", "CART_FUN"}, {"SER_CARTEIRA", "SERIE_FUN"}, {"EST_CARTEIRA", "UF_CART_FU"},
    {"NTI", "NO_PIS_FUN"},
};

QVariant orNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

// FUNCIONA.DBF, in code order, into one open PPP per active employee, each
// with the first rows of its six sections. The PPPs are numbered from 1.
class EmployeeStep final : public TableStep {
public:
    using TableStep::TableStep;

    bool begin() override {
        if (context_.settings.payrollPath.isEmpty()) return reportNoPayrollPath();
        // The payroll table first: when it cannot be read, the PPPs stay.
        table_.emplace(context_.settings.payrollPath, QStringLiteral("FUNCIONA.DBF"));
        table_->openIndexes({QStringLiteral("FOCODFUN"), QStringLiteral("FONOMFUN"), QStringLiteral("FODATFUN")});
        requireFields({"CODIGO_FUN", "NOME_FUN", "END_FUN", "BAIRRO_FUN", "CIDADE_FUN", "CEP_FUN", "ESTADO_FUN",
                       "CART_FUN", "SERIE_FUN", "UF_CART_FU", "NO_PIS_FUN", "DT_ADM_FUN", "DT_DEM_FUN", "DT_NAS_FUN",
                       "SEXO_FUN", "SECAO_FUN", "FUNCAO_FUN", "SITUAC_FUN"});
        if (!confirmPppDeletion()) return false;

        const QVariantMap empresa = context_.dm.ibqEmpresa();
        codEmpresa_ = empresa.value(QStringLiteral("CODIGO"));
        responsavelNit_ = empresa.value(QStringLiteral("NIT_COORDENADOR"));
        responsavel_ = empresa.value(QStringLiteral("TRABALHO_COORDENADOR"));
        columns_.emplace(transaction(), QStringLiteral("MOV"));

        // The triggers of MOV delete every section row with its PPP.
        transaction().executeImmediate(QStringLiteral("delete from MOV"));
        prepareStatements();
        return true;
    }

    void finish() override { commitAndResynchronise(ImportedTable::Mov); }

private:
    bool confirmPppDeletion() {
        fb::Statement count(transaction(), QStringLiteral("select count(*) from MOV"));
        count.execute();
        const int ppps = count.fetch() ? count.value(0).toInt() : 0;
        count.closeCursor();
        if (ppps == 0 || context_.pppDeletionAgreed) return true;
        if (context_.prompts.question(import_texts::kApagarPpps.arg(ppps), {}, DefaultAnswer::No)) return true;
        report().outcome = StepOutcome::Declined;
        report().error = QStringLiteral("Os %1 PPPs cadastrados foram mantidos.").arg(ppps);
        return false;
    }

    void prepareStatements() {
        fb::Transaction& t = transaction();
        mov_.emplace(t, QLatin1String(kMovInsert));
        desc_.emplace(t, QLatin1String(kDescInsert));
        cat_.emplace(t, QLatin1String(kCatInsert));
        exposicao_.emplace(t, exposicaoInsert());
        exame_.emplace(t, QLatin1String(kExameInsert));
        responsavelRow_.emplace(t, QLatin1String(kResponsavelInsert));
        medico_.emplace(t, QLatin1String(kMedicoInsert));
        exposures_.emplace(t, QStringLiteral("select * from FUNCAO_EXPOSICAO where COD_FUNCAO = :codigo order by CODIGO"));
    }

    // Read once per function: the defaults do not change while the step runs.
    const std::vector<DefaultExposure>& defaultExposures(int funcao) {
        auto found = exposuresByFunction_.constFind(funcao);
        if (found != exposuresByFunction_.cend()) return *found;
        std::vector<DefaultExposure> list;
        exposures_->setParameter(QStringLiteral("codigo"), funcao);
        exposures_->execute();
        while (exposures_->fetch()) {
            DefaultExposure values;
            for (const QString& column : esocial::defaultExposureColumns()) values.push_back(exposures_->value(column));
            list.push_back(std::move(values));
        }
        return *exposuresByFunction_.insert(funcao, std::move(list));
    }

    void importRecord() override {
        if (table_->text(QStringLiteral("SITUAC_FUN")).trimmed() == QLatin1String("D") ||
            table_->isBlank(QStringLiteral("CODIGO_FUN"))) {
            ++report().skipped;
            return;
        }
        // The number is used up whether or not the employee is written.
        const int codigo = nextCode_++;
        writeMov(codigo);
        writeSections(codigo);
        ++report().imported;
    }

    void writeMov(int codigo) {
        const QString record = recordLabel("CODIGO_FUN", "NOME_FUN");
        fb::Statement& mov = *mov_;
        mov.setParameter(QStringLiteral("CODIGO"), codigo);
        mov.setParameter(QStringLiteral("COD_EMPRESA"), codEmpresa_);
        mov.setParameter(QStringLiteral("COD_FUNC_FO"),
                         columns_->fit(QStringLiteral("COD_FUNC_FO"),
                                       QString::number(table_->integer(QStringLiteral("CODIGO_FUN")))
                                           .rightJustified(5, QLatin1Char('0')),
                                       report(), record));
        for (const TextField& f : kMovTexts)
            mov.setParameter(QLatin1String(f.column), columns_->fit(QLatin1String(f.column),
                                                                    table_->text(QLatin1String(f.field)), report(),
                                                                    record));
        mov.setParameter(QStringLiteral("DT_ADM"), orNull(table_->date(QStringLiteral("DT_ADM_FUN"))));
        mov.setParameter(QStringLiteral("DT_DEMISSAO"), orNull(table_->date(QStringLiteral("DT_DEM_FUN"))));
        mov.setParameter(QStringLiteral("DT_NASCIMENTO"), orNull(table_->date(QStringLiteral("DT_NAS_FUN"))));
        mov.setParameter(QStringLiteral("SEXO"),
                         table_->integer(QStringLiteral("SEXO_FUN")) == 1 ? QStringLiteral("M") : QStringLiteral("F"));
        mov.setParameter(QStringLiteral("SETOR_ATUAL"), table_->integer(QStringLiteral("SECAO_FUN")));
        mov.setParameter(QStringLiteral("RESPONSAVEL_NIT"), responsavelNit_);
        mov.setParameter(QStringLiteral("RESPONSAVEL"), responsavel_);
        const WorkerIdentity id = workerIdentity(*table_);
        if (!id.cpfRecusado.isEmpty())
            report().entries.push_back({ImportEntry::Kind::Warning, record + u'\r' + cpfRecusadoText(id.cpfRecusado)});
        mov.setParameter(QStringLiteral("CPF"), id.cpf);
        mov.setParameter(QStringLiteral("MATRICULA"), id.matricula);
        mov.execute();
    }

    void writeSections(int codigo) {
        const QVariant admissao = orNull(table_->date(QStringLiteral("DT_ADM_FUN")));
        const int funcao = table_->integer(QStringLiteral("FUNCAO_FUN"));

        desc_->setParameter(QStringLiteral("COD_MOV"), codigo);
        desc_->setParameter(QStringLiteral("COD_SETOR"), table_->integer(QStringLiteral("SECAO_FUN")));
        desc_->setParameter(QStringLiteral("COD_FUNCAO"), funcao);
        desc_->setParameter(QStringLiteral("DT_INICIAL"), admissao);
        desc_->execute();

        insertEmptyRow(*cat_, codigo);

        const std::vector<DefaultExposure>& defaults = defaultExposures(funcao);
        if (defaults.empty()) {
            exposicao_->clearParameters();
            exposicao_->setParameter(QStringLiteral("COD_MOV"), codigo);
            exposicao_->execute();
        }
        const QStringList& columns = esocial::defaultExposureColumns();
        for (const DefaultExposure& e : defaults) {
            fb::Statement& s = *exposicao_;
            s.setParameter(QStringLiteral("COD_MOV"), codigo);
            s.setParameter(QStringLiteral("DT_INICIAL"), admissao);
            for (qsizetype i = 0; i < columns.size(); ++i) s.setParameter(columns[i], e[size_t(i)]);
            s.execute();
        }

        insertEmptyRow(*exame_, codigo);
        insertEmptyRow(*responsavelRow_, codigo);
        insertEmptyRow(*medico_, codigo);
    }

    static void insertEmptyRow(fb::Statement& insert, int codigo) {
        insert.setParameter(QStringLiteral("COD_MOV"), codigo);
        insert.execute();
    }

    QString describeRecord() const override {
        return import_texts::kNaoFoiPossivelGravar + table_->text(QStringLiteral("CODIGO_FUN")) +
               QStringLiteral("\rNome:") + table_->text(QStringLiteral("NOME_FUN")) + QStringLiteral("\rSetor:") +
               table_->text(QStringLiteral("SECAO_FUN")) + QStringLiteral("\rFunção:") +
               table_->text(QStringLiteral("FUNCAO_FUN"));
    }

    int nextCode_ = 1;
    QVariant codEmpresa_, responsavelNit_, responsavel_;
    std::optional<TextColumns> columns_;
    std::optional<fb::Statement> mov_, desc_, cat_, exposicao_, exame_, responsavelRow_, medico_, exposures_;
    QHash<int, std::vector<DefaultExposure>> exposuresByFunction_;
};

}  // namespace

std::unique_ptr<ImportStep> makeEmployeeStep(StepContext context) { return std::make_unique<EmployeeStep>(context); }

}  // namespace payroll
