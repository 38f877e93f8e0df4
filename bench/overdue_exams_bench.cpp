// The overdue-exams listing over a company with 100,000 exams (a fifth of
// them of types that never fall due, dates spread over six years) to one
// PDF, through vxppp-cli's code path, beside the bare selection of the same
// exam rows through the Firebird layer in the same run. Two periods: a month
// (what an office prints) and a whole year.
// Target: the listing of a month within 3x the bare selection (the stricter
// floor: the same rows without opening their descriptions).
//
//   build/bin/overdue_exams_bench [exams]

#include "bench_support.h"

#include "cli/run_cli.h"
#include "data/fb/connection.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QDate>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

// The exams the listing reads, as it selects them (the employed workers'
// exams, each worker's natures together, the latest first); nothing computed.
const char* const kBareSelection =
    "select e.cod_mov, m.nome, e.data, e.tipo, e.natureza, e.descricao from mov_exame e "
    "inner join mov m on m.codigo = e.cod_mov where m.dt_demissao is null "
    "order by e.cod_mov, upper(trim(coalesce(e.natureza, ''))), e.data desc nulls last, e.codigo desc";

// Every row; `columns` first columns read (5 leaves the description's blob unopened).
long long bareSelection(fb::Transaction& tx, int columns) {
    fb::Statement s(tx, QString::fromLatin1(kBareSelection));
    s.execute();
    long long rows = 0;
    while (s.fetch()) {
        ++rows;
        for (int i = 0; i < columns; ++i) (void)s.value(i);
    }
    return rows;
}

// Ten exams per PPP in place of the company's own, each of its own nature
// (the listing takes a worker's latest exam of each nature), types in turn
// "1", "2", "S", "T" and "A", on dates from 2019 to 2024.
void addExams(const QString& database, int exams) {
    fb::Connection c = fb::Connection::attach({database, "SYSDBA", "masterkey"});
    fb::Transaction t(c);
    t.executeImmediate("delete from mov_exame");
    fb::Statement insert(t, QStringLiteral("insert into mov_exame (cod_mov, data, tipo, natureza, descricao) values "
                                           "(:M, :D, :T, :N, :X)"));
    const char* const tipos[] = {"1", "2", "S", "T", "A"};
    const QDate start(2019, 1, 1);
    for (int i = 0; i < exams; ++i) {
        insert.setParameter(QStringLiteral("M"), i / 10 + 1);
        insert.setParameter(QStringLiteral("D"), start.addDays((i * 37) % 2190));
        insert.setParameter(QStringLiteral("T"), QString::fromLatin1(tipos[i % 5]));
        insert.setParameter(QStringLiteral("N"), QStringLiteral("EXAME %1").arg(i % 10));
        insert.setParameter(QStringLiteral("X"), QStringLiteral("Audiometria tonal e vocal, exame %1.").arg(i));
        insert.execute();
        if (i % 5000 == 4999) t.commitRetaining();
    }
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int exams = argc > 1 ? std::max(100, atoi(argv[1])) : 100000;
    BenchCompany company(exams / 10);
    company.writeProgramIni();
    addExams(company.databasePath(), exams);

    fb::Connection c = fb::Connection::attach({company.databasePath(), "SYSDBA", "masterkey"});
    fb::Transaction tx(c);
    const long long rows = bareSelection(tx, 6);  // warms the cache for both sides

    struct Period {
        const char* name;
        const char* de;
        const char* ate;
    };
    const Period periods[] = {{"March 2024", "01/03/2024", "31/03/2024"}, {"year 2024", "01/01/2024", "31/12/2024"}};
    std::vector<Cost> bare, bareShort;
    std::vector<std::vector<Cost>> listings(std::size(periods));
    std::vector<QString> said(std::size(periods));
    for (int run = 0; run < 3; ++run) {
        bare.push_back(measure([&] { bareSelection(tx, 6); }));
        bareShort.push_back(measure([&] { bareSelection(tx, 5); }));
        for (size_t p = 0; p < std::size(periods); ++p)
            listings[p].push_back(measure([&] {
                QString out, err;
                QTextStream o(&out), e(&err);
                const QStringList arguments{"listagem", "exames", "--firma", "1", "--de", periods[p].de, "--ate",
                                            periods[p].ate, "--pdf", company.folder() + QStringLiteral("/exames.pdf")};
                if (cli::runCli(company.folder(), arguments, o, e) != 0)
                    std::fprintf(stderr, "vxppp-cli falhou: %s\n", qPrintable(err));
                said[p] = out.trimmed();
            }));
    }
    // The listing reads the description of the exams it lists only, so the
    // stricter floor leaves every description unread.
    const Cost whole = median(bare), floor = median(bareShort);
    std::printf("Overdue exams to PDF, %d exams, %lld of workers still employed (median of 3, offscreen)\n", exams, rows);
    std::printf("  bare selection, every column:      %8.1f ms wall, %8.1f ms processor\n", whole.wall, whole.cpu);
    std::printf("  bare selection, no description:    %8.1f ms wall, %8.1f ms processor  (the floor)\n", floor.wall,
                floor.cpu);
    for (size_t p = 0; p < std::size(periods); ++p) {
        const Cost listing = median(listings[p]);
        std::printf("  listing, %-11s               %8.1f ms wall, %8.1f ms processor  ratio wall %.2f, processor %.2f  (%s)\n",
                    periods[p].name, listing.wall, listing.cpu, listing.wall / floor.wall, listing.cpu / floor.cpu,
                    qPrintable(said[p]));
    }
    std::printf("  target: a month within 3.00x the floor\n");
    return 0;
}
