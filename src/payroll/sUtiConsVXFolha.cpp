#include "payroll/sUtiConsVXFolha.h"

#include "payroll/payroll_lookup_rows.h"

TfrmUtiConsVXFolha::TfrmUtiConsVXFolha(TfrmDM& dm, payroll::DbfTable& funciona, TakeEmployee takeEmployee,
                                       QWidget* parent)
    : LookupWindow(dm, std::make_unique<PayrollLookupRows>(funciona), QStringLiteral("Consulta na Folha de Pagamento"),
                   {QStringLiteral("CODIGO_FUN"), QStringLiteral("NOME_FUN")}, parent),
      funciona_(funciona),
      takeEmployee_(std::move(takeEmployee)) {
    setObjectName(QStringLiteral("frmUtiConsVXFolha"));
}

bool TfrmUtiConsVXFolha::confirmCurrent() { return takeEmployee_(funciona_); }
