#pragma once

#include <QString>
#include <QVariant>

namespace payroll {

class DbfTable;

// What a payroll employee gives a PPP for the eSocial events: the CPF, from
// the field CPF_FUN when the employee table has one, and the registration
// ("matrícula"), the payroll code without its leading zeros. The payroll
// import and the payroll lookup's fill both take them from here.
struct WorkerIdentity {
    QVariant cpf;        // eleven digits; null when missing or refused
    QVariant matricula;  // null when the employee has no code
    // The CPF as the payroll has it, when its check digits fail: the PPP's
    // CPF is then left empty and the user told so (cpfRecusadoText).
    QString cpfRecusado;
};

// Of the current record of FUNCIONA.DBF. The CPF keeps its digits only (a
// number field that lost its leading zeros gets them back).
WorkerIdentity workerIdentity(const DbfTable& funciona);

// The warning for a refused CPF: "O CPF "123.456.789-00" da folha não confere
// (dígitos verificadores); o CPF do PPP ficou em branco."
QString cpfRecusadoText(const QString& cpf);

}  // namespace payroll
