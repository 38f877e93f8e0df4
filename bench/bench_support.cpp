/*
 * Builds the benchmark company database and measures work. The constructor creates a company
 * through the program's creation scripts and fills it in one transaction with prepared inserts.
 * writeProgramIni points a program ini at the company's folder. The other helpers read processor
 * time, take medians of runs and spawn a child process to read its peak memory. The company lives
 * in a temporary folder owned by the object, so its files last only as long as the object does.
 */
#include "bench_support.h"

#include "data/company_database_creation.h"
#include "data/fb/connection.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/schema_scripts.h"

#include <QDate>
#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// Each PPP gets one mov row, two mov_desc placements and two rows in each of the five simple
// sections: 1 + 2 + 10 = 13 rows per PPP, so 10,000 PPPs give 130,000 rows besides the fixed ones.
BenchCompany::BenchCompany(int ppps) {
    path_ = dir_.filePath(QStringLiteral("PPP00001.GDB"));
    createCompanyDatabase(withCredentialsLine(creationScriptTemplate(), "SYSDBA", "masterkey"), seedScript(), path_);
    fb::Connection c = fb::Connection::attach({path_, "SYSDBA", "masterkey"});
    fb::Transaction t(c);
    t.executeImmediate("insert into empresa (codigo, nome) values (1, 'EMPRESA DE TESTE')");
    // Twenty sectors and functions with codes 1 to 20; the placements below pick codes by i modulo
    // 20, so every code they name exists.
    for (int i = 1; i <= 20; ++i) {
        t.executeImmediate(QString("insert into setor (codigo, nome) values (%1, 'SETOR %1')").arg(i));
        t.executeImmediate(QString("insert into funcao (codigo, nome, cbo, requisitos_atividade) values "
                                   "(%1, 'FUNCAO %1', '010105', 'Executa as atividades da funcao %1.')")
                               .arg(i));
    }
    t.executeImmediate("insert into medico (codigo, nome) values (1, 'MEDICO')");
    t.executeImmediate("insert into responsavel (codigo, nome) values (1, 'ENGENHEIRO')");
    // Prepared once and run for every PPP; the returning clause lets the generated code be read
    // after execute, to be used as the parent key of the section rows.
    fb::Statement mov(t, "insert into mov (cod_empresa, nome, status, dt_adm, setor_atual, obs) values "
                         "(1, :NOME, 'L', :ADM, :SETOR, :OBS) returning codigo");
    fb::Statement desc(t, "insert into mov_desc (cod_mov, dt_inicial, dt_final, cod_setor, cod_funcao) "
                          "values (:M, :I, :F, :S, :FN)");
    const char* simple[] = {
        "insert into mov_cat (cod_mov, dt_emissao, numero) values (:M, :I, '1234567890123')",
        "insert into mov_exposicao (cod_mov, dt_inicial, tipo, fator_risco) values (:M, :I, 'F', 'RUIDO')",
        "insert into mov_responsavel (cod_mov, dt_inicial, cod_responsavel) values (:M, :I, 1)",
        "insert into mov_exame (cod_mov, data, tipo, natureza) values (:M, :I, 'P', 'AUDIOMETRIA')",
        "insert into mov_medico (cod_mov, dt_inicial, cod_medico) values (:M, :I, 1)"};
    std::vector<std::unique_ptr<fb::Statement>> sections;
    for (const char* sql : simple) sections.push_back(std::make_unique<fb::Statement>(t, sql));
    for (int i = 0; i < ppps; ++i) {
        // Admission dates cycle through 7000 days from 2000-01-01, so PPP 7000 gets the same date
        // as PPP 0.
        const QDate adm = QDate(2000, 1, 1).addDays(i % 7000);
        mov.setParameter("NOME", QString("TRABALHADOR %1").arg(i));
        mov.setParameter("ADM", adm);
        mov.setParameter("SETOR", 1 + i % 20);
        mov.setParameter("OBS", QString("Observações do trabalhador %1").arg(i));
        mov.execute();
        const QVariant code = mov.value("CODIGO");
        for (int p = 0; p < 2; ++p) {
            desc.setParameter("M", code);
            desc.setParameter("I", adm.addYears(p * 3));
            // The first placement runs three years and ends the day before the second starts. For
            // an admission on 2000-01-01 it runs to 2002-12-31, and the second, open with a null
            // end, starts on 2003-01-01.
            desc.setParameter("F", p == 0 ? QVariant(adm.addYears(3).addDays(-1)) : QVariant());
            // Sector and function shift by one per placement, so a PPP's two placements differ:
            // PPP 19 gets code 20, then 1.
            desc.setParameter("S", 1 + (i + p) % 20);
            desc.setParameter("FN", 1 + (i + p) % 20);
            desc.execute();
        }
        for (auto& s : sections)
            for (int r = 0; r < 2; ++r) {
                s->setParameter("M", code);
                s->setParameter("I", adm.addYears(r));
                s->execute();
            }
        // Commits every 500 PPPs while keeping the transaction and its prepared statements in use,
        // so the rows are not all held in one uncommitted transaction.
        if (i % 500 == 499) t.commitRetaining();
    }
    t.commit();
}

void BenchCompany::writeProgramIni() const {
    IniFile ini(folder() + QStringLiteral("/VxPPP.ini"));
    ini.setValue(kSectionInterbase, kKeyServidorNome, QStringLiteral("LOCALHOST"));
    ini.setValue(kSectionInterbase, kKeyBDNome, folder() + QStringLiteral("/sis001.gdb"));
    ini.save();
}

// Sums user and system time for the whole process; the difference between two calls is the
// processor time of the work between them, as measure uses it.
double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto msOf = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return msOf(usage.ru_utime) + msOf(usage.ru_stime);
}

// Wall and processor times are sorted apart, so the two medians may come from different runs. With
// an even count it takes the upper middle: four runs give the third smallest.
Cost median(std::vector<Cost> runs) {
    std::vector<double> wall, cpu;
    for (const Cost& c : runs) {
        wall.push_back(c.wall);
        cpu.push_back(c.cpu);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

// The argv pointers point into the local-8-bit copies held in words, which must stay alive until
// posix_spawn returns.
double peakMemoryOfRun(const QString& program, const QStringList& arguments) {
    const QByteArray path = program.toLocal8Bit();
    std::vector<QByteArray> words{path};
    for (const QString& a : arguments) words.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // The child's standard output goes to /dev/null; its standard error is left as it is.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, path.constData(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    // wait4 also returns the child's resource usage; on Linux ru_maxrss is in KiB, hence the
    // division by 1024 to get MiB.
    wait4(pid, &status, 0, &usage);
    // A child killed by a signal or exiting with a non-zero status counts as a failed run.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return double(usage.ru_maxrss) / 1024.0;
}
