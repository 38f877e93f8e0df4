#pragma once

#include "import_fixture.h"

#include "payroll/import/payroll_sync.h"

#include <QDate>
#include <memory>
#include <string>

// A company whose payroll was imported in month one (employees 1 ANA,
// 2 BRUNO, 3 CARLA, 4 DAVI and 5 EVA, sector 1, function 10 with two
// default exposures; function 11 has one), and month two's payroll: ANA's
// name and work card changed, BRUNO dismissed on 10/03/2026, CARLA moved to
// function 11, DAVI gone, EVA renamed, FABIO hired into the new sector 3 and
// new function 12, GIL dismissed on 27/02/2026 before he had a PPP; sector
// 2 and function 11 renamed.
struct MonthTwo {
    std::string carlaFunction = "11";
    std::string fabioSector = "3";
};

// The proposal of a kind for a payroll code; null when there is none.
payroll::Proposal* findProposal(payroll::PayrollSync& sync, payroll::ProposalKind kind, int code);
// What a proposal's line `label` shows after the change; "(ausente)" without one.
QString afterOf(const payroll::Proposal& p, const char* label);

class PayrollSyncTest : public PayrollImportTest {
public:
    static inline const QDate kMudanca{2026, 3, 1};

    void TearDown() override;

    void importMonthOne();
    void writeMonthTwo(const MonthTwo& month = {});

    // A new opening of the synchronisation, as the window makes it.
    payroll::PayrollSync& openSync();
    // The PPP of a payroll code; 0 when there is none.
    int pppOf(int payrollCode) const;

    std::unique_ptr<payroll::PayrollSync> sync;
};
