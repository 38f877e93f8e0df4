// Checks every PPP of a company with 10,000 PPPs (a few rows in each
// section) as "Verificar" and `vxppp-cli verificar --todos` do, and a sector
// range as the print dialog selects it, beside the bare queries that read
// the same rows through the Firebird layer, in the same run.
// Target: the check within 2x the bare queries.
//
//   build/bin/ppp_check_bench [ppps]

#include "bench_support.h"

#include "data/fb/connection.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ppp/checks/ppp_checker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Every row and column the check reads, as plain selects of one table each:
// no join, no order, nothing built from the values.
long long bareRead(fb::Transaction& tx) {
    long long rows = 0;
    for (const char* sql : {
             "select CODIGO, NOME, NTI, DT_NASCIMENTO, SEXO, DT_ADM, DT_DEMISSAO, RESPONSAVEL, RESPONSAVEL_NIT, "
             "COD_EMPRESA, CPF, MATRICULA, RESPONSAVEL_CPF from MOV",
             "select COD_MOV, CODIGO, DT_EMISSAO, NUMERO from MOV_CAT",
             "select COD_MOV, CODIGO, DT_INICIAL, DT_FINAL, COD_SETOR, COD_FUNCAO from MOV_DESC",
             "select COD_MOV, CODIGO, DT_INICIAL, DT_FINAL, TIPO, FATOR_RISCO, INTESID_CONCENT, TECNICA_UTILIZADA, "
             "EPC_EFICAZ, EPI_EFICAZ, CA_EPI, C15_9_A, C15_9_B, C15_9_C, C15_9_D, C15_9_E from MOV_EXPOSICAO",
             "select COD_MOV, CODIGO, DT_INICIAL, DT_FINAL, COD_RESPONSAVEL from MOV_RESPONSAVEL",
             "select COD_MOV, CODIGO, DATA, TIPO, EXAME, NATUREZA, NORMAL, ALTERADO, ESTAVEL, AGRAVAMENTO, "
             "OCUPACIONAL, N_OCUPACIONAL from MOV_EXAME",
             "select COD_MOV, CODIGO, DT_INICIAL, DT_FINAL, COD_MEDICO from MOV_MEDICO",
             "select CODIGO, CPF_CNPJ, CNAE from EMPRESA",
             "select CODIGO, NOME, CPF_CNPJ from SETOR",
             "select CODIGO, NOME, CBO from FUNCAO",
             "select CODIGO, NOME, NIT, CPF from RESPONSAVEL",
             "select CODIGO, NOME, NIT, CPF from MEDICO",
         }) {
        fb::Statement s(tx, QString::fromLatin1(sql));
        s.execute();
        while (s.fetch()) {
            ++rows;
            for (int i = 0; i < s.columnCount(); ++i) (void)s.value(i);
        }
    }
    return rows;
}

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

double timed(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return ms(t);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int ppps = argc > 1 ? std::max(10, atoi(argv[1])) : 10000;
    BenchCompany company(ppps);
    fb::Connection c = fb::Connection::attach({company.databasePath(), "SYSDBA", "masterkey"});
    fb::Transaction tx(c);

    // Warm the page cache for both sides: the first pass over freshly
    // written tables also tidies their record versions.
    const long long rows = bareRead(tx);
    // The model in force, as `verificar` checks by default.
    constexpr PppFormModel model = PppFormModel::Vigente2022;
    std::vector<PppCheckResult> results = checkPpps(tx, PppSelection::todos(), model);

    std::vector<double> bare, todos, setores;
    for (int i = 0; i < 5; ++i) {
        bare.push_back(timed([&] { bareRead(tx); }));
        todos.push_back(timed([&] { results = checkPpps(tx, PppSelection::todos(), model); }));
        setores.push_back(timed([&] { results = checkPpps(tx, PppSelection::porSetores(1, 20), model); }));
    }
    const PppCheckTotals t = totals(results);
    const double floor = median(bare);
    std::printf("Verificar PPP, %d PPPs, %lld rows (median of 5 runs)\n", ppps, rows);
    std::printf("  bare queries, same rows:   %8.1f ms\n", floor);
    std::printf("  check, --todos:            %8.1f ms   ratio %.2f (target <= 2.00)\n", median(todos),
                median(todos) / floor);
    std::printf("  check, sectors 1 to 20:    %8.1f ms   ratio %.2f (target <= 2.00)\n", median(setores),
                median(setores) / floor);
    std::printf("  %s\n", qPrintable(totalsText(t)));
    return 0;
}
