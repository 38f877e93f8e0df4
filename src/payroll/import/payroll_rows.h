#pragma once

#include "payroll/dbf_table.h"
#include "payroll/import/import_report.h"
#include "payroll/import/worker_identity.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

// How the payroll's tables are read and what their records become in the
// company database. The import and the synchronisation both read through
// here, so a sector, a function or an employee is the same row whichever of
// the two writes it.
namespace payroll {

// What a step reads of a field: the payroll keeps codes as numbers and dates
// as dates; a text may be stored under any of the ordinary xBase types.
enum class FieldKind { Text, Number, Date };

struct RequiredField {
    const char* name;
    FieldKind kind;
};

// The fields each payroll table must have for its records to be read.
extern const std::vector<RequiredField> kDadosFields;
extern const std::vector<RequiredField> kSecaoFields;
extern const std::vector<RequiredField> kFuncaoFields;
extern const std::vector<RequiredField> kFuncionaFields;

// Refuses a payroll table that lacks one of `fields`, or keeps one under a
// type the reading does not take as that kind (a Visual FoxPro binary
// integer "I" where a number is read as digits, a memo where a text is
// expected, a date that is not the eight digits of a "D" field), naming the
// field and its type. Called before anything is deleted or compared: such
// a table would otherwise fail, or read garbage, for every record alike.
void requireFields(const DbfTable& table, const std::vector<RequiredField>& fields);

// A SECAO record as a SETOR row.
struct PayrollSector {
    int codigo = 0;
    QString nome;     // "Seção" when the payroll has none
    QString cpfCnpj;  // cont_SEC as stored
};
// The current record; nullopt when it has no code.
std::optional<PayrollSector> readSector(const DbfTable& secao);

// A FUNCAO.DBF record as a FUNCAO row.
struct PayrollFunction {
    int codigo = 0;
    QString nome;
    QString cbo;  // six digits, zero-filled on the left; empty when the payroll has none
};
std::optional<PayrollFunction> readFunction(const DbfTable& funcao);

// A MOV column the import fills from one field of the employee's record,
// with how the user reads it. `personal`: the worker's own data, which the
// synchronisation brings up to date on an existing PPP.
struct EmployeeColumn {
    const char* column;
    const char* field;
    FieldKind kind;  // Text or Date
    const char* label;
    bool personal;
};
extern const std::vector<EmployeeColumn> kEmployeeColumns;

// A FUNCIONA.DBF record as the import reads it.
struct PayrollEmployee {
    int codigo = 0;
    bool demitido = false;  // SITUAC_FUN "D"
    QString sexo;           // "M" when SEXO_FUN is 1, otherwise "F"
    bool sexoInformado = false;  // SEXO_FUN not blank: a blank says nothing of the worker
    int secao = 0;
    int funcao = 0;
    // Per kEmployeeColumns: the text, or the date (null when blank). The
    // dismissal only of a dismissed worker: an active worker's DT_DEM_FUN is
    // the planned end of a fixed-term contract, not a dismissal.
    std::vector<QVariant> values;
    std::vector<QByteArray> stored;  // per kEmployeeColumns: a text's bytes as the table keeps them
    QDate fimPrevisto;               // an active worker's DT_DEM_FUN
    WorkerIdentity identity;         // the CPF and matrícula the eSocial events take

    QVariant value(const char* column) const;
    QDate date(const char* column) const { return value(column).toDate(); }
    QString text(const char* column) const { return value(column).toString(); }
};

// Whether the current record is passed over by the import: dismissed (unless
// dismissed workers are included), or without a code. Records marked deleted
// are the caller's to skip.
std::optional<SkipReason> employeeSkip(const DbfTable& funciona, bool incluirDemitidos = false);
// The current record; throws PayrollTableError for a value that does not read,
// and for a date no worker has: before 1900, or more than a year ahead
// (01/01/2099 typed for "unknown"), so it never reaches a PPP.
PayrollEmployee readEmployee(const DbfTable& funciona);

// Why the employee cannot have a PPP written for him: a PPP without a name,
// or without an admission (its first placement would have no start). Empty
// when he can.
QString missingForNewPpp(const PayrollEmployee& employee);

// The records of FUNCIONA.DBF (not marked deleted) whose codes are the same
// number ("3" twice, or "000010" and "10"): by code, each record named
// ("registro 4: JOÃO"). Such codes name nobody for sure, so nothing of them
// is written. Leaves the table on its first record.
std::map<int, QStringList> repeatedEmployeeCodes(DbfTable& funciona);
// "O código 3 aparece em mais de um registro da folha (registro 4: JOÃO e
// registro 9: MARIA); nenhum deles foi gravado."
QString repeatedCodeText(int code, const QStringList& records);

// How a table whose header names no code page was read, for the user to
// see ("FUNCIONA.DBF: o cabeçalho não informa o código de página; o texto
// foi lido como 850 (DOS)."), when its text made it DOS text, or could not
// tell; empty when the header names one, or the text read plainly as stored.
QString codePageNotice(const DbfTable& table);

// The payroll code as COD_FUNC_FO keeps it: five digits, zero-filled
// ("00007"). A code that does not fit is refused with a PayrollTableError,
// never cut into another employee's code.
QString codFuncFo(int codigo, int width);

// The payroll code a PPP's COD_FUNC_FO names, compared as a number: "00007",
// "7" and " 7" are employee 7. Nullopt for a blank or a text that is not a
// code.
std::optional<int> payrollCodeOf(const QVariant& codFuncFo);

}  // namespace payroll
