#include "payroll/import/import_step.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "payroll/import/import_texts.h"
#include "payroll/import/last_synchronisation.h"
#include "payroll/import/new_ppp.h"
#include "payroll/payroll_error.h"

namespace payroll {

namespace {

// A reason as the results list it on a line of its own: "Demitido na folha
// sem data de demissão."
QString sentence(QString reason) {
    if (!reason.isEmpty()) reason[0] = reason[0].toUpper();
    return reason + u'.';
}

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
        requireFields(*table_, kFuncionaFields);
        noteCodePage(*table_);
        repeated_ = repeatedEmployeeCodes(*table_);
        if (!confirmPppDeletion()) return false;

        newPpp_.emplace(transaction(), context_.dm.ibqEmpresa());
        // The triggers of MOV delete every section row with its PPP.
        transaction().executeImmediate(QStringLiteral("delete from MOV"));
        return true;
    }

    void finish() override {
        // Every employee refused: the payroll or the database is wrong for
        // all of them alike, and the PPPs deleted would be lost for nothing.
        if (report().imported == 0 && report().failed > 0) {
            transaction().rollbackRetaining();
            report().outcome = StepOutcome::Failed;
            report().error = import_texts::kNenhumFuncionarioGravado;
            return;
        }
        // Every placement there is now came from the payroll.
        markSynchronised(transaction(), context_.dm.ibqEmpresa().value(QStringLiteral("CODIGO")));
        resynchroniseAndCommit(ImportedTable::Mov);
    }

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

    void importRecord() override {
        if (const std::optional<SkipReason> skip = employeeSkip(*table_, context_.incluirDemitidos)) {
            report().skip(*skip);
            return;
        }
        // The number is used up whether or not the employee is written.
        const int codigo = nextCode_++;
        const auto repeated = repeated_.find(table_->integer(QStringLiteral("CODIGO_FUN")));
        if (repeated != repeated_.end()) throw PayrollTableError(repeatedCodeText(repeated->first, repeated->second));
        const PayrollEmployee employee = readEmployee(*table_);
        // A dismissed worker's PPP closes at the dismissal: without its date
        // it would stay open as if he still worked.
        if (employee.demitido && !employee.date("DT_DEMISSAO").isValid())
            throw PayrollTableError(sentence(import_texts::kDemitidoSemData));
        if (employee.demitido && employee.date("DT_DEMISSAO") < employee.date("DT_ADM"))
            throw PayrollTableError(sentence(import_texts::kDemissaoAntesDaAdmissao.arg(
                employee.date("DT_DEMISSAO").toString(QStringLiteral("dd/MM/yyyy")),
                employee.date("DT_ADM").toString(QStringLiteral("dd/MM/yyyy")))));
        newPpp_->write(employee, codigo, &report(), recordLabel("CODIGO_FUN", "NOME_FUN"));
        ++report().imported;
    }

    QString describeRecord() const override {
        return import_texts::kNaoFoiPossivelGravar + table_->text(QStringLiteral("CODIGO_FUN")) +
               QStringLiteral("\rNome:") + table_->text(QStringLiteral("NOME_FUN")) + QStringLiteral("\rSetor:") +
               table_->text(QStringLiteral("SECAO_FUN")) + QStringLiteral("\rFunção:") +
               table_->text(QStringLiteral("FUNCAO_FUN"));
    }

    int nextCode_ = 1;
    std::optional<NewPpp> newPpp_;
    std::map<int, QStringList> repeated_;  // codes more than one record has: none of them is written
};

}  // namespace

std::unique_ptr<ImportStep> makeEmployeeStep(StepContext context) { return std::make_unique<EmployeeStep>(context); }

}  // namespace payroll
