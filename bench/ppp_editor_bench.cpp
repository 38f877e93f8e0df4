// Opens the PPP editor on a company with 5,000 PPPs (a few rows per section
// each) and moves from the first PPP to the last through its navigator,
// letting the screen repaint after each move, beside the bare queries that
// read the same rows through the Firebird layer.
// Targets: opening within 2x the bare queries; every move under 50 ms.
// With --servidor the same company is measured again through a private
// Firebird server on the loopback (tests/server/firebird_server.sh), as
// workstations sharing a company reach it.
//
//   build/bin/ppp_editor_bench [ppps] [--servidor]

#include "bench_support.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/sDM.h"
#include "controls/TeDBNavegador.h"
#include "ppp/ppp_editor_data.h"
#include "ppp/sMovPPP1.h"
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
                 const QString& password, int ppps) {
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
    while (!editor.dsMov().eof()) {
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
    std::printf("  moves: %zu, median %.2f ms, 99th %.2f ms, worst %.2f ms (target < 50 ms each)\n", moves.size(),
                moves[moves.size() / 2], moves[moves.size() * 99 / 100], moves.back());
    std::printf("  bare queries of one move: median %.2f ms, worst %.2f ms\n", bareMoves[bareMoves.size() / 2],
                bareMoves.back());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const bool alsoOnServer = args.contains("--servidor");
    const QStringList counts = args.filter(QRegularExpression("^[0-9]+$"));
    const int ppps = counts.isEmpty() ? 5000 : std::max(10, counts.first().toInt());
    BenchCompany company(ppps);
    benchEditor("embedded engine", company, company.databasePath(), "SYSDBA", "masterkey", ppps);
    if (alsoOnServer) {
        const TestServer server = TestServer::start();
        const QString copy = server.dataFolder + "/PPP00001.GDB";
        if (!QFile::copy(company.databasePath(), copy)) return 1;
        benchEditor("server on loopback", company, server.databaseName(copy), server.user, server.password, ppps);
    }
    return 0;
}
