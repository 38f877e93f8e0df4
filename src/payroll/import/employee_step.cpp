#include "payroll/import/import_step.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "payroll/import/import_texts.h"
#include "payroll/import/new_ppp.h"

namespace payroll {

namespace {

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
        if (const std::optional<SkipReason> skip = employeeSkip(*table_)) {
            report().skip(*skip);
            return;
        }
        // The number is used up whether or not the employee is written.
        const int codigo = nextCode_++;
        newPpp_->write(readEmployee(*table_), codigo, &report(), recordLabel("CODIGO_FUN", "NOME_FUN"));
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
};

}  // namespace

std::unique_ptr<ImportStep> makeEmployeeStep(StepContext context) { return std::make_unique<EmployeeStep>(context); }

}  // namespace payroll
