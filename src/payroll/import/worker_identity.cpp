/*
 * Builds a WorkerIdentity from the current FUNCIONA record. The registration comes from the
 * employee code. The CPF is cut down to its digits, zero-padded when it comes from a numeric
 * field, and kept only when its check digits pass.
 */
#include "payroll/import/worker_identity.h"

#include "controls/cpf_cnpj.h"
#include "data/esocial_data.h"
#include "payroll/dbf_table.h"

namespace payroll {

namespace {

const QString kCpfField = QStringLiteral("CPF_FUN");

// This is true only when the field exists and its DBF type is N or F. A missing field counts as
// text, so no zero-padding is applied.
bool isNumberField(const DbfTable& table, const QString& name) {
    for (const DbfField& f : table.fields())
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return f.type == 'N' || f.type == 'F';
    return false;
}

}  // namespace

WorkerIdentity workerIdentity(const DbfTable& funciona) {
    WorkerIdentity id;
    const QString matricula = esocial::matriculaFromPayrollCode(funciona.text(QStringLiteral("CODIGO_FUN")));
    if (!matricula.isEmpty()) id.matricula = matricula;

    if (!funciona.hasField(kCpfField)) return id;
    const QString typed = funciona.text(kCpfField).trimmed();
    QString digits;
    for (QChar c : typed)
        if (c.isDigit()) digits += c;
    if (digits.isEmpty()) return id;
    // A number keeps no leading zeros: 012.345.678-90 is stored 1234567890.
    if (isNumberField(funciona, kCpfField) && digits.size() < 11) digits = digits.rightJustified(11, u'0');
    // A CPF that fails the check is kept as typed, punctuation included, for cpfRecusadoText, and
    // id.cpf stays null.
    if (hasValidCheckDigits(digits, DocumentKind::Cpf))
        id.cpf = digits;
    else
        id.cpfRecusado = typed;
    return id;
}

QString cpfRecusadoText(const QString& cpf) {
    return QStringLiteral("O CPF \"%1\" da folha não confere (dígitos verificadores); o CPF do PPP ficou em branco.")
        .arg(cpf);
}

}  // namespace payroll
