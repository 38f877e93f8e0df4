// The synchronisation with the payroll against a real company database: a
// payroll imported once, then changed as a month of an office's work changes
// it, then compared and applied.
#include "payroll_sync_fixture.h"

#include "data/empty_section_rows.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "payroll/import/import_texts.h"

#include <QDate>

using payroll::Proposal;
using payroll::ProposalKind;

namespace {

// A const view of findProposal for checks; a test that must change a proposal casts the constness
// away.
const Proposal* find(payroll::PayrollSync& sync, ProposalKind kind, int code) { return findProposal(sync, kind, code); }

}  // namespace

TEST_F(PayrollSyncTest, ProposesEachChangeOfTheMonthAndWritesWhatIsTicked) {
    importMonthOne();
    // EVA's PPP was issued and finalized.
    run(QStringLiteral("update MOV set STATUS = 'B' where COD_FUNC_FO = '00005'"));
    // An exposure of BRUNO's that had already ended keeps its own date.
    run(QStringLiteral("insert into MOV_EXPOSICAO (COD_MOV, DT_INICIAL, DT_FINAL, FATOR_RISCO) values "
                       "((select CODIGO from MOV where COD_FUNC_FO = '00002'), '2019-01-01', '2019-12-31', 'ANTIGO')"));
    // Defaults: CARLA moves to function 11 and FABIO goes to sector 3.
    writeMonthTwo();

    payroll::PayrollSync& sync = openSync();
    // incluirDemitidos lets GIL, dismissed with no PPP, be proposed; dataMudanca is the date a
    // move takes effect.
    sync.read({.incluirDemitidos = true, .dataMudanca = kMudanca});

    // One proposal per change of month two. DAVI, absent from the payroll, appears as ForaDaFolha.
    const std::vector<std::pair<ProposalKind, int>> expected = {
        {ProposalKind::Admissao, 6},       {ProposalKind::DemitidoSemPpp, 7}, {ProposalKind::DadosPessoais, 1},
        {ProposalKind::DadosPessoais, 5},  {ProposalKind::Demissao, 2},       {ProposalKind::Mudanca, 3},
        {ProposalKind::NovoSetor, 3},      {ProposalKind::NomeSetor, 2},      {ProposalKind::NovaFuncao, 12},
        {ProposalKind::NomeFuncao, 11},    {ProposalKind::ForaDaFolha, 4},
    };
    // The size check rules out any proposal beyond these eleven.
    EXPECT_EQ(sync.proposals().size(), expected.size());
    for (const auto& [kind, code] : expected)
        EXPECT_NE(find(sync, kind, code), nullptr) << payroll::kindTitle(kind).toStdString() << " " << code;
    // Only ANA and EVA changed personal data.
    EXPECT_EQ(sync.count(ProposalKind::DadosPessoais), 2);

    const Proposal& ana = *find(sync, ProposalKind::DadosPessoais, 1);
    // Only ANA's name and work card changed, so she has exactly two lines, in that order.
    ASSERT_EQ(ana.changes.size(), 2u) << "only what changed, field by field";
    EXPECT_EQ(ana.changes[0].label, QStringLiteral("Nome"));
    EXPECT_EQ(ana.changes[0].before, QStringLiteral("ANA"));
    EXPECT_EQ(ana.changes[0].after, QStringLiteral("ANA PAULA"));
    EXPECT_EQ(ana.changes[1].label, QStringLiteral("CTPS"));
    // EVA's PPP was set to STATUS 'B' above, so her rename is listed with a reason and cannot be
    // applied.
    EXPECT_EQ(find(sync, ProposalKind::DadosPessoais, 5)->notApplied, QStringLiteral("finalizado, não alterado"));
    EXPECT_FALSE(find(sync, ProposalKind::DadosPessoais, 5)->applicable());
    // An employee gone from the payroll is only listed, never written.
    EXPECT_FALSE(find(sync, ProposalKind::ForaDaFolha, 4)->applicable());
    // The line shows the new function's code and its month-two name.
    EXPECT_EQ(afterOf(*find(sync, ProposalKind::Mudanca, 3), "Função"), QStringLiteral("11 - SOLDADOR"));

    // The user keeps FABIO's hiring for later.
    const_cast<Proposal*>(find(sync, ProposalKind::Admissao, 6))->ticked = false;
    // Of the eleven proposals, EVA's and DAVI's cannot be applied and FABIO's is unticked, so 11 −
    // 2 − 1 = 8 are written.
    sync.applyAll();
    EXPECT_EQ(sync.failures(), 0) << sync.results().front().text.toStdString();
    EXPECT_EQ(sync.resultSummary(), QStringLiteral("8 atualizados, 0 com erro"));

    // pppOf returns 0 when no MOV row carries the code.
    EXPECT_EQ(pppOf(6), 0) << "unticked: not written";
    EXPECT_EQ(committed(QStringLiteral("select NOME from MOV where CODIGO = :CODE"), pppOf(1)).toString(),
              QStringLiteral("ANA PAULA"));
    EXPECT_EQ(committed(QStringLiteral("select NOME from MOV where CODIGO = :CODE"), pppOf(5)).toString(),
              QStringLiteral("EVA")) << "a finalized PPP is never changed";
    EXPECT_EQ(committed(QStringLiteral("select NOME from SETOR where CODIGO = 2")).toString(), QStringLiteral("ESCRITÓRIO"));
    EXPECT_EQ(committed(QStringLiteral("select CBO from FUNCAO where CODIGO = 12")).toString(), QStringLiteral("517330"));
    // DAVI's PPP is still there after the synchronisation.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV where COD_FUNC_FO = '00004'")).toInt(), 1)
        << "nothing is ever deleted";

    // GIL, dismissed before he had a PPP: a PPP born closed at his dismissal.
    const int gil = pppOf(7);
    // GIL's admission proposal created his PPP even though he was already dismissed.
    ASSERT_NE(gil, 0);
    EXPECT_EQ(committed(QStringLiteral("select DT_DEMISSAO from MOV where CODIGO = :CODE"), gil).toDate(),
              QDate(2026, 2, 27));
    EXPECT_EQ(committed(QStringLiteral("select DT_FINAL from MOV_DESC where COD_MOV = :CODE"), gil).toDate(),
              QDate(2026, 2, 27));
    // Function 10's two default exposures, both ending at the dismissal.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_EXPOSICAO where COD_MOV = :CODE"), gil).toInt(), 2);
    // With FABIO unticked, GIL's is the only new PPP, so it takes the generator's next value, 6.
    EXPECT_EQ(gil, 6) << "its code comes from the generator, which the import left at 5";

    // A second reading finds nothing left to do but the listing.
    sync.read({.incluirDemitidos = true, .dataMudanca = kMudanca});
    std::vector<ProposalKind> applicable;
    for (const Proposal& p : sync.proposals())
        if (p.applicable()) applicable.push_back(p.kind);
    // Every ticked change was written, so only FABIO's admission is still applicable.
    EXPECT_EQ(applicable, std::vector<ProposalKind>{ProposalKind::Admissao}) << "only what the user kept back";
}

TEST_F(PayrollSyncTest, ADismissalClosesExactlyTheOpenPeriodsOfThatPpp) {
    importMonthOne();
    // Read before month two is written; CARLA's PPP is the control, since her periods must not
    // move.
    const int bruno = pppOf(2);
    const int carla = pppOf(3);
    // A closed exposure, a doctor and a responsible of BRUNO's, open and closed.
    run(QStringLiteral("insert into MOV_EXPOSICAO (COD_MOV, DT_INICIAL, DT_FINAL, FATOR_RISCO) values (%1, "
                       "'2019-01-01', '2019-12-31', 'ANTIGO')").arg(bruno));
    // The doctor's period now has a start, so it counts as an open period to close.
    run(QStringLiteral("update MOV_MEDICO set DT_INICIAL = '2020-01-02' where COD_MOV = %1").arg(bruno));
    run(QStringLiteral("insert into MOV_RESPONSAVEL (COD_MOV, DT_INICIAL, DT_FINAL) values (%1, '2020-01-02', "
                       "'2021-06-30')").arg(bruno));
    writeMonthTwo();

    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    // Only BRUNO's dismissal is ticked, so nothing else is written.
    for (Proposal& p : sync.proposals()) p.ticked = p.kind == ProposalKind::Demissao;
    sync.applyAll();
    ASSERT_EQ(sync.failures(), 0);

    const QDate dismissal(2026, 3, 10);
    // 10/03/2026 is BRUNO's dismissal date in month two.
    EXPECT_EQ(committed(QStringLiteral("select DT_DEMISSAO from MOV where CODIGO = :CODE"), bruno).toDate(), dismissal);
    // The import's responsible row holds nothing: no period, left as it is.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_RESPONSAVEL where COD_MOV = :CODE and "
                                       "COD_RESPONSAVEL is null and DT_INICIAL is null and DT_FINAL is null"),
                        bruno)
                  .toInt(),
              1);
    // Rows that emptySectionRowSql counts as empty are excluded, like the import's bare
    // responsible row checked above.
    for (const char* table : {"MOV_DESC", "MOV_EXPOSICAO", "MOV_MEDICO", "MOV_RESPONSAVEL"}) {
        SCOPED_TRACE(table);
        const auto rows = committedRows(QStringLiteral("select DT_FINAL from %1 x where COD_MOV = %2 and not %3 order by CODIGO")
                                            .arg(QLatin1String(table))
                                            .arg(bruno)
                                            .arg(emptySectionRowSql(QLatin1String(table), QStringLiteral("x"))));
        int closedNow = 0;
        for (const QVariantMap& row : rows) {
            const QDate end = row.value("DT_FINAL").toDate();
            EXPECT_TRUE(end.isValid()) << "no period left open";
            // Counts the rows closed on the dismissal date itself.
            closedNow += end == dismissal;
        }
        // Each of these two tables has one row that had already ended. Exposures: two defaults
        // plus 'ANTIGO' make 3 rows, of which 2 are closed now. Responsible: only the 2021 row
        // remains, so 0 are closed now.
        EXPECT_EQ(closedNow, int(rows.size()) - (QLatin1String(table) == QLatin1String("MOV_EXPOSICAO") ||
                                                           QLatin1String(table) == QLatin1String("MOV_RESPONSAVEL")
                                                       ? 1
                                                       : 0))
            << "a period that had ended keeps its date";
    }
    // CARLA's open placement is still open.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_DESC where COD_MOV = :CODE and DT_FINAL is null"), carla)
                  .toInt(),
              1)
        << "another PPP's periods stay open";
}

TEST_F(PayrollSyncTest, AMoveClosesThePlacementAndExposuresTheDayBeforeAndOpensTheNewFunctions) {
    importMonthOne();
    const int carla = pppOf(3);
    writeMonthTwo();
    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    // Only CARLA's move and the function renames are ticked.
    for (Proposal& p : sync.proposals())
        p.ticked = p.kind == ProposalKind::Mudanca || p.kind == ProposalKind::NomeFuncao;
    sync.applyAll();
    ASSERT_EQ(sync.failures(), 0) << sync.results().front().text.toStdString();

    const auto desc = committedRows(
        QStringLiteral("select COD_SETOR, COD_FUNCAO, DT_INICIAL, DT_FINAL from MOV_DESC where COD_MOV = %1 order by CODIGO")
            .arg(carla));
    // The old placement is closed and a new one is opened.
    ASSERT_EQ(desc.size(), 2u);
    // kMudanca is 01/03/2026, so the old placement ends on 28/02/2026.
    EXPECT_EQ(desc[0].value("DT_FINAL").toDate(), kMudanca.addDays(-1));
    EXPECT_EQ(desc[1].value("COD_FUNCAO").toInt(), 11);
    // Only the function changed; the sector is carried over from the old placement.
    EXPECT_EQ(desc[1].value("COD_SETOR").toInt(), 1);
    EXPECT_EQ(desc[1].value("DT_INICIAL").toDate(), kMudanca);
    EXPECT_TRUE(desc[1].value("DT_FINAL").isNull());

    // Function 10's two defaults end the day before; 11's one begins.
    const auto exposures = committedRows(
        QStringLiteral("select FATOR_RISCO, DT_INICIAL, DT_FINAL from MOV_EXPOSICAO where COD_MOV = %1 order by CODIGO")
            .arg(carla));
    // The two closed exposures of function 10, followed by the one opened for function 11.
    ASSERT_EQ(exposures.size(), 3u);
    EXPECT_EQ(exposures[0].value("DT_FINAL").toDate(), kMudanca.addDays(-1));
    EXPECT_EQ(exposures[1].value("DT_FINAL").toDate(), kMudanca.addDays(-1));
    // Function 11's single default exposure, as addFunction(11, 1) set it up.
    EXPECT_EQ(exposures[2].value("FATOR_RISCO").toString(), QStringLiteral("RISCO 1"));
    EXPECT_EQ(exposures[2].value("DT_INICIAL").toDate(), kMudanca);
    EXPECT_TRUE(exposures[2].value("DT_FINAL").isNull());

    // A change dated before the placement began cannot close it the day before.
    writeMonthTwo({.carlaFunction = "10"});
    sync.read({.dataMudanca = kMudanca});
    const Proposal* back = find(sync, ProposalKind::Mudanca, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->notApplied.startsWith(QStringLiteral("a data da mudança (01/03/2026) não é posterior")))
        << back->notApplied.toStdString();
}

TEST_F(PayrollSyncTest, ADismissalDatedBeforeThePeriodsItWouldCloseIsListedNotWritten) {
    importMonthOne();
    payroll_tables::writeSecao(firma1, {{"1", "SETOR 1", ""}, {"2", "SETOR 2", ""}});
    payroll_tables::writeFuncao(firma1, {{"10", "FUNCAO 10", ""}, {"11", "FUNCAO 11", ""}});
    // The PPPs began on 02/01/2020 (the admission); the payroll's dates are typed wrong.
    payroll_tables::writeFunciona(
        firma1, {{.codigo = "2", .nome = "BRUNO", .funcao = "10", .situacao = "D", .demissao = "20191231"},
                 {.codigo = "8", .nome = "HUGO", .funcao = "10", .situacao = "D", .admissao = "20250101",
                  .demissao = "20241231"}});
    payroll::PayrollSync& sync = openSync();
    sync.read({.incluirDemitidos = true, .dataMudanca = kMudanca});

    const Proposal* bruno = find(sync, ProposalKind::Demissao, 2);
    ASSERT_NE(bruno, nullptr);
    // BRUNO's placement began on 02/01/2020, so a dismissal on 31/12/2019 cannot close it.
    EXPECT_EQ(bruno->notApplied, QStringLiteral("a demissão (31/12/2019) é anterior ao início da lotação atual (02/01/2020)"));
    const Proposal* hugo = find(sync, ProposalKind::DemitidoSemPpp, 8);
    ASSERT_NE(hugo, nullptr);
    // HUGO has no PPP; his dismissal is checked against his own admission instead.
    EXPECT_EQ(hugo->notApplied, QStringLiteral("a demissão (31/12/2024) é anterior à admissão (01/01/2025)"));
    sync.applyAll();
    // No result line is written at all: nothing was attempted.
    EXPECT_TRUE(sync.results().empty());
    EXPECT_TRUE(committed(QStringLiteral("select DT_DEMISSAO from MOV where CODIGO = :CODE"), pppOf(2)).isNull());
    EXPECT_EQ(pppOf(8), 0);
}

TEST_F(PayrollSyncTest, AnEmployeeThatFailsLeavesTheOthersWritten) {
    importMonthOne();
    writeMonthTwo({.fabioSector = "99"});  // a sector neither the payroll nor the company has
    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    // Applies the proposals as they were read, FABIO's admission with sector 99 included.
    sync.applyAll();

    ASSERT_EQ(sync.failures(), 1);
    const auto failed = std::find_if(sync.results().begin(), sync.results().end(),
                                     [](const payroll::SyncResult& r) { return !r.ok(); });
    // The message names the employee by code and name, then a carriage return, then the database
    // error.
    EXPECT_TRUE(failed->text.startsWith(QStringLiteral("Funcionário 6 - FABIO: não gravado.\rERRO: "))) << failed->text.toStdString();
    // The foreign-key violation on MOV's sector reaches the message.
    EXPECT_TRUE(failed->text.contains(QStringLiteral("FK_MOV_SETOR"))) << failed->text.toStdString();
    // FABIO's failed write left nothing behind, while the other employees below were still
    // written.
    EXPECT_EQ(pppOf(6), 0) << "nothing of the failed employee stays";
    EXPECT_EQ(committed(QStringLiteral("select NOME from MOV where CODIGO = :CODE"), pppOf(1)).toString(),
              QStringLiteral("ANA PAULA"));
    EXPECT_EQ(committed(QStringLiteral("select DT_DEMISSAO from MOV where CODIGO = :CODE"), pppOf(2)).toDate(),
              QDate(2026, 3, 10));
}

TEST_F(PayrollSyncTest, ALostConnectionStopsAtOnceAndWhatWasCommittedIsTheWrittenList) {
    importMonthOne();
    std::vector<payroll_tables::Funciona> hires;
    // Forty new employees, codes 100 to 139, all in function 10.
    for (int i = 100; i < 140; ++i) hires.push_back({.codigo = std::to_string(i), .nome = "NOVO", .funcao = "10"});
    payroll_tables::writeFunciona(firma1, hires);
    payroll_tables::writeSecao(firma1, {{"1", "SETOR 1", ""}});
    payroll_tables::writeFuncao(firma1, {{"10", "FUNCAO 10", ""}});

    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    // All forty are absent from month one, so each is an admission.
    ASSERT_EQ(sync.count(ProposalKind::Admissao), 40);
    sync.startApplying();
    // Even with a zero time budget, each advance writes one employee, so five calls produce the
    // five results checked below.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(sync.advance(std::chrono::nanoseconds(0)));
    // The attachment ended under the synchronisation, as a server shutting
    // down or an administrator would end it.
    endTheProgramsAttachment();
    // applyAll resumes where advance stopped; its first write meets the lost connection.
    sync.applyAll();

    // Five employees written plus one error line. The remaining 40 − 5 − 1 = 34 appear only in the
    // summary.
    ASSERT_EQ(sync.results().size(), 6u) << "the employees left are not listed one by one";
    for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(sync.results()[i].ok());
    EXPECT_FALSE(sync.results()[5].ok());
    EXPECT_TRUE(sync.results()[5].text.contains(payroll::import_texts::kConexaoPerdida)) << sync.results()[5].text.toStdString();
    EXPECT_EQ(sync.resultSummary(), QStringLiteral("5 atualizados, 1 com erro; cancelado: 34 não aplicados"));
    // Only the five written before the loss are committed.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV where NOME = 'NOVO'")).toInt(), 5);
}

// A function renamed or given another CBO in the payroll: proposed with what
// changes; applied, it reaches the open periods of the PPPs not finalized,
// while a closed period and a finalized PPP keep what they were recorded with.
TEST_F(PayrollSyncTest, AFunctionsNewNameOrCboReachesOnlyOpenPeriodsOfPppsNotFinalized) {
    importMonthOne();
    // EVA's PPP is finalized, so its placement must keep its old CBO.
    run(QStringLiteral("update MOV set STATUS = 'B' where COD_FUNC_FO = '00005'"));
    // DAVI left function 10 last year: that period is closed.
    run(QStringLiteral("update MOV_DESC set DT_FINAL = '2025-12-31' where COD_MOV = %1").arg(pppOf(4)));
    payroll_tables::writeSecao(firma1, {{"1", "SETOR 1", ""}, {"2", "SETOR 2", ""}});
    // Function 10 gains a CBO under the same name; function 11 gains a new name plus a CBO missing
    // from the CBO table.
    payroll_tables::writeFuncao(firma1, {{"10", "FUNCAO 10", "517330"},       // a new CBO only
                                         {"11", "FUNCAO ONZE", "999999"}});  // a name, and a CBO the table lacks
    // The employees are as in month one, so only function proposals arise.
    payroll_tables::writeFunciona(firma1, {{.codigo = "1", .nome = "ANA", .funcao = "10"},
                                           {.codigo = "2", .nome = "BRUNO", .funcao = "10"},
                                           {.codigo = "3", .nome = "CARLA", .funcao = "10"},
                                           {.codigo = "4", .nome = "DAVI", .funcao = "10"},
                                           {.codigo = "5", .nome = "EVA", .funcao = "10"}});
    payroll::PayrollSync& sync = openSync();
    sync.read({});
    EXPECT_EQ(payroll::kindTitle(ProposalKind::NomeFuncao), QStringLiteral("Funções com outro nome ou CBO"));
    const Proposal* cbo = find(sync, ProposalKind::NomeFuncao, 10);
    ASSERT_NE(cbo, nullptr);
    ASSERT_EQ(cbo->changes.size(), 1u);
    EXPECT_EQ(cbo->changes[0].label, QStringLiteral("CBO"));
    // Function 10 had no CBO before, so the "before" side is empty.
    EXPECT_EQ(cbo->changes[0].before, QString());
    EXPECT_EQ(cbo->changes[0].after, QStringLiteral("517330"));
    const Proposal* nome = find(sync, ProposalKind::NomeFuncao, 11);
    ASSERT_NE(nome, nullptr);
    ASSERT_EQ(nome->changes.size(), 2u);
    EXPECT_EQ(afterOf(*nome, "Nome"), QStringLiteral("FUNCAO ONZE"));
    // The unknown CBO is shown with an explanation instead of a value, and the current CBO is
    // kept.
    EXPECT_EQ(afterOf(*nome, "CBO"), QStringLiteral("(CBO 999999 não existe na tabela de CBO; o atual é mantido)"));

    // Only the registry changes: DAVI's closed placement is not to move.
    for (Proposal& p : sync.proposals()) p.ticked = p.kind == ProposalKind::NomeFuncao;
    sync.applyAll();
    EXPECT_EQ(sync.failures(), 0);
    EXPECT_EQ(committed(QStringLiteral("select CBO from FUNCAO where CODIGO = 10")).toString(), QStringLiteral("517330"));
    // Blank CBOs are trimmed and coalesced to empty, so "FUNCAO ONZE|" shows the new name with no
    // CBO written.
    EXPECT_EQ(committed(QStringLiteral("select NOME || '|' || coalesce(trim(CBO), '') from FUNCAO where CODIGO = 11"))
                  .toString(),
              QStringLiteral("FUNCAO ONZE|"));
    // Reads the CBO on the placement of the given employee's PPP.
    const auto recordedCbo = [&](int payrollCode) {
        return committed(QStringLiteral("select trim(FUNCAO_CBO) from MOV_DESC where COD_MOV = :CODE"), pppOf(payrollCode))
            .toString();
    };
    // ANA, BRUNO and CARLA have open placements in PPPs that are not finalized, so they receive
    // the new CBO.
    for (int open : {1, 2, 3}) EXPECT_EQ(recordedCbo(open), QStringLiteral("517330")) << open;
    EXPECT_EQ(recordedCbo(4), QString()) << "a closed period";
    EXPECT_EQ(recordedCbo(5), QString()) << "a finalized PPP";
}
