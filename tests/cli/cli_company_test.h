#pragma once

#include "company_db.h"
#include "cli/run_cli.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"

#include <QTextStream>

// A program folder whose VxPPP.ini keeps the company databases in the
// fixture's temporary folder, on the embedded engine; company 1 exists.
class CliCompanyTest : public CompanyDbTest {
protected:
    void SetUp() override {
        CompanyDbTest::SetUp();
        IniFile ini(dir.filePath(QStringLiteral("VxPPP.ini")));
        ini.setValue(kSectionInterbase, kKeyServidorNome, QStringLiteral("LOCALHOST"));
        ini.setValue(kSectionInterbase, kKeyBDNome, dir.filePath(QStringLiteral("sis001.gdb")));
        ini.save();
    }

    // vxppp-cli run in this program folder; what it says is in `out` and `err`.
    int vxpppCli(const QStringList& arguments) {
        out.clear();
        err.clear();
        return cli::runCli(dir.path(), arguments, outStream, errStream);
    }

    QString out, err;
    QTextStream outStream{&out}, errStream{&err};
};
