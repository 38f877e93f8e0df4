// Writes the PPP form of a filled sample PPP to a PDF through vxppp-cli, as
// an office would: the pictures of the form in docs/ come from it.
//
//   build/bin/ppp_sample_pdf ARQUIVO.pdf [2022|anterior] [A|E|M]
//   pdftoppm -png -r 80 -f 1 -l 1 -singlefile ARQUIVO.pdf docs/ppp-formulario

#include "ppp_sample_data.h"

#include "cli/run_cli.h"
#include "data/company_database_creation.h"
#include "data/fb/connection.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/schema_scripts.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    // Uses the offscreen platform only when QT_QPA_PLATFORM is unset, so no display is needed; a
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The PDF path is required; model and part are optional and passed to the CLI as given.
    if (argc < 2) {
        std::fprintf(stderr, "uso: ppp_sample_pdf ARQUIVO.pdf [2022|anterior] [A|E|M]\n");
        return 2;
    }
    // The database and ini live in a temporary folder removed on exit; only the PDF is written
    // outside it.
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("PPP00001.GDB"));
    createCompanyDatabase(withCredentialsLine(creationScriptTemplate(), "SYSDBA", "masterkey"), seedScript(), database);
    int code = 0;
    {
        fb::Connection connection = fb::Connection::attach({database, "SYSDBA", "masterkey"});
        fb::Transaction t(connection);
        sample::addRegistries(t);
        // The sample PPP's code is later passed as --codigo.
        code = sample::addFilledPpp(t, QStringLiteral("JOSÉ CARLOS DA SILVA"), 2);
        t.commit();
    }
    // The ini is written in the temporary folder, which runCli gets as its folder below.
    IniFile ini(folder.filePath(QStringLiteral("VxPPP.ini")));
    ini.setValue(kSectionInterbase, kKeyServidorNome, QStringLiteral("LOCALHOST"));
    ini.setValue(kSectionInterbase, kKeyBDNome, folder.filePath(QStringLiteral("sis001.gdb")));
    ini.save();

    // Firma 1 and a fixed emission date, so the form's emission date does not depend on the day it
    // runs.
    QStringList arguments{QStringLiteral("ppp"), QStringLiteral("--firma"), QStringLiteral("1"),
                          QStringLiteral("--codigo"), QString::number(code), QStringLiteral("--emissao"),
                          QStringLiteral("15/03/2024"), QStringLiteral("--pdf"), QString::fromLocal8Bit(argv[1])};
    if (argc > 2) arguments << QStringLiteral("--modelo") << QString::fromLocal8Bit(argv[2]);
    if (argc > 3) arguments << QStringLiteral("--parte") << QString::fromLocal8Bit(argv[3]);
    QTextStream out(stdout), err(stderr);
    // The CLI's exit status becomes the program's.
    return cli::runCli(folder.path(), arguments, out, err);
}
