#include "payroll/import/import_step.h"

#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/sDM.h"
#include "payroll/import/import_texts.h"

namespace payroll {

namespace {

// The payroll's company settings: whether its functions are kept in the
// shared folder FIRMA0. Only the first record of DADOS counts.
class CompanyStep final : public ImportStep {
public:
    using ImportStep::ImportStep;

    bool begin() override {
        if (context_.settings.payrollPath.isEmpty()) return reportNoPayrollPath();
        dados_.emplace(context_.settings.payrollPath, QStringLiteral("DADOS"));
        return true;
    }

    bool processNext() override {
        if (done_) return false;
        done_ = true;
        const std::optional<bool> shares = payrollSharesFunctions(*dados_);
        if (!shares) {
            report().skip(SkipReason::SemCodigo);
            return true;
        }
        // The function step reads FIRMA0 because the payroll says so, not
        // because the company row could be stored: a lock conflict on that
        // row must not send it to the company's own folder.
        context_.settings.sharedFunctions = *shares;
        if (!*shares) {
            ++report().imported;
            return true;
        }
        const QVariantMap empresa = context_.dm.ibqEmpresa();
        try {
            fb::Statement update(transaction(), QStringLiteral("update EMPRESA set FIRMA0 = :FIRMA0 where CODIGO = :CODIGO"));
            update.setParameter(QStringLiteral("FIRMA0"), QStringLiteral("Sim"));
            update.setParameter(QStringLiteral("CODIGO"), empresa.value(QStringLiteral("CODIGO")));
            update.execute();
            ++report().imported;
        } catch (const fb::DbError& e) {
            if (stopsTheStep(e)) throw;
            transaction().rollbackRetaining();
            ++report().failed;
            addFailure(import_texts::kNaoFoiPossivelGravar + dados_->text(QStringLiteral("CODIGO")).trimmed() +
                           QStringLiteral("\rNome:") + empresa.value(QStringLiteral("NOME")).toString(),
                       errorText(e, QStringLiteral("post")));
        }
        return true;
    }

    void finish() override { transaction().commitRetaining(); }

    int total() const override { return 1; }
    int done() const override { return done_ ? 1 : 0; }

private:
    std::optional<DbfTable> dados_;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<ImportStep> makeCompanyStep(StepContext context) { return std::make_unique<CompanyStep>(context); }

}  // namespace payroll
