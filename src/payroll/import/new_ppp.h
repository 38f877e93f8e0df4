#pragma once

#include "payroll/import/payroll_rows.h"
#include "payroll/import/text_columns.h"

#include <QString>
#include <QVariantMap>
#include <memory>

namespace fb {
class Statement;
class Transaction;
}

namespace payroll {

struct StepReport;

// A new PPP for one payroll employee, as the import writes it: the MOV row
// by the employee mapping, then the first rows of its six sections (the
// function period from the admission, the function's default exposures or
// one empty exposure row, and one row in each other section). A dismissed
// worker's PPP is born closed: its placement and exposures end at the
// dismissal. All of it is one statement for the server: over a network an
// employee costs a single round trip, and it is written whole or not at all.
class NewPpp {
public:
    // Prepared once in `transaction`; `empresa` is the company row, whose
    // code and coordinator every PPP takes.
    NewPpp(fb::Transaction& transaction, const QVariantMap& empresa);
    ~NewPpp();
    NewPpp(const NewPpp&) = delete;
    NewPpp& operator=(const NewPpp&) = delete;

    // The MOV row's text columns, fitted as they will be written.
    const TextColumns& columns() const { return columns_; }

    // Writes `employee`'s PPP under `codigo`. Texts that had to be fitted
    // are listed in `report` under `record`. Throws what refused it (a
    // PayrollTableError for a worker without a name or an admission, see
    // missingForNewPpp): nothing of the PPP is then left behind.
    void write(const PayrollEmployee& employee, int codigo, StepReport* report, const QString& record);

    // A code for a PPP written beside the editor's, reserved from GEN_MOV_ID
    // before the PPP is written, as the editor reserves its own.
    int reserveCode();

private:
    fb::Transaction& transaction_;
    TextColumns columns_;
    std::unique_ptr<fb::Statement> block_;
    std::unique_ptr<fb::Statement> reserve_;
};

// The PSQL that gives a PPP its function's default exposures from a date,
// in the defaults' order, each a copy of the function's row: the same for a
// new PPP and for a PPP that moves to another function. The arguments are
// the names of the block's variables holding the PPP, the date, the
// function and, when they end, the end date.
QString defaultExposuresInsert(const char* mov, const char* date, const char* funcao, const char* end = nullptr);

}  // namespace payroll
