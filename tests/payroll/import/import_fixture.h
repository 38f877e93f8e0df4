#pragma once

#include "company_db.h"
#include "payroll_tables.h"

#include "payroll/import/payroll_import.h"
#include "qt_printers.h"

#include <QVariantMap>
#include <memory>
#include <vector>

// Readable failures.

// A company integrated with the payroll: its database with the EMPRESA row
// (payroll folder "firma1"), VxPPP.ini pointing FIRMA at the payroll base
// folder, and DADOS in the company's payroll folder. The tests add the
// other payroll tables and rows of their own.
class PayrollImportTest : public DataModuleDbTest {
public:
    void SetUp() override;
    void TearDown() override;

    // The ini's FIRMA, as a user would type it.
    void setFirma(const QString& value);

    // A new opening of the import, as the window makes it.
    payroll::PayrollImport& open();
    // Opens the import and runs the company step and the chosen steps to the end.
    payroll::PayrollImport& runImport(const payroll::ImportChoice& choice);
    const payroll::StepReport& reportOf(payroll::ImportStepKind step) const;

    // Registries the employee step refers to, written straight into the database.
    void addSectors(std::initializer_list<int> codes);
    void addFunction(int code, int defaultExposures = 0);
    // A PPP with one row in each of its sections (the history row only with
    // a function); its code.
    int addPpp(const QString& nome, int setor = 0, int funcao = 0);

    // What another workstation sees: every row of `sql`, and the first
    // column of every row.
    std::vector<QVariantMap> committedRows(const QString& sql) const;
    std::vector<int> committedInts(const QString& sql) const;
    int generator(const char* name) const;

    // Ends the data module's attachment from another one, as a server
    // shutting down or an administrator would end it.
    void endTheProgramsAttachment();

    QString folha;   // the payroll base folder
    QString firma1;  // the company's payroll folder
    std::unique_ptr<payroll::PayrollImport> import;
};
