#pragma once

#include "controls/lookup_window.h"

#include <functional>

namespace payroll {
class DbfTable;
}

// What the user reads for a field of the payroll's employee table; empty for
// the fields the program does not know (a payroll may carry more), which
// the lookup does not show.
QString payrollEmployeeCaption(const QString& field);

// "Consulta na Folha de Pagamento": the payroll's employees, searched by code
// or name, for the PPP editor to take one of them. The window only lists and
// searches; what taking the employee does belongs to whoever opened it.
class TfrmUtiConsVXFolha : public LookupWindow {
    Q_OBJECT
public:
    // Given the employee under the table's current record; answers whether
    // it was taken (the window then closes) or refused (it stays open).
    using TakeEmployee = std::function<bool(const payroll::DbfTable& funciona)>;

    // `funciona` is the open employee table, in the order to list it; it
    // must outlive the window.
    TfrmUtiConsVXFolha(TfrmDM& dm, payroll::DbfTable& funciona, TakeEmployee takeEmployee, QWidget* parent = nullptr);

protected:
    bool confirmCurrent() override;

private:
    payroll::DbfTable& funciona_;
    TakeEmployee takeEmployee_;
};
