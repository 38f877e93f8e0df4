#pragma once

#include <QString>
#include <map>
#include <vector>

namespace payroll {

// The steps of one confirmation, in the order they run.
enum class ImportStepKind { Empresa, Setor, Funcao, Funcionario };

// Why a payroll record is passed over.
enum class SkipReason { Demitido, SemCodigo, ApagadoNaFolha };

// "33 demitidos", "2 sem código", "1 apagado na folha".
QString skipReasonText(SkipReason reason, int count);

// How a step ended.
enum class StepOutcome {
    Running,
    Completed,    // went through the whole payroll table and was committed
    NothingToDo,  // no payroll folder is configured: the user was told, nothing was touched
    Declined,     // the user chose to keep the PPPs the employee step would delete
    Cancelled,    // stopped by the user and rolled back
    Failed,       // an error outside one record's handling; rolled back
};

// One line of the results: a record that could not be written, or a value
// that was written differently from the payroll's.
struct ImportEntry {
    enum class Kind { Failure, Warning };
    Kind kind;
    QString text;  // "\r" for each line break, as the program's messages are written
};

struct StepReport {
    ImportStepKind step = ImportStepKind::Empresa;
    StepOutcome outcome = StepOutcome::Running;
    int imported = 0;
    int skipped = 0;  // dismissed, without a code, or marked deleted in the payroll
    std::map<SkipReason, int> skippedBy;
    int failed = 0;
    std::vector<ImportEntry> entries;
    QString error;  // the reason, when the step failed, was declined or cancelled

    // A record passed over, with its reason.
    void skip(SkipReason reason);
};

// "1 importado", "2 importados": a count read as a sentence (UTF-8 words).
QString counted(int count, const char* singular, const char* plural);

// "Empresa", "Setores", "Funções", "Funcionários".
QString stepName(ImportStepKind step);

// "35 ignorados: 33 demitidos, 2 sem código"; "0 ignorados".
QString skippedText(const StepReport& report);

// One line per step: "Funcionários: 274 importados, 0 com erro, 35 ignorados:
// 33 demitidos, 2 sem código", or what became of a step that did not run to
// its end.
QString summaryText(const StepReport& report);

}  // namespace payroll
