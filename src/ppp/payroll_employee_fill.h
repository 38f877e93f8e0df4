#pragma once

#include <QVariant>

class PppEditorData;

namespace payroll {
class DbfTable;
}

// What taking a payroll employee does to the PPP being edited: the
// employee's sector and function must be registered; then the PPP's own
// columns take the employee's data (the CPF and the registration for the
// eSocial events as payroll::workerIdentity gives them), a PPP without a
// function period gets its first one (the employee's sector and function,
// from the admission date), and a PPP without exposures gets the default
// exposures of its current function. Everything is written through the
// editor's datasets, inside the editor's transaction, so cancelling the PPP
// undoes it.
class PayrollEmployeeFill {
public:
    enum class Result { Filled, UnknownSector, UnknownFunction };

    explicit PayrollEmployeeFill(PppEditorData& editor) : editor_(editor) {}

    // The employee under `funciona`'s current record; the PPP must be in
    // include or alter. A refusal is told to the user and writes nothing.
    Result fill(const payroll::DbfTable& funciona);

private:
    void addFirstPeriod(int setor, int funcao);
    void copyDefaultExposures(const QVariant& admissao);

    PppEditorData& editor_;
};
