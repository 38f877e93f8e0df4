// The month after month use of the payroll: imports 10,000 employees (30
// sectors, 100 functions with three default exposures each), then
// synchronises the next month's payroll, in which 5% of them changed (a
// quarter each renamed, dismissed, moved to another function, moved house)
// and 1% more were hired. The same on the embedded engine and through a
// private Firebird server on the loopback (tests/server/firebird_server.sh),
// as workstations sharing a company reach it. Times are medians of the
// rounds, wall clock and the process's CPU time (on the server the server's
// own work is not in the CPU time).
// Target: through the server within 3x the embedded engine, for the import
// and for the synchronisation alike.
//
//   build/bin/payroll_sync_bench [employees] [rounds] [--sem-servidor]

#include "bench_support.h"
#include "payroll_bench_company.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/sDM.h"
#include "payroll/import/payroll_import.h"
#include "payroll/import/payroll_sync.h"
#include "payroll_tables.h"
#include "test_server.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace payroll_bench;

const QDate kMudanca(2026, 3, 1);

// Employee i sits at index i - 1, which monthTwo relies on when it edits employees in place.
std::vector<payroll_tables::Funciona> monthOne(int count) {
    std::vector<payroll_tables::Funciona> employees;
    for (int i = 1; i <= count; ++i) employees.push_back(employee(i));
    return employees;
}

// One employee in twenty changed, in four ways alike; one in a hundred new.
std::vector<payroll_tables::Funciona> monthTwo(int count) {
    std::vector<payroll_tables::Funciona> employees = monthOne(count);
    // Every twentieth employee changes, 500 of 10,000 or 5%. (i / 20) % 4 picks the kind of change
    // in turn: 20 is dismissed, 40 changes function, 60 moves house, 80 is renamed. Each kind
    // therefore gets a quarter of the changes.
    for (int i = 20; i <= count; i += 20) {
        payroll_tables::Funciona& f = employees[size_t(i - 1)];
        switch ((i / 20) % 4) {
        case 0: f.nome += " SILVA"; break;
        case 1:
            f.situacao = "D";
            f.demissao = "20260215";
            break;
        // The new code always differs from employee()'s 1 + i % kFunctions, because i is a
        // multiple of 20; employee 40, for example, moves from function 41 to 42.
        case 2: f.funcao = std::to_string(1 + (i + 1) % kFunctions); break;
        case 3: f.endereco = "AVENIDA NOVA, " + std::to_string(i % 900); break;
        }
    }
    // Hires count / 100 employees with the next codes; 10,000 gives 10,001 to 10,100.
    for (int i = count + 1; i <= count + count / 100; ++i) employees.push_back(employee(i));
    return employees;
}

struct Round {
    Cost import, read, apply;
    size_t proposals = 0;
    int failures = 0;
};

// Each round opens its own data module on a fresh database and writes month one's FUNCIONA. It
// times the import, then overwrites FUNCIONA with month two. It times the synchronisation's read
// and apply separately. Writing the payroll files is left out of every measurement.
Round runRound(const QString& programFolder, const QString& payrollFolder, const QString& database,
               const QString& user, const QString& password, int count) {
    SilentPrompts prompts;
    TfrmDM dm(prompts, programFolder);
    dm.vgbusuarioBD = user;
    dm.vgbSenhaBD = password;
    dm.setDatabaseName(database);
    dm.openConnection();

    Round round;
    payroll_tables::writeFunciona(payrollFolder, monthOne(count));
    round.import = measure([&] {
        payroll::PayrollImport import(dm, prompts);
        import.start({false, false, true, true});
        import.runToEnd();
        // A failed import is reported but not thrown, so the round goes on. Success means the last
        // report imported exactly `count` employees.
        if (import.error() || import.reports().back().imported != count) std::fprintf(stderr, "the import failed\n");
    });

    payroll_tables::writeFunciona(payrollFolder, monthTwo(count));
    payroll::PayrollSync sync(dm, prompts);
    round.read = measure([&] { sync.read({.incluirDemitidos = false, .dataMudanca = kMudanca}); });
    // The number of proposals is taken between the read and the apply, so the apply's time covers
    // only applying them.
    round.proposals = sync.proposals().size();
    round.apply = measure([&] { sync.applyAll(); });
    round.failures = sync.failures();
    return round;
}

struct Figures {
    Cost import, read, apply, sync;
    size_t proposals = 0;
    int failures = 0;
};

Figures runOn(const char* where, const QString& programFolder,
              const std::function<QString(int)>& databaseFor, const QString& user, const QString& password,
              int count, int rounds) {
    const QString payrollFolder = programFolder + QStringLiteral("/folha/firma1");
    std::vector<Cost> imports, reads, applies, syncs;
    Figures figures;
    // databaseFor(r) gives each round its own copy of the template, so no round starts from
    // another round's employees.
    for (int r = 0; r < rounds; ++r) {
        const Round round = runRound(programFolder, payrollFolder, databaseFor(r), user, password, count);
        imports.push_back(round.import);
        reads.push_back(round.read);
        applies.push_back(round.apply);
        // The synchronisation's cost for a round is its read plus its apply. The median is taken
        // over these sums, not as the sum of the two medians.
        syncs.push_back({round.read.wall + round.apply.wall, round.read.cpu + round.apply.cpu});
        // The proposals shown are the last round's; failures add up over all the rounds.
        figures.proposals = round.proposals;
        figures.failures += round.failures;
    }
    figures.import = median(imports);
    figures.read = median(reads);
    figures.apply = median(applies);
    figures.sync = median(syncs);
    std::printf("%s: %zu proposals, %d failed\n", where, figures.proposals, figures.failures);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    // Numeric arguments are taken in order: the first is the employee count (at least 100), the
    // second the number of rounds (at least 1). For example, "20000 5" runs 20,000 employees five
    // times.
    const QStringList counts = args.filter(QRegularExpression("^[0-9]+$"));
    const int employees = counts.isEmpty() ? 10000 : std::max(100, counts[0].toInt());
    const int rounds = counts.size() > 1 ? std::max(1, counts[1].toInt()) : 3;
    const bool onServer = !args.contains(QStringLiteral("--sem-servidor"));

    QTemporaryDir dir;
    const QString folder = dir.path();
    {
        // The ini points the import at the payroll folder. It is saved before any data module
        // reads the program folder.
        IniFile ini(folder + QStringLiteral("/VxPPP.ini"));
        ini.setValue(kSectionImportacao, kKeyFirma, folder + QStringLiteral("/folha/"));
        ini.save();
    }
    const QString payrollFolder = folder + QStringLiteral("/folha/firma1");
    // The payroll's company data, sectors and functions are written once; each round rewrites only
    // FUNCIONA.
    payroll_tables::writeDados(payrollFolder, {});
    std::vector<payroll_tables::Secao> sectors;
    for (int s = 1; s <= kSectors; ++s) sectors.push_back({std::to_string(s), "SETOR " + std::to_string(s), ""});
    payroll_tables::writeSecao(payrollFolder, sectors);
    std::vector<payroll_tables::Funcao> functions;
    for (int f = 1; f <= kFunctions; ++f) functions.push_back({std::to_string(f), "FUNCAO " + std::to_string(f), "724315"});
    payroll_tables::writeFuncao(payrollFolder, functions);
    const QString templatePath = prepareTemplate(folder);

    // Warms the engine and the caches.
    runOn("warm-up (embedded)", folder,
          [&](int r) { return copyOf(templatePath, QStringLiteral("round%1.gdb").arg(r)); }, "SYSDBA", "masterkey",
          500, 1);
    const Figures embedded =
        runOn("embedded engine", folder,
              [&](int r) { return copyOf(templatePath, QStringLiteral("round%1.gdb").arg(r)); }, "SYSDBA",
              "masterkey", employees, rounds);
    // With --sem-servidor these costs stay default and add no failures; line() then prints only
    // the embedded columns.
    Figures server;
    if (onServer) {
        const TestServer fb = TestServer::start();
        const auto serverCopy = [&](int r) {
            const QString copy = fb.dataFolder + QStringLiteral("/round%1.gdb").arg(r);
            QFile::remove(copy);
            QFile::copy(templatePath, copy);
            // Unlike the owner-only embedded copies, the server's copies are opened to group and
            // others too, so the server process can write them.
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                            QFile::ReadOther | QFile::WriteOther);
            return fb.databaseName(copy);
        };
        runOn("warm-up (server)", folder, serverCopy, fb.user, fb.password, 500, 1);
        server = runOn("server on loopback", folder, serverCopy, fb.user, fb.password, employees, rounds);
    }

    std::printf("\nPayroll import and synchronisation: %d employees, then %d%% changed and %d%% hired "
                "(medians of %d rounds)\n",
                employees, 5, 1, rounds);
    std::printf("                         embedded engine            server on loopback        ratio\n");
    std::printf("                         wall ms    CPU ms         wall ms    CPU ms         (wall, target <= 3.00)\n");
    const auto line = [&](const char* what, const Cost& e, const Cost& s) {
        if (onServer)
            std::printf("  %-20s %9.1f %9.1f      %9.1f %9.1f      %6.2f\n", what, e.wall, e.cpu, s.wall, s.cpu,
                        s.wall / e.wall);
        else
            std::printf("  %-20s %9.1f %9.1f\n", what, e.wall, e.cpu);
    };
    line("import", embedded.import, server.import);
    line("synchronisation", embedded.sync, server.sync);
    line("  reading", embedded.read, server.read);
    line("  applying", embedded.apply, server.apply);
    // Exits with 1 if any measured round on either side reported failed proposals.
    return embedded.failures + server.failures == 0 ? 0 : 1;
}
