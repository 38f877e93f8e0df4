#pragma once

#include "payroll/import/import_report.h"
#include "payroll/import/import_step.h"

#include <QElapsedTimer>
#include <chrono>
#include <deque>
#include <exception>
#include <memory>
#include <optional>

class Prompts;
class TfrmDM;

namespace payroll {

// The optional steps of one confirmation; the company step always runs.
struct ImportChoice {
    bool setor = false;
    bool funcao = false;
    bool funcionario = false;
    // The employee step deletes every PPP; when the company has any, the user
    // is asked first unless this says the deletion was agreed beforehand.
    bool apagarPpps = false;
    // "Incluir demitidos": the dismissed employees get PPPs too, closed at
    // their dismissal (a PPP is usually issued when the worker leaves).
    bool incluirDemitidos = false;
};

// The import of the payroll's company settings, sectors, functions and
// employees into the company database: the work of the import window, so
// that the window, the command line, the tests and the benchmark run the
// same rules.
//
// Made once per opening of the window. A run (one confirmation) goes through
// its steps a little at a time in advance(), so a window stays responsive;
// runToEnd() does it all at once. Each step is committed when it ends;
// cancel() and any error outside one record's handling roll the running step
// back, so the database is as it was before that step, and the steps after it
// do not run. Records that cannot be written are listed in the step's report.
class PayrollImport {
public:
    // The opening: reads the company row and the ini file. A company that is
    // not integrated with the payroll, or has no payroll folder, is told so
    // through `prompts`, and every step then has nothing to do. Runs may
    // follow one another as long as the import lives.
    PayrollImport(TfrmDM& dm, Prompts& prompts);
    ~PayrollImport();
    PayrollImport(const PayrollImport&) = delete;
    PayrollImport& operator=(const PayrollImport&) = delete;

    const ImportSettings& settings() const { return settings_; }

    // Starts a run of the company step and the chosen steps, in order. The
    // reports of an earlier run are dropped.
    void start(const ImportChoice& choice);
    bool isRunning() const { return running_; }

    // Works on the run for about `budget`, at least one record; false once
    // the run has ended.
    bool advance(std::chrono::nanoseconds budget);
    void runToEnd();
    // Stops the running step and rolls it back; the run ends.
    void cancel();

    // The step running now, and how far it is.
    struct Progress {
        ImportStepKind step = ImportStepKind::Empresa;
        int done = 0;
        int total = 0;
    };
    std::optional<Progress> progress() const;

    // The steps of the current or last run that have started, in order.
    const std::deque<StepReport>& reports() const { return reports_; }
    // What made a step of the last run fail; null when none did.
    std::exception_ptr error() const { return error_; }

private:
    void startNextStep();
    bool processOne();
    void endStep(StepOutcome outcome);
    void failStep(std::exception_ptr error);
    void rollbackStep();

    TfrmDM& dm_;
    Prompts& prompts_;
    ImportSettings settings_;
    ImportChoice choice_;
    std::deque<ImportStepKind> pending_;
    std::deque<StepReport> reports_;  // a deque: steps keep a reference to their report
    std::unique_ptr<ImportStep> step_;
    std::exception_ptr error_;
    bool running_ = false;
};

}  // namespace payroll
