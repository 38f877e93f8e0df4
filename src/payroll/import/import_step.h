#pragma once

#include "payroll/dbf_table.h"
#include "payroll/import/generator_sync.h"
#include "payroll/import/import_report.h"
#include "payroll/import/payroll_rows.h"

#include <QString>
#include <memory>
#include <optional>

class Prompts;
class TfrmDM;

namespace fb {
class Transaction;
}

namespace payroll {

// What the opening of the import read, and what the company step learns.
struct ImportSettings {
    QString payrollPath;         // FIRMA followed by CAMINHO_FO, as written; empty when the opening stopped
    QString dadosCompartilhado;  // only whether it is empty matters
    QString firma0;              // EMPRESA.FIRMA0 as it was when the run started
    bool sharedFunctions = false;  // the payroll's DADOS says ARQ_FUN "S"

    // The folder of FUNCAO.DBF: the shared folder FIRMA0 when the company
    // or the payroll says the functions are shared, else the payroll path.
    QString functionsFolder() const;
};

// The opening of the import and of the synchronisation: reads the company
// row and the ini file. A company that is not integrated with the payroll,
// or has no payroll folder, is told so through `prompts` and gets an empty
// payroll path.
ImportSettings readImportSettings(TfrmDM& dm, Prompts& prompts);

// Whether DADOS says the payroll keeps its functions in FIRMA0: its first
// record not marked deleted, when it has a code. Nullopt when it says
// nothing (no such record, or no code).
std::optional<bool> payrollSharesFunctions(DbfTable& dados);

// What a step works with. The report lives with the run, so the results
// stay when the step is gone.
struct StepContext {
    TfrmDM& dm;
    Prompts& prompts;
    ImportSettings& settings;
    StepReport& report;
    bool pppDeletionAgreed = false;  // the employee step deletes PPPs without asking
    bool incluirDemitidos = false;   // dismissed employees get PPPs closed at their dismissal
};

// One step of the import. The run calls begin() once, then processNext()
// until it returns false, then finish(); each call is short, so a window can
// let the user in between. Everything a step writes goes into the data
// module's shared transaction and is committed by finish(); whoever stops a
// step before that rolls the transaction back (retaining).
class ImportStep {
public:
    explicit ImportStep(StepContext context) : context_(context) {}
    virtual ~ImportStep() = default;
    ImportStep(const ImportStep&) = delete;
    ImportStep& operator=(const ImportStep&) = delete;

    // Opens the payroll table, asks what must be asked, deletes the old rows.
    // False when the step does not go on; its report then says why.
    virtual bool begin() = 0;
    // Handles the next payroll record; false when none was left.
    virtual bool processNext() = 0;
    // Commits the step and resynchronises its table's generator.
    virtual void finish() = 0;

    virtual int total() const = 0;  // payroll records to go through
    virtual int done() const = 0;

protected:
    fb::Transaction& transaction() const;
    StepReport& report() const { return context_.report; }

    // Adds "`description`\rERRO: `error`" as a failed record.
    void addFailure(const QString& description, const QString& error) const;
    void addWarning(const QString& text) const;
    // How a table whose header names no code page was read (codePageNotice),
    // listed first among the step's lines.
    void noteCodePage(const DbfTable& table) const;

    // Tells the user that no payroll folder is configured and reports the
    // step as having nothing to do; returns false for begin() to return.
    bool reportNoPayrollPath() const;
    // The end of a step that wrote a table: the table's generator follows
    // the codes written, in the same unit of work, then the commit; so the
    // step is written whole with its generator, or not at all.
    void resynchroniseAndCommit(ImportedTable table) const;

    StepContext context_;
};

// A step that goes through one payroll table record by record: records
// marked deleted are skipped, and a record that cannot be written is listed
// with its error and skipped, so one bad record never stops the others. An
// error that would refuse every record alike (the connection lost, the disk,
// the transaction gone) stops the step at once instead.
class TableStep : public ImportStep {
public:
    using ImportStep::ImportStep;

    bool processNext() final;
    int total() const final { return table_ ? table_->recordCount() : 0; }
    int done() const final { return done_; }

protected:
    // Writes the current record; throws what refused it.
    virtual void importRecord() = 0;
    // The record as the failure message names it ("...\rCódigo:5\rNome:X").
    virtual QString describeRecord() const = 0;
    // The record as a warning names it: "Código:57 - JOSÉ DA SILVA".
    QString recordLabel(const char* codeField, const char* nameField) const;

    std::optional<DbfTable> table_;

private:
    int done_ = 0;
};

// The text of an error as the results show it: the server's message, the
// payroll table layer's, or what the exception says; a key violation the
// program knows is followed by its explanation in Portuguese. `evento` is
// "post" for a row being written, anything else for a deletion. An error
// that stops a step (stopsTheStep) is said in Portuguese, the server's
// text after it.
QString errorText(const std::exception& error, const QString& evento);

// The connection lost, the database file unreadable or unwritable, the
// transaction gone: every record left would fail the same way.
bool stopsTheStep(const std::exception& error);

// The steps, made for one run.
std::unique_ptr<ImportStep> makeCompanyStep(StepContext context);
std::unique_ptr<ImportStep> makeSectorStep(StepContext context);
std::unique_ptr<ImportStep> makeFunctionStep(StepContext context);
std::unique_ptr<ImportStep> makeEmployeeStep(StepContext context);

}  // namespace payroll
