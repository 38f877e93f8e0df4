#pragma once

#include <QString>

class TfrmDM;

// The company number of the command line as the payroll writes it: decimal,
// leading zeros dropped ("007" gives 7). Blanks around it are ignored, as
// in the database name. Anything but digits is refused with an error.
int payrollCompanyNumber(const QString& firma);

// The company's payroll folder name, "firma" and the number: "007" gives "firma7".
QString payrollCompanyFolderName(const QString& firma);

// The payroll folder of the company: the ini value FIRMA, a separator, and
// the folder name. FIRMA may or may not end with a separator, and may use
// "\" or "/".
QString payrollCompanyFolder(const QString& firmaIniValue, const QString& firma);

// The company's first start: stores its own EMPRESA row from the command
// line (number, CPF/CNPJ, name; a CNPJ's letters in upper case, as in the
// document field, the rest as given) and the first record of the payroll table
// DADOS in the company's payroll folder under `payrollBaseFolder` (the ini
// value FIRMA), then commits the shared transaction. A company without a
// payroll (FIRMA empty, or no folder or DADOS for it) is stored from the
// command line alone, not integrated, and the user is told once, plainly,
// where a payroll is set. A number that is not one, or a DADOS that cannot
// be read, is thrown and nothing is stored, so the next start tries again.
void addCompanyRowOnFirstStart(TfrmDM& dm, const QString& firma, const QString& cpfCnpj, const QString& nome,
                               const QString& payrollBaseFolder);

// Adds the row as above when EMPRESA has none, taking FIRMA from VxPPP.ini.
// True when a row was added.
bool addCompanyRowWhenMissing(TfrmDM& dm, const QString& firma, const QString& cpfCnpj, const QString& nome);
