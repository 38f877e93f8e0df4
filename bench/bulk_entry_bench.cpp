// Runs the bulk entry's two heavy workers on a company with 5,000 PPPs, each
// on its own copy of the company, beside set-based statements that leave the
// same rows behind:
//  - the doctor entry for every open PPP (close the open row, add the new
//    doctor), against one update and one insert ... select;
//  - the exposure entry for a function (open placements, from a start date,
//    finalized PPPs and an identical open exposure left alone, the question
//    answered yes), against one insert ... select, and run a second time,
//    when it finds every exposure already there.
// No target is set for these; the figures show what a run over a whole
// company costs and how far the row-by-row work is from the bare statements.
//
//   build/bin/bulk_entry_bench [ppps]

#include "bench_support.h"

#include "data/fb/connection.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/sDM.h"
#include "ppp/bulk_entry/bulk_entry.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The median of three runs of `work`, each on a fresh copy of `original`.
double median3(const QString& original, const QString& copy, const std::function<void(const QString&)>& work) {
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
        QFile::remove(copy);
        QFile::copy(original, copy);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QElapsedTimer t;
        t.start();
        work(copy);
        runs.push_back(ms(t));
    }
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

void bare(const QString& path, const QStringList& statements) {
    fb::Connection c = fb::Connection::attach({path, "SYSDBA", "masterkey"});
    fb::Transaction t(c);
    for (const QString& sql : statements) t.executeImmediate(sql);
    t.commit();
}

// Says yes to the question before the exposures are written.
class AgreeingPrompts : public SilentPrompts {
public:
    bool question(const QString&, const QString& = {}, DefaultAnswer = DefaultAnswer::Yes) override { return true; }
};

ExposureEntry exposure() {
    ExposureEntry entry{"1", "F", "S", "S", "RUIDO", "85 dB(A)", "DOSIMETRIA", "12345"};
    entry.inicio = "01/07/2024";
    entry.requisitos = {"S", "S", "S", "S", "S"};
    return entry;
}

void worker(const QString& path, const std::function<void(BulkEntry&)>& run) {
    AgreeingPrompts prompts;
    TfrmDM dm(prompts, QFileInfo(path).absolutePath());
    dm.vgbusuarioBD = "SYSDBA";
    dm.vgbSenhaBD = "masterkey";
    dm.setDatabaseName(path);
    BulkEntry bulk(dm, prompts);
    run(bulk);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int ppps = argc > 1 ? std::max(10, atoi(argv[1])) : 5000;
    BenchCompany company(ppps);
    {
        // One open doctor row per PPP, so that both sides mean the same.
        fb::Connection c = fb::Connection::attach({company.databasePath(), "SYSDBA", "masterkey"});
        fb::Transaction t(c);
        t.executeImmediate(
            "delete from mov_medico m where m.dt_inicial < (select max(u.dt_inicial) from mov_medico u "
            "where u.cod_mov = m.cod_mov)");
        t.executeImmediate("insert into medico (codigo, nome) values (2, 'NOVO MEDICO')");
        t.executeImmediate("update mov set status = 'B' where mod(codigo, 10) = 0");
        t.commit();
    }
    const QString copy = company.folder() + "/copy.gdb";

    const double medicos = median3(company.databasePath(), copy, [](const QString& path) {
        worker(path, [](BulkEntry& b) { b.Medicos({3, "", "", "2", "31/12/2024", "01/01/2025"}); });
    });
    const double bareMedicos = median3(company.databasePath(), copy, [](const QString& path) {
        bare(path, {"update mov_medico e set dt_final = '2024-12-31' where e.dt_final is null and "
                    "e.cod_mov in (select o.codigo from mov o where o.status = 'L')",
                    "insert into mov_medico (cod_mov, cod_medico, dt_inicial) "
                    "select o.codigo, 2, date '2025-01-01' from mov o where o.status = 'L'"});
    });
    const double exposicoes = median3(company.databasePath(), copy, [](const QString& path) {
        worker(path, [](BulkEntry& b) { b.Exposicoes(exposure()); });
    });
    const double bareExposicoes = median3(company.databasePath(), copy, [](const QString& path) {
        bare(path, {"insert into mov_exposicao (cod_mov, dt_inicial, tipo, fator_risco, intesid_concent, "
                    "tecnica_utilizada, epc_eficaz, epi_eficaz, ca_epi, c15_9_a, c15_9_b, c15_9_c, c15_9_d, c15_9_e) "
                    "select o.codigo, maxvalue(date '2024-07-01', coalesce(d.dt_inicial, date '2024-07-01')), 'F', "
                    "'RUIDO', '85 dB(A)', 'DOSIMETRIA', 'S', 'S', '12345', 'S', 'S', 'S', 'S', 'S' from mov o "
                    "inner join mov_desc d on d.cod_mov = o.codigo where d.cod_funcao = 1 and d.dt_final is null "
                    "and o.status = 'L' and not exists (select 1 from mov_exposicao e where e.cod_mov = o.codigo "
                    "and e.dt_final is null and e.tipo = 'F' and e.fator_risco = 'RUIDO' and e.ca_epi = '12345')"});
    });
    // The same entry run twice: the second finds every exposure there.
    const double exposicoesDeNovo = median3(company.databasePath(), copy, [](const QString& path) {
        worker(path, [](BulkEntry& b) {
            b.Exposicoes(exposure());
            b.Exposicoes(exposure());
        });
    });

    std::printf("Bulk entry, %d PPPs (a tenth of them finalized), median of 3 runs on fresh copies\n", ppps);
    std::printf("  doctor for every open PPP: %8.1f ms   set-based statements: %8.1f ms   ratio %.2f\n", medicos,
                bareMedicos, medicos / bareMedicos);
    std::printf("  exposures of one function: %8.1f ms   set-based statement:  %8.1f ms   ratio %.2f\n", exposicoes,
                bareExposicoes, exposicoes / bareExposicoes);
    std::printf("  the same, run twice:       %8.1f ms   (the second run writes nothing)\n", exposicoesDeNovo);
    return 0;
}
