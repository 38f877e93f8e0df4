// Imports 10,000 payroll employees (30 sectors, 100 functions with three
// default exposures each) into a company database, and, beside it in the
// same run, sends the same rows through bare prepared inserts of the
// Firebird layer in one transaction, each side on its own copy of the same
// database. A smaller run first shows how memory follows the number of
// employees. Times are medians of three runs, wall clock and CPU time.
// Targets: the import within 2x the bare inserts; memory that does not grow
// with the employees beyond the payroll rows themselves.
//
//   build/bin/import_bench [employees]

#include "bench_support.h"
#include "payroll_bench_company.h"

#include "data/company_database_creation.h"
#include "data/fb/connection.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/schema_scripts.h"
#include "data/sDM.h"
#include "payroll/import/payroll_import.h"
#include "payroll_tables.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace payroll_bench;

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// CPU time of the whole process, the embedded engine's threads included: on
// a machine shared with other work it varies far less than the wall clock.
double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto toMs = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return toMs(usage.ru_utime) + toMs(usage.ru_stime);
}

// Resident and peak resident memory of this process, in KiB.
long statusKiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return 0;
}
long rssKiB() { return statusKiB("VmRSS:"); }
long peakKiB() { return statusKiB("VmHWM:"); }
// Lets the peak start again from the current resident size.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Measure {
    double ms = 0;
    double cpuMs = 0;
    long growthKiB = 0;  // peak resident memory above the resident memory at the start
};

// The import's employee step, as the window runs it.
Measure runImport(const QString& programFolder, const QString& database) {
    SilentPrompts prompts;
    TfrmDM dm(prompts, programFolder);
    dm.setDatabaseName(database);
    dm.openConnection();
    resetPeak();
    const long before = rssKiB();
    const double cpuBefore = cpuMs();
    QElapsedTimer t;
    t.start();
    payroll::PayrollImport import(dm, prompts);
    import.start({false, false, true, true});
    import.runToEnd();
    Measure m{ms(t), cpuMs() - cpuBefore, peakKiB() - before};
    if (import.error() || import.reports().back().imported == 0) std::fprintf(stderr, "the import failed\n");
    return m;
}

// The same rows through bare prepared inserts in one transaction.
Measure runBare(const QString& database, const std::vector<payroll_tables::Funciona>& employees) {
    fb::Connection c = fb::Connection::attach({database, "SYSDBA", "masterkey", "ISO8859_1"});
    resetPeak();
    const long before = rssKiB();
    const double cpuBefore = cpuMs();
    QElapsedTimer t;
    t.start();
    fb::Transaction tx(c);
    fb::Statement mov(tx, "insert into MOV (CODIGO, STATUS, COD_EMPRESA, COD_FUNC_FO, NOME, ENDERECO, BAIRRO, CIDADE, "
                          "CEP, ESTADO, NUM_CARTEIRA, SER_CARTEIRA, EST_CARTEIRA, NTI, DT_ADM, DT_DEMISSAO, "
                          "DT_NASCIMENTO, SEXO, SETOR_ATUAL, RESPONSAVEL_NIT, RESPONSAVEL) values (:CODIGO, 'L', 1, "
                          ":COD_FUNC_FO, :NOME, :ENDERECO, :BAIRRO, :CIDADE, :CEP, :ESTADO, :NUM_CARTEIRA, "
                          ":SER_CARTEIRA, :EST_CARTEIRA, :NTI, :DT_ADM, null, :DT_NASCIMENTO, :SEXO, :SETOR_ATUAL, "
                          "'12345678901', 'MARIA DA CONCEIÇÃO')");
    fb::Statement desc(tx, "insert into MOV_DESC (COD_MOV, COD_SETOR, COD_FUNCAO, DT_INICIAL) values (:M, :S, :F, :D)");
    fb::Statement exposicao(tx, "insert into MOV_EXPOSICAO (COD_MOV, DT_INICIAL, TIPO, FATOR_RISCO, INTESID_CONCENT, "
                                "TECNICA_UTILIZADA, EPC_EFICAZ, EPI_EFICAZ, CA_EPI) values (:M, :D, 'F', :R, :I, "
                                "'DOSIMETRIA', 'S', 'S', :CA)");
    fb::Statement cat(tx, "insert into MOV_CAT (COD_MOV) values (:M)");
    fb::Statement exame(tx, "insert into MOV_EXAME (COD_MOV, NORMAL, ALTERADO, ESTAVEL, AGRAVAMENTO, OCUPACIONAL, "
                            "N_OCUPACIONAL) values (:M, 'F', 'F', 'F', 'F', 'F', 'F')");
    fb::Statement responsavel(tx, "insert into MOV_RESPONSAVEL (COD_MOV) values (:M)");
    fb::Statement medico(tx, "insert into MOV_MEDICO (COD_MOV) values (:M)");
    int code = 0;
    for (const payroll_tables::Funciona& f : employees) {
        ++code;
        const QDate admissao = QDate::fromString(QString::fromStdString(f.admissao), "yyyyMMdd");
        const auto text = [](const std::string& s) { return s.empty() ? QVariant() : QVariant(QString::fromStdString(s)); };
        mov.setParameter("CODIGO", code);
        mov.setParameter("COD_FUNC_FO", QString::fromStdString(f.codigo).rightJustified(5, u'0'));
        mov.setParameter("NOME", text(f.nome));
        mov.setParameter("ENDERECO", text(f.endereco));
        mov.setParameter("BAIRRO", text(f.bairro));
        mov.setParameter("CIDADE", text(f.cidade));
        mov.setParameter("CEP", text(f.cep));
        mov.setParameter("ESTADO", text(f.estado));
        mov.setParameter("NUM_CARTEIRA", text(f.carteira));
        mov.setParameter("SER_CARTEIRA", text(f.serie));
        mov.setParameter("EST_CARTEIRA", text(f.ufCarteira));
        mov.setParameter("NTI", text(f.pis));
        mov.setParameter("DT_ADM", admissao);
        mov.setParameter("DT_NASCIMENTO", QDate::fromString(QString::fromStdString(f.nascimento), "yyyyMMdd"));
        mov.setParameter("SEXO", f.sexo == "1" ? "M" : "F");
        mov.setParameter("SETOR_ATUAL", std::stoi(f.secao));
        mov.execute();
        desc.setParameter("M", code);
        desc.setParameter("S", std::stoi(f.secao));
        desc.setParameter("F", std::stoi(f.funcao));
        desc.setParameter("D", admissao);
        desc.execute();
        cat.setParameter("M", code);
        cat.execute();
        for (int e = 1; e <= kExposuresPerFunction; ++e) {
            exposicao.setParameter("M", code);
            exposicao.setParameter("D", admissao);
            exposicao.setParameter("R", QString("RUIDO CONTINUO %1").arg(e));
            exposicao.setParameter("I", QString("%1 dB(A)").arg(e));
            exposicao.setParameter("CA", QString("1234%1").arg(e));
            exposicao.execute();
        }
        for (fb::Statement* s : {&exame, &responsavel, &medico}) {
            s->setParameter("M", code);
            s->execute();
        }
    }
    tx.commit();
    return {ms(t), cpuMs() - cpuBefore, peakKiB() - before};
}

struct Run {
    Measure import, bare;
    qint64 tableBytes = 0;
};

// Each side on a fresh copy of the template; `importFirst` alternates the
// order between rounds, so neither side always meets a colder disk.
Run measure(const QString& folder, const QString& templatePath, int count, int round, bool importFirst = false) {
    std::vector<payroll_tables::Funciona> employees;
    for (int i = 1; i <= count; ++i) employees.push_back(employee(i));
    const QString payrollFolder = folder + QStringLiteral("/folha/firma1");
    payroll_tables::writeDados(payrollFolder, {});
    payroll_tables::writeFunciona(payrollFolder, employees);

    Run run;
    run.tableBytes = QFileInfo(payrollFolder + QStringLiteral("/FUNCIONA.DBF")).size();
    const QString bareDb = copyOf(templatePath, QString("bare%1.gdb").arg(round));
    const QString importDb = copyOf(templatePath, QString("import%1.gdb").arg(round));
    if (importFirst) run.import = runImport(folder, importDb);
    run.bare = runBare(bareDb, employees);
    if (!importFirst) run.import = runImport(folder, importDb);
    QFile::remove(bareDb);
    QFile::remove(importDb);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::max(100, atoi(argv[1])) : 10000;
    QTemporaryDir dir;
    const QString folder = dir.path();
    {
        IniFile ini(folder + QStringLiteral("/VxPPP.ini"));
        ini.setValue(kSectionImportacao, kKeyFirma, folder + QStringLiteral("/folha/"));
        ini.save();
    }
    const QString templatePath = prepareTemplate(folder);

    measure(folder, templatePath, 500, 0);  // warms the engine and the caches for both sides
    const Run quarter = measure(folder, templatePath, employees / 4, 1);
    std::vector<Run> fulls;
    for (int round = 2; round < 5; ++round) fulls.push_back(measure(folder, templatePath, employees, round, round % 2));
    const auto median = [&](auto field) {
        std::vector<double> values;
        for (const Run& r : fulls) values.push_back(field(r));
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double importMs = median([](const Run& r) { return r.import.ms; });
    const double bareMs = median([](const Run& r) { return r.bare.ms; });
    const double importCpu = median([](const Run& r) { return r.import.cpuMs; });
    const double bareCpu = median([](const Run& r) { return r.bare.cpuMs; });
    const Run& full = fulls.back();

    std::printf("Payroll import: %d employees, %d sectors, %d functions x %d default exposures (embedded engine)\n",
                employees, kSectors, kFunctions, kExposuresPerFunction);
    std::printf("  medians of 3 runs      wall clock      CPU time\n");
    std::printf("  import:               %9.1f ms  %9.1f ms\n", importMs, importCpu);
    std::printf("  bare inserts:         %9.1f ms  %9.1f ms\n", bareMs, bareCpu);
    std::printf("  ratio:                %9.2f     %9.2f     (target <= 2.00)\n", importMs / bareMs, importCpu / bareCpu);
    std::printf("  memory growth (peak over start), KiB:   %6d employees   %6d employees\n", employees / 4, employees);
    std::printf("    import                              %8ld           %8ld\n", quarter.import.growthKiB,
                full.import.growthKiB);
    std::printf("    bare inserts                        %8ld           %8ld\n", quarter.bare.growthKiB,
                full.bare.growthKiB);
    std::printf("    FUNCIONA.DBF (the rows themselves)  %8lld           %8lld\n", quarter.tableBytes / 1024,
                full.tableBytes / 1024);
    return 0;
}
