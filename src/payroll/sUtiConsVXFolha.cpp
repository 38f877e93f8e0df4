/*
 * Supplies the payroll employee lookup window. A caption table names the fields of the payroll's
 * employee table. A LookupWindow subclass lists that table through PayrollLookupRows and hands the
 * confirmed record to a callback. The rows wrap the same DbfTable the window keeps, so the
 * callback reads the table's current record, which is the row the user selected.
 */
#include "payroll/sUtiConsVXFolha.h"

#include "payroll/payroll_lookup_rows.h"

#include <QHash>

QString payrollEmployeeCaption(const QString& field) {
    static const QHash<QString, QString> captions{
        {QStringLiteral("CODIGO_FUN"), QStringLiteral("Código")},
        {QStringLiteral("NOME_FUN"), QStringLiteral("Nome")},
        {QStringLiteral("END_FUN"), QStringLiteral("Endereço")},
        {QStringLiteral("BAIRRO_FUN"), QStringLiteral("Bairro")},
        {QStringLiteral("CIDADE_FUN"), QStringLiteral("Cidade")},
        {QStringLiteral("CEP_FUN"), QStringLiteral("CEP")},
        {QStringLiteral("ESTADO_FUN"), QStringLiteral("UF")},
        {QStringLiteral("CART_FUN"), QStringLiteral("Carteira")},
        {QStringLiteral("SERIE_FUN"), QStringLiteral("Série")},
        {QStringLiteral("UF_CART_FU"), QStringLiteral("UF da Carteira")},
        {QStringLiteral("NO_PIS_FUN"), QStringLiteral("PIS/NIT")},
        {QStringLiteral("DT_ADM_FUN"), QStringLiteral("Admissão")},
        {QStringLiteral("DT_DEM_FUN"), QStringLiteral("Demissão")},
        {QStringLiteral("DT_NAS_FUN"), QStringLiteral("Nascimento")},
        {QStringLiteral("SEXO_FUN"), QStringLiteral("Sexo")},
        {QStringLiteral("SECAO_FUN"), QStringLiteral("Setor")},
        {QStringLiteral("FUNCAO_FUN"), QStringLiteral("Função")},
        {QStringLiteral("SITUAC_FUN"), QStringLiteral("Situação")},
    };
    // The key is trimmed and upper-cased, so "nome_fun " finds "Nome". A field missing from the
    // table gives an empty caption.
    return captions.value(field.trimmed().toUpper());
}

TfrmUtiConsVXFolha::TfrmUtiConsVXFolha(TfrmDM& dm, payroll::DbfTable& funciona, TakeEmployee takeEmployee,
                                       QWidget* parent)
    : LookupWindow(dm, std::make_unique<PayrollLookupRows>(funciona), QStringLiteral("Consulta na Folha de Pagamento"),
                   {QStringLiteral("CODIGO_FUN"), QStringLiteral("NOME_FUN")}, payrollEmployeeCaption, parent),
      funciona_(funciona),
      takeEmployee_(std::move(takeEmployee)) {
    setObjectName(QStringLiteral("frmUtiConsVXFolha"));
}

// The callback's answer is the result: true when the employee was taken, false to keep the window
// open.
bool TfrmUtiConsVXFolha::confirmCurrent() { return takeEmployee_(funciona_); }
