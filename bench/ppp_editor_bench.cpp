// Opens the PPP editor on a company with 50,000 PPPs (a few rows per section
// each) and moves from the first PPP to the last through its navigator,
// letting the screen repaint after each move, beside the bare queries that
// read the same rows through the Firebird layer.
// Targets: opening within 2x the bare queries; every move under 10 ms.
// With --servidor the same company is measured again through a private
// Firebird server on the loopback (tests/server/firebird_server.sh), as
// workstations sharing a company reach it.
//
//   build/bin/ppp_editor_bench [ppps] [moves] [--servidor]   (moves: all of them unless given)

#include "bench_support.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/sDM.h"
#include "controls/TeDBNavegador.h"
#include "ppp/ppp_editor_data.h"
#include "ppp/editor/sMovPPP1.h"
#include "test_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// What opening reads, as bare statements: every PPP, the first PPP's
// sections and item 14, the registries and the company.
// What one move reads: the new PPP's six sections and item 14.
double bareMove(fb::Transaction& tx, int code) {
    QElapsedTimer t;
    t.start();
    auto readAll = [&](const QString& sql) {
        fb::Statement s(tx, sql);
        s.setParameter("codigo", code);
        s.execute();
        while (s.fetch())
            for (int i = 0; i < s.columnCount(); ++i) (void)s.value(i);
    };
    for (const char* table : {"MOV_CAT", "MOV_DESC", "MOV_EXPOSICAO", "MOV_RESPONSAVEL", "MOV_EXAME", "MOV_MEDICO"})
        readAll(QString("select * from %1 where cod_mov = :codigo order by codigo").arg(table));
    readAll("select m.DT_FINAL, M.DT_INICIAL, f.REQUISITOS_ATIVIDADE from MOV_DESC m left outer join funcao f "
            "on f.codigo = m.cod_funcao where m.cod_mov = :codigo order by m.dt_inicial, m.codigo");
    return ms(t);
}

double bareOpen(fb::Connection& c) {
    QElapsedTimer t;
    t.start();
    fb::Transaction tx(c);
    auto readAll = [&](const QString& sql, const QVariant& code = {}) {
        fb::Statement s(tx, sql);
        if (!code.isNull()) s.setParameter("codigo", code);
        s.execute();
        while (s.fetch())
            for (int i = 0; i < s.columnCount(); ++i) (void)s.value(i);
    };
    readAll("select * from MOV order by CODIGO");
    for (const char* table : {"MOV_CAT", "MOV_DESC", "MOV_EXPOSICAO", "MOV_RESPONSAVEL", "MOV_EXAME", "MOV_MEDICO"})
        readAll(QString("select * from %1 where cod_mov = :codigo order by codigo").arg(table), 172);
    readAll("select * from FUNCAO order by CODIGO");
    readAll("select * from SETOR order by CODIGO");
    readAll("select * from responsavel order by CODIGO");
    readAll("select * from medico order by CODIGO");
    readAll("select * from EMPRESA order by codigo");
    readAll("select m.DT_FINAL, M.DT_INICIAL, f.REQUISITOS_ATIVIDADE from MOV_DESC m left outer join funcao f "
            "on f.codigo = m.cod_funcao where m.cod_mov = :codigo order by m.dt_inicial, m.codigo",
            172);
    return ms(t);
}

// The editor and the bare queries on `database`, as `where` says.
void benchEditor(const char* where, const BenchCompany& company, const QString& database, const QString& user,
                 const QString& password, int ppps, int maxMoves) {
    SilentPrompts prompts;
    TfrmDM dm(prompts, company.folder());
    dm.vgbusuarioBD = user;
    dm.vgbSenhaBD = password;
    dm.setDatabaseName(database);

    fb::Connection bare = fb::Connection::attach({database, user, password});
    {
        // Warm the page cache for both sides: the first pass over freshly
        // written tables also tidies their record versions.
        bareOpen(bare);
        fb::Transaction warm(bare);
        bareMove(warm, 172 + ppps / 2);
    }
    std::vector<double> bareRuns, openRuns;
    for (int i = 0; i < 3; ++i) {
        bareRuns.push_back(bareOpen(bare));
        QElapsedTimer t;
        t.start();
        TfrmMovPPP1 editor(dm);
        editor.show();
        QCoreApplication::processEvents();
        openRuns.push_back(ms(t));
    }
    std::sort(bareRuns.begin(), bareRuns.end());
    std::sort(openRuns.begin(), openRuns.end());

    TfrmMovPPP1 editor(dm);
    editor.show();
    QCoreApplication::processEvents();
    std::vector<double> moves;
    QElapsedTimer t;
    while (!editor.dsMov().eof() && int(moves.size()) < maxMoves) {
        t.restart();
        editor.navigator()->next();
        QCoreApplication::processEvents();
        moves.push_back(ms(t));
    }
    std::sort(moves.begin(), moves.end());
    std::vector<double> bareMoves;
    {
        fb::Transaction tx(bare);
        for (int code = 172; code < 172 + ppps; code += std::max(1, ppps / 200)) bareMoves.push_back(bareMove(tx, code));
    }
    std::sort(bareMoves.begin(), bareMoves.end());
    const double open = openRuns[1], bareTime = bareRuns[1];
    std::printf("PPP editor, %d PPPs, %s (median of 3 opens, offscreen)\n", ppps, where);
    std::printf("  open:          %8.1f ms   bare queries: %8.1f ms   ratio %.2f (target <= 2.00)\n", open,
                bareTime, open / bareTime);
    const double moveMedian = moves[moves.size() / 2], bareMoveMedian = bareMoves[bareMoves.size() / 2];
    const auto over10 = std::count_if(moves.begin(), moves.end(), [](double m) { return m >= 10.0; });
    std::printf("  moves: %zu, median %.2f ms, 99th %.2f ms, 99.9th %.2f ms, worst %.2f ms, %lld of 10 ms or more "
                "(target < 10 ms each)\n",
                moves.size(), moveMedian, moves[moves.size() * 99 / 100], moves[moves.size() * 999 / 1000],
                moves.back(), static_cast<long long>(over10));
    std::printf("  bare queries of one move: median %.2f ms, worst %.2f ms; move / bare queries %.2f\n",
                bareMoveMedian, bareMoves.back(), moveMedian / bareMoveMedian);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const bool alsoOnServer = args.contains("--servidor");
    const QStringList counts = args.filter(QRegularExpression("^[0-9]+$"));
    const int ppps = counts.isEmpty() ? 50000 : std::max(10, counts[0].toInt());
    const int maxMoves = counts.size() > 1 ? std::max(1, counts[1].toInt()) : ppps;
    BenchCompany company(ppps);
    benchEditor("embedded engine", company, company.databasePath(), "SYSDBA", "masterkey", ppps, maxMoves);
    if (alsoOnServer) {
        const TestServer server = TestServer::start();
        const QString copy = server.dataFolder + "/PPP00001.GDB";
        if (!QFile::copy(company.databasePath(), copy)) return 1;
        benchEditor("server on loopback", company, server.databaseName(copy), server.user, server.password, ppps,
                    maxMoves);
    }
    return 0;
}
