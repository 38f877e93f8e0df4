#include "payroll/import/payroll_import.h"

#include "data/fb/transaction.h"
#include "data/prompts.h"
#include "data/sDM.h"

namespace payroll {

PayrollImport::PayrollImport(TfrmDM& dm, Prompts& prompts)
    : dm_(dm), prompts_(prompts), settings_(readImportSettings(dm, prompts)) {}

PayrollImport::~PayrollImport() {
    if (running_) cancel();
}

void PayrollImport::start(const ImportChoice& choice) {
    if (running_) throw std::logic_error("an import is already running");
    choice_ = choice;
    pending_ = {ImportStepKind::Empresa};
    if (choice.setor) pending_.push_back(ImportStepKind::Setor);
    if (choice.funcao) pending_.push_back(ImportStepKind::Funcao);
    if (choice.funcionario) pending_.push_back(ImportStepKind::Funcionario);
    reports_.clear();
    error_ = nullptr;
    // A run after another in the same opening starts from what the company
    // row says now, not from what the earlier run's company step learnt.
    settings_.firma0 = dm_.ibqEmpresa().value(QStringLiteral("FIRMA0")).toString();
    settings_.sharedFunctions = false;
    running_ = true;
}

bool PayrollImport::advance(std::chrono::nanoseconds budget) {
    QElapsedTimer clock;
    clock.start();
    while (running_) {
        try {
            if (!step_) startNextStep();
            else if (!step_->processNext()) {
                step_->finish();
                // finish() may have undone the step and said why.
                const StepOutcome outcome = reports_.back().outcome;
                endStep(outcome == StepOutcome::Running ? StepOutcome::Completed : outcome);
                if (outcome != StepOutcome::Running) pending_.clear();
            }
        } catch (...) {
            failStep(std::current_exception());
        }
        if (std::chrono::nanoseconds(clock.nsecsElapsed()) >= budget) break;
    }
    return running_;
}

void PayrollImport::runToEnd() {
    while (advance(std::chrono::nanoseconds::max())) {
    }
}

void PayrollImport::cancel() {
    if (!running_) return;
    if (step_) {
        rollbackStep();
        endStep(StepOutcome::Cancelled);
    }
    pending_.clear();
    running_ = false;
}

std::optional<PayrollImport::Progress> PayrollImport::progress() const {
    if (!step_) return std::nullopt;
    return Progress{reports_.back().step, step_->done(), step_->total()};
}

void PayrollImport::startNextStep() {
    if (pending_.empty()) {
        running_ = false;
        return;
    }
    const ImportStepKind kind = pending_.front();
    pending_.pop_front();
    reports_.push_back(StepReport{});
    reports_.back().step = kind;
    const StepContext context{dm_, prompts_, settings_, reports_.back(), choice_.apagarPpps,
                              choice_.incluirDemitidos};
    switch (kind) {
    case ImportStepKind::Empresa: step_ = makeCompanyStep(context); break;
    case ImportStepKind::Setor: step_ = makeSectorStep(context); break;
    case ImportStepKind::Funcao: step_ = makeFunctionStep(context); break;
    case ImportStepKind::Funcionario: step_ = makeEmployeeStep(context); break;
    }
    if (!step_->begin()) {
        // The step has said why it does not go on; it wrote nothing.
        step_.reset();
    }
}

void PayrollImport::endStep(StepOutcome outcome) {
    reports_.back().outcome = outcome;
    step_.reset();
}

void PayrollImport::failStep(std::exception_ptr error) {
    try {
        rollbackStep();
    } catch (...) {
        // A transaction that cannot even be rolled back is lost with its
        // connection; the error that got us here is the one to report.
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // Outside one record's handling, the server refuses only the
        // deletion of the old rows.
        reports_.back().error = errorText(e, QStringLiteral("delete"));
    } catch (...) {
        reports_.back().error = QStringLiteral("Erro desconhecido");
    }
    endStep(StepOutcome::Failed);
    error_ = error;
    pending_.clear();
    running_ = false;
}

void PayrollImport::rollbackStep() {
    // Whatever the step wrote since the last commit goes; a step that fails
    // before writing anything leaves nothing to undo either way.
    dm_.IBTransaction1().rollbackRetaining();
}

}  // namespace payroll
