// The synchronisation where a month's payroll, or the PPPs, are not what the
// simple month expects: periods that would end before they begin, a worker
// readmitted, dismissals corrected or undone, blank and impossible values,
// codes repeated, admissions corrected, DOS text, CPF and sex, moves within a
// function, placements recorded by hand, and a stop asked of the program.
#include "payroll_sync_fixture.h"

#include "data/fb/interruption.h"
#include "data/fb/transaction.h"
#include "data/refusal_messages.h"
#include "payroll/import/import_texts.h"

#include <QDate>
#include <csignal>

using payroll::Proposal;
using payroll::ProposalKind;
using payroll_tables::Funciona;

namespace {

// Month one's worker as the payroll still has him.
Funciona worker(const char* codigo, const char* nome) { return {.codigo = codigo, .nome = nome, .funcao = "10"}; }

// Fixture shared by the tests below. All but the code-page test first call importMonthOne, then
// rewrite the payroll tables for the next month and read a sync with openSync; the helpers close
// PPPs, count proposals and list period ends.
class PayrollSyncFaultsTest : public PayrollSyncTest {
public:
    // The sectors and functions of month one, as the company database has them.
    void writeSameRegistries() {
        // Writes the registries exactly as month one had them, so the differences each test makes
        // lie in the worker records it writes to FUNCIONA.
        payroll_tables::writeSecao(firma1, {{"1", "SETOR 1", ""}, {"2", "SETOR 2", ""}});
        payroll_tables::writeFuncao(firma1, {{"10", "FUNCAO 10", ""}, {"11", "FUNCAO 11", ""}});
    }

    // Closes a PPP's periods still open, as a dismissal on `date` did.
    void closePpp(int ppp, const char* date) {
        // Sets the dismissal date on the PPP itself; the loop below then ends that PPP's periods.
        run(QStringLiteral("update MOV set DT_DEMISSAO = '%1' where CODIGO = %2").arg(QLatin1String(date)).arg(ppp));
        // Only rows still open (DT_FINAL null) are given the date, so a period that had already
        // ended keeps its own end. The dismissal test relies on this: its 2019 exposure still ends
        // on 31/12/2019.
        for (const char* table : {"MOV_DESC", "MOV_EXPOSICAO", "MOV_MEDICO", "MOV_RESPONSAVEL"})
            run(QStringLiteral("update %1 set DT_FINAL = '%2' where COD_MOV = %3 and DT_FINAL is null")
                    .arg(QLatin1String(table), QLatin1String(date))
                    .arg(ppp));
    }

    // Counts every proposal carrying this code except NomeSetor ones, so a test can check that a
    // worker drew exactly one proposal, or none, after a read.
    int proposalsFor(int code) {
        return int(std::count_if(sync->proposals().begin(), sync->proposals().end(),
                                 [&](const Proposal& p) { return p.code == code && p.kind != ProposalKind::NomeSetor; }));
    }

    // Lists DT_FINAL for each row of the table belonging to one PPP. Nulls come first, then the
    // dates ascending, with ties ordered by CODIGO. An open period reads as an invalid QDate,
    // equal to QDate(), so {QDate(), QDate()} means two open rows.
    std::vector<QDate> ends(const char* table, int ppp) const {
        std::vector<QDate> dates;
        for (const QVariantMap& row : committedRows(
                 QStringLiteral("select DT_FINAL from %1 where COD_MOV = %2 order by DT_FINAL nulls first, CODIGO")
                     .arg(QLatin1String(table))
                     .arg(ppp)))
            dates.push_back(row.value("DT_FINAL").toDate());
        return dates;
    }
};

}  // namespace

// A dismissal dated before an open exposure began, and a function change not after an open
// exposure's start, are both refused with their reason. A move of sector within the same function
// goes through, and the exposures stay open with their EPI data.
TEST_F(PayrollSyncFaultsTest, ClosingsThatWouldEndAPeriodBeforeItBeganAreRefusedAndASectorMoveKeepsTheExposures) {
    importMonthOne();
    // Exposures recorded on the PPPs: BRUNO's from 01/12/2026, CARLA's from
    // the day her move is dated; on DAVI's the user filled in the EPI.
    run(QStringLiteral("insert into MOV_EXPOSICAO (COD_MOV, DT_INICIAL, FATOR_RISCO) values (2, '2026-12-01', 'CALOR')"));
    // CARLA's exposure starts on the very day her move is dated, 01/03/2026 in the expected
    // reason, so the move is "not after" it and is refused.
    run(QStringLiteral("insert into MOV_EXPOSICAO (COD_MOV, DT_INICIAL, FATOR_RISCO) values (3, '2026-03-01', 'CALOR')"));
    // This touches every exposure row of DAVI's PPP. The final check expects two rows still
    // carrying these values after his move.
    run(QStringLiteral("update MOV_EXPOSICAO set CA_EPI = '98765', C15_9_B = 'S' where COD_MOV = 4"));
    writeSameRegistries();
    // BRUNO is dismissed on 30/11/2026, the day before his 01/12/2026 exposure began, so his
    // dismissal proposal must be refused.
    Funciona bruno = worker("2", "BRUNO");
    bruno.situacao = "D";
    bruno.demissao = "20261130";
    Funciona carla = worker("3", "CARLA");
    // A change of function for CARLA produces a Mudanca proposal, which is then refused because of
    // her exposure.
    carla.funcao = "11";
    Funciona davi = worker("4", "DAVI");
    // DAVI changes only sector and keeps function 10. That is why his exposures are expected to
    // continue.
    davi.secao = "2";
    payroll_tables::writeFunciona(firma1, {worker("1", "ANA"), bruno, carla, davi, worker("5", "EVA")});

    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    // Each tuple is a proposal kind, a worker code and the exact notApplied text the sync must
    // give.
    const std::vector<std::tuple<ProposalKind, int, QString>> refused = {
        {ProposalKind::Demissao, 2, "a demissão (30/11/2026) é anterior ao início de uma exposição aberta (01/12/2026)"},
        {ProposalKind::Mudanca, 3,
         "a data da mudança (01/03/2026) não é posterior ao início de uma exposição aberta (01/03/2026)"},
    };
    for (const auto& [kind, code, reason] : refused) {
        const Proposal* p = findProposal(sync, kind, code);
        ASSERT_NE(p, nullptr) << code;
        EXPECT_EQ(p->notApplied, reason);
    }
    const Proposal* move = findProposal(sync, ProposalKind::Mudanca, 4);
    ASSERT_NE(move, nullptr);
    // The refusal text is printed only if DAVI's move was unexpectedly refused.
    EXPECT_TRUE(move->applicable()) << move->notApplied.toStdString();
    EXPECT_EQ(afterOf(*move, "Exposições"), QStringLiteral("continuam abertas (mesma função)"));

    // Refused proposals are skipped, so no failure is counted. BRUNO's and CARLA's PPPs must come
    // out untouched.
    sync.applyAll();
    ASSERT_EQ(sync.failures(), 0);
    EXPECT_TRUE(committed(QStringLiteral("select DT_DEMISSAO from MOV where CODIGO = 2")).isNull());
    // Three open rows: the exposure inserted above plus those month one left, none of which the
    // refused dismissal closed.
    EXPECT_EQ(ends("MOV_EXPOSICAO", 2), (std::vector<QDate>{{}, {}, {}})) << "nothing of BRUNO's was closed";
    EXPECT_EQ(ends("MOV_DESC", 3), std::vector<QDate>{QDate()}) << "nor of CARLA's";
    // DAVI moved within his function: a new placement, the exposures and
    // what the user recorded on them go on.
    const auto desc = committedRows(
        QStringLiteral("select COD_SETOR, DT_INICIAL, DT_FINAL from MOV_DESC where COD_MOV = 4 order by CODIGO"));
    // DAVI's old placement ends the day before kMudanca, and a second placement opens in sector 2.
    ASSERT_EQ(desc.size(), 2u);
    EXPECT_EQ(desc[0].value("DT_FINAL").toDate(), kMudanca.addDays(-1));
    EXPECT_EQ(desc[1].value("COD_SETOR").toInt(), 2);
    EXPECT_EQ(ends("MOV_EXPOSICAO", 4), (std::vector<QDate>{{}, {}}));
    // Both of DAVI's exposure rows still carry the CA_EPI and C15_9_B values set earlier.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_EXPOSICAO where COD_MOV = 4 and CA_EPI = '98765' and "
                                       "C15_9_B = 'S'"))
                  .toInt(),
              2);
}

// A worker whose PPP was closed by a dismissal comes back with a later admission date. A new PPP
// is created, and the old one keeps its admission and dismissal dates.
TEST_F(PayrollSyncFaultsTest, AReadmissionIsANewContractAndTheOldPppStaysAsItWas) {
    importMonthOne();
    // BRUNO's contract ends on 10/03/2026. His new admission, 01/06/2026, comes after that, so it
    // counts as a readmission.
    closePpp(2, "2026-03-10");
    writeSameRegistries();
    Funciona bruno = worker("2", "BRUNO");
    bruno.admissao = "20260601";
    payroll_tables::writeFunciona(firma1, {worker("1", "ANA"), bruno, worker("3", "CARLA"), worker("4", "DAVI"),
                                           worker("5", "EVA")});

    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    // Exactly one proposal for code 2, the Admissao. The old PPP gets neither an admission change
    // nor an undone dismissal.
    ASSERT_EQ(proposalsFor(2), 1) << "neither a new admission date nor an undone dismissal on the old PPP";
    const Proposal* hire = findProposal(sync, ProposalKind::Admissao, 2);
    ASSERT_NE(hire, nullptr);
    EXPECT_EQ(afterOf(*hire, "Contrato anterior"), QStringLiteral("PPP 2, demitido em 10/03/2026"));
    sync.applyAll();
    // If anything failed, the first result's text is shown.
    ASSERT_EQ(sync.failures(), 0) << sync.results().front().text.toStdString();

    // Both PPPs are found by COD_FUNC_FO '00002', the payroll code written with five digits.
    const auto ppps = committedRows(
        QStringLiteral("select CODIGO, DT_ADM, DT_DEMISSAO from MOV where COD_FUNC_FO = '00002' order by CODIGO"));
    ASSERT_EQ(ppps.size(), 2u);
    EXPECT_EQ(ppps[0].value("DT_ADM").toDate(), QDate(2020, 1, 2)) << "the old contract's PPP as it was issued";
    EXPECT_EQ(ppps[0].value("DT_DEMISSAO").toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(ppps[1].value("DT_ADM").toDate(), QDate(2026, 6, 1));
    EXPECT_TRUE(ppps[1].value("DT_DEMISSAO").isNull());
    // The new PPP's placement starts on the new admission date. Its code is bound from the row
    // read above.
    EXPECT_EQ(committed(QStringLiteral("select DT_INICIAL from MOV_DESC where COD_MOV = :CODE"), ppps[1].value("CODIGO"))
                  .toDate(),
              QDate(2026, 6, 1));

    // Once the new PPP exists, the next read compares the payroll against it and proposes nothing
    // for BRUNO.
    sync.read({.dataMudanca = kMudanca});
    EXPECT_EQ(proposalsFor(2), 0) << "the new contract's PPP is the one compared now";
}

// A dismissal typed wrongly is corrected. A dismissal the payroll no longer has is undone. A
// planned end on an active worker's record is not taken as a dismissal.
TEST_F(PayrollSyncFaultsTest, DismissalsAreCorrectedOrUndoneAndAPlannedEndIsNoDismissal) {
    importMonthOne();
    // BRUNO's dismissal was typed 31/12/2099 and went in, closing his
    // periods; an exposure of his had ended long before.
    run(QStringLiteral("insert into MOV_EXPOSICAO (COD_MOV, DT_INICIAL, DT_FINAL) values (2, '2019-01-01', '2019-12-31')"));
    closePpp(2, "2099-12-31");
    // CARLA's dismissal the payroll undid; DAVI's PPP took his fixed-term
    // contract's planned end for a dismissal.
    closePpp(3, "2026-03-10");
    // DAVI's PPP was closed on his planned end. His payroll record keeps that date but not
    // situacao "D", so the closing is proposed to be undone.
    closePpp(4, "2027-06-30");
    writeSameRegistries();
    Funciona bruno = worker("2", "BRUNO");
    bruno.situacao = "D";
    // The payroll now says 20/12/2026, so BRUNO's 31/12/2099 is proposed to be corrected.
    bruno.demissao = "20261220";
    Funciona davi = worker("4", "DAVI");
    davi.demissao = "20270630";
    Funciona eva = worker("5", "EVA");
    // EVA carries the same planned end, but her PPP is open, so nothing is proposed.
    eva.demissao = "20270630";
    payroll_tables::writeFunciona(firma1, {worker("1", "ANA"), bruno, worker("3", "CARLA"), davi, eva});

    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    struct Expected {
        int code;
        QString before, after;
        bool ticked;
    };
    // BRUNO's correction and DAVI's undo come ticked; CARLA's undo comes unticked. The loop ticks
    // all three so that applyAll writes them.
    for (const Expected& e : {Expected{2, "31/12/2099", "20/12/2026", true}, Expected{3, "10/03/2026", "", false},
                              Expected{4, "30/06/2027", "", true}}) {
        SCOPED_TRACE(e.code);
        Proposal* p = findProposal(sync, ProposalKind::Demissao, e.code);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->applicable()) << p->notApplied.toStdString();
        EXPECT_EQ(p->changes.front().before, e.before);
        EXPECT_EQ(p->changes.front().after, e.after);
        EXPECT_EQ(p->ticked, e.ticked);
        p->ticked = true;
    }
    EXPECT_EQ(proposalsFor(5), 0) << "an active worker's planned end is not a dismissal";
    sync.applyAll();
    ASSERT_EQ(sync.failures(), 0) << sync.results().front().text.toStdString();

    const QDate corrected(2026, 12, 20);
    EXPECT_EQ(committed(QStringLiteral("select DT_DEMISSAO from MOV where CODIGO = 2")).toDate(), corrected);
    EXPECT_EQ(ends("MOV_DESC", 2), std::vector<QDate>{corrected});
    // The correction moves only the ends that the 2099 dismissal set: the two exposures now end on
    // 20/12/2026, and the 2019 one stays.
    EXPECT_EQ(ends("MOV_EXPOSICAO", 2), (std::vector<QDate>{QDate(2019, 12, 31), corrected, corrected}));
    // For CARLA and DAVI the dismissal is cleared and their placement and both exposures reopen.
    for (const int ppp : {3, 4}) {
        SCOPED_TRACE(ppp);
        EXPECT_TRUE(committed(QStringLiteral("select DT_DEMISSAO from MOV where CODIGO = :CODE"), ppp).isNull());
        EXPECT_EQ(ends("MOV_DESC", ppp), std::vector<QDate>{QDate()}) << "the placement open again";
        EXPECT_EQ(ends("MOV_EXPOSICAO", ppp), (std::vector<QDate>{{}, {}}));
    }
    // After applying, a fresh read finds nothing left to propose for workers 2 to 5.
    sync.read({.dataMudanca = kMudanca});
    for (const int code : {2, 3, 4, 5}) EXPECT_EQ(proposalsFor(code), 0) << code;
}

// Blank payroll values leave the PPP's filled values in place and are reported as notices. Dates
// outside the accepted range cause the whole record to be refused and reported as a problem.
TEST_F(PayrollSyncFaultsTest, BlankValuesNeverReplaceTheFilledOnesAndImpossibleDatesRefuseTheirRecord) {
    importMonthOne();
    writeSameRegistries();
    // ANA's name and address are blank. Each produces a notice naming the value the PPP kept.
    Funciona ana = worker("1", "");
    ana.endereco = "";
    Funciona bruno = worker("2", "BRUNO");
    bruno.situacao = "D";
    // 2099 lies beyond the accepted range, so BRUNO's record is refused rather than used for a
    // dismissal.
    bruno.demissao = "20991231";
    Funciona carla = worker("3", "CARLA");
    carla.admissao = "20990101";
    Funciona davi = worker("4", "DAVI");
    // 1895 falls before the lower bound of 01/01/1900.
    davi.nascimento = "18950101";
    payroll_tables::writeFunciona(firma1, {ana, bruno, carla, davi, worker("5", "EVA")});

    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    EXPECT_TRUE(sync.proposals().empty()) << sync.proposals().front().details().toStdString();
    EXPECT_EQ(sync.notices(),
              (QStringList{"Funcionário 1 - ANA (PPP 1): Nome em branco na folha; o PPP manteve \"ANA\".",
                           "Funcionário 1 - ANA (PPP 1): Endereço em branco na folha; o PPP manteve \"RUA DA BAHIA, "
                           "15\"."}));
    const QStringList problems = sync.problems();
    ASSERT_EQ(problems.size(), 3) << problems.join(u'|').toStdString();
    // The upper bound is a year from the day the test runs, so the expected text is built at run
    // time. For example, a run on 15/05/2026 expects 15/05/2027.
    const QString lastDay = QDate::currentDate().addYears(1).toString(QStringLiteral("dd/MM/yyyy"));
    // In the problem text, "\r" separates the worker line from the message.
    EXPECT_EQ(problems[0], QStringLiteral("Código:2 - BRUNO\rA data de demissão 31/12/2099 não é possível (aceitas de "
                                          "01/01/1900 a %1); o registro não foi usado.")
                               .arg(lastDay));
    EXPECT_TRUE(problems[1].contains(QStringLiteral("admissão 01/01/2099"))) << problems[1].toStdString();
    EXPECT_TRUE(problems[2].contains(QStringLiteral("nascimento 01/01/1895"))) << problems[2].toStdString();
    // The refused records still count as the workers' own, so none of them is proposed as being
    // out of the payroll.
    EXPECT_EQ(sync.count(ProposalKind::ForaDaFolha), 0) << "a refused record is still the worker's";

    sync.applyAll();
    // No proposals means nothing is applied and no result is listed.
    EXPECT_TRUE(sync.results().empty());
    EXPECT_EQ(committed(QStringLiteral("select NOME from MOV where CODIGO = 1")).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(committed(QStringLiteral("select ENDERECO from MOV where CODIGO = 1")).toString(),
              QStringLiteral("RUA DA BAHIA, 15"));
}

// A payroll code appearing in more than one record is reported, naming each record's position and
// name. None of those records is written or proposed.
TEST_F(PayrollSyncFaultsTest, ARepeatedPayrollCodeIsRefusedNamingItsRecordsAndNothingOfItIsProposed) {
    importMonthOne();
    writeSameRegistries();
    // "3" twice, and "000004" beside "4": the same numbers.
    payroll_tables::writeFunciona(firma1, {worker("1", "ANA"), worker("2", "BRUNO"), worker("3", "CARLA"),
                                           worker("3", "CARLOS"), worker("4", "DAVI"), worker("000004", "DAVID"),
                                           worker("5", "EVA")});
    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    // Codes compare as numbers, so "000004" repeats "4". Records are counted from 1 in FUNCIONA's
    // order: CARLOS is the fourth record written.
    EXPECT_EQ(sync.problems(),
              (QStringList{"O código 3 aparece em mais de um registro da folha (registro 3: CARLA e registro 4: "
                           "CARLOS); nenhum deles foi gravado.",
                           "O código 4 aparece em mais de um registro da folha (registro 5: DAVI e registro 6: "
                           "DAVID); nenhum deles foi gravado."}));
    EXPECT_TRUE(sync.proposals().empty()) << sync.proposals().front().details().toStdString();
}

// A corrected admission date moves the placement and the exposures that began on the old
// admission. It is refused if an exposure ended before the new date.
TEST_F(PayrollSyncFaultsTest, ACorrectedAdmissionMovesWhatBeganWithIt) {
    importMonthOne();
    // This exposure starts in 2021, after the new admission, so the correction must leave it
    // alone.
    run(QStringLiteral("insert into MOV_EXPOSICAO (COD_MOV, DT_INICIAL, FATOR_RISCO) values (2, '2021-05-01', 'POSTERIOR')"));
    // One of CARLA's exposures ended before her corrected admission.
    run(QStringLiteral("update MOV_EXPOSICAO set DT_FINAL = '2020-01-04' where COD_MOV = 3 and FATOR_RISCO = 'RISCO 1'"));
    writeSameRegistries();
    Funciona bruno = worker("2", "BRUNO");
    // BRUNO's admission moves from 02/01/2020, month one's date, to 06/01/2020.
    bruno.admissao = "20200106";
    Funciona carla = worker("3", "CARLA");
    carla.admissao = "20200106";
    payroll_tables::writeFunciona(firma1, {worker("1", "ANA"), bruno, carla, worker("4", "DAVI"), worker("5", "EVA")});

    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    const Proposal* moved = findProposal(sync, ProposalKind::DadosPessoais, 2);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(afterOf(*moved, "Admissão"), QStringLiteral("06/01/2020"));
    EXPECT_TRUE(moved->applicable());
    const Proposal* refused = findProposal(sync, ProposalKind::DadosPessoais, 3);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->notApplied, QStringLiteral("a nova admissão (06/01/2020) é posterior ao fim de uma exposição "
                                                  "(04/01/2020)"));
    sync.applyAll();
    ASSERT_EQ(sync.failures(), 0);

    EXPECT_EQ(committed(QStringLiteral("select DT_ADM from MOV where CODIGO = 2")).toDate(), QDate(2020, 1, 6));
    EXPECT_EQ(committed(QStringLiteral("select DT_INICIAL from MOV_DESC where COD_MOV = 2")).toDate(), QDate(2020, 1, 6));
    const auto exposures =
        committedRows(QStringLiteral("select DT_INICIAL from MOV_EXPOSICAO where COD_MOV = 2 order by CODIGO"));
    ASSERT_EQ(exposures.size(), 3u);
    // The two exposures that began on 02/01/2020 now begin on 06/01/2020.
    EXPECT_EQ(exposures[0].value("DT_INICIAL").toDate(), QDate(2020, 1, 6));
    EXPECT_EQ(exposures[1].value("DT_INICIAL").toDate(), QDate(2020, 1, 6));
    EXPECT_EQ(exposures[2].value("DT_INICIAL").toDate(), QDate(2021, 5, 1)) << "began later: stays";
    // The MOV_MEDICO row had no start and still has none after the correction.
    EXPECT_TRUE(committed(QStringLiteral("select DT_INICIAL from MOV_MEDICO where COD_MOV = 2")).isNull())
        << "a blank row is not given a start";
    // CARLA's refused correction leaves her admission at 02/01/2020.
    EXPECT_EQ(committed(QStringLiteral("select DT_ADM from MOV where CODIGO = 3")).toDate(), QDate(2020, 1, 2));
}

// Month one is imported here from a FUNCIONA table whose header names code page 850; the next
// month's header does not. The sync and the import both read the unmarked table as 850, say so,
// and propose no name changes.
TEST_F(PayrollSyncFaultsTest, ADosTableWithoutItsCodePageProposesNothingToGarbleTheNames) {
    addSectors({1});
    addFunction(10);
    payroll_tables::writeSecao(firma1, {{"1", "SETOR 1", ""}});
    payroll_tables::writeFuncao(firma1, {{"10", "FUNCAO 10", ""}});
    const std::vector<Funciona> names = {worker("1", "JOSÉ CONCEIÇÃO"), worker("2", "ANTÔNIO GONÇALVES"),
                                         worker("3", "JOÃO")};
    // Imported from the table marked 850; next month's came unmarked.
    payroll_tables::writeFunciona(firma1, names, {}, payroll_tables::cp850(0x02));
    runImport({false, false, true, true});
    // Same names, but the header no longer states the code page.
    payroll_tables::writeFunciona(firma1, names, {}, payroll_tables::cp850(0x00));

    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    // Read as 850, the accented names match what was imported, so nothing is proposed.
    EXPECT_TRUE(sync.proposals().empty()) << sync.proposals().front().details().toStdString();
    EXPECT_EQ(sync.notices(), QStringList{"FUNCIONA.DBF: o cabeçalho não informa o código de página; o texto foi lido "
                                          "como 850 (DOS)."});
    // The import makes the same choice, and says so.
    runImport({false, false, true, true});
    // Reimporting the unmarked table keeps the accented name intact.
    EXPECT_EQ(committed(QStringLiteral("select NOME from MOV where COD_FUNC_FO = '00002'")).toString(),
              QStringLiteral("ANTÔNIO GONÇALVES"));
    const payroll::StepReport& report = reportOf(payroll::ImportStepKind::Funcionario);
    ASSERT_FALSE(report.entries.empty());
    // The import's report opens with the same notice text the sync gave.
    EXPECT_EQ(report.entries.front().text, sync.notices().front());

    // Too little text to tell the page ("JOÃO" reads as a name either way):
    // still no proposal that only reads the same letters another way.
    payroll_tables::writeFunciona(firma1, {names[2]}, {}, payroll_tables::cp850(0x00));
    // With only "JOÃO" in the table, there is still no DadosPessoais proposal for worker 3.
    sync.read({.dataMudanca = kMudanca});
    EXPECT_EQ(findProposal(sync, ProposalKind::DadosPessoais, 3), nullptr);
}

// CPF and sex from the payroll are proposed when valid. A CPF failing its check digits, or a blank
// sex, leaves the PPP's value and is reported as a notice.
TEST_F(PayrollSyncFaultsTest, CpfAndSexChangesAreProposedAndARefusedCpfKeepsThePpps) {
    importMonthOne();
    // BRUNO's PPP already holds a CPF, which the invalid payroll CPF must not replace.
    run(QStringLiteral("update MOV set CPF = '39053344705' where CODIGO = 2"));
    writeSameRegistries();
    Funciona ana = worker("1", "ANA");
    // The payroll CPF is punctuated; the proposal offers the digits only, "52998224725".
    ana.cpf = "529.982.247-25";
    // Payroll sex "2" is proposed as "F".
    ana.sexo = "2";
    Funciona bruno = worker("2", "BRUNO");
    // These digits fail the check-digit test, so only a notice is given.
    bruno.cpf = "111.111.111-12";
    Funciona carla = worker("3", "CARLA");
    carla.sexo = "";  // unknown: says nothing of her
    // The CPF column is written as text, so the punctuated forms above reach the sync as typed.
    payroll_tables::writeFunciona(firma1, {ana, bruno, carla, worker("4", "DAVI"), worker("5", "EVA")}, {}, {},
                                  payroll_tables::CpfField::Text);

    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    // Only ANA's record draws a proposal; BRUNO's and CARLA's draw notices only.
    ASSERT_EQ(sync.proposals().size(), 1u) << sync.proposals().back().details().toStdString();
    const Proposal& p = sync.proposals().front();
    EXPECT_EQ(p.code, 1);
    EXPECT_EQ(afterOf(p, "Sexo"), QStringLiteral("F"));
    EXPECT_EQ(afterOf(p, "CPF"), QStringLiteral("52998224725"));
    EXPECT_EQ(sync.notices(),
              (QStringList{"Funcionário 2 - BRUNO (PPP 2): o CPF \"111.111.111-12\" da folha não confere (dígitos "
                           "verificadores); o PPP manteve \"39053344705\".",
                           "Funcionário 3 - CARLA (PPP 3): Sexo em branco na folha; o PPP manteve \"M\"."}));
    sync.applyAll();
    ASSERT_EQ(sync.failures(), 0);
    // Sex and CPF are checked together as one concatenated string.
    EXPECT_EQ(committed(QStringLiteral("select SEXO || CPF from MOV where CODIGO = 1")).toString(),
              QStringLiteral("F52998224725"));
}

// A move back to the payroll's placement, undoing one recorded on the PPP by hand after the last
// payroll update, carries a caution. applyAll asks about it, with No as the default.
TEST_F(PayrollSyncFaultsTest, AMoveUndoingAPlacementRecordedByHandSinceTheLastUpdateIsAskedAbout) {
    importMonthOne();
    // After the import, the last time the payroll wrote the PPPs, CARLA's
    // move to sector 2 was recorded by hand; the payroll still has sector 1.
    run(QStringLiteral("update MOV_DESC set DT_FINAL = '2026-01-31' where COD_MOV = 3"));
    run(QStringLiteral("insert into MOV_DESC (COD_MOV, COD_SETOR, COD_FUNCAO, DT_INICIAL) values (3, 2, 10, "
                       "'2026-02-01')"));
    writeSameRegistries();
    payroll_tables::writeFunciona(firma1, {worker("1", "ANA"), worker("2", "BRUNO"), worker("3", "CARLA"),
                                           worker("4", "DAVI"), worker("5", "EVA")});

    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    const Proposal* back = findProposal(sync, ProposalKind::Mudanca, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->caution, QStringLiteral("desfaz a lotação em 2 - SETOR 2, função 10 - FUNCAO 10, registrada no PPP "
                                            "a partir de 01/02/2026, depois da última atualização da folha"));
    // The single question is answered No.
    prompts.answers = {false};
    sync.applyAll();
    // One question is asked, naming CARLA's PPP and the placement it would undo.
    ASSERT_EQ(prompts.questionsAsked.size(), 1);
    EXPECT_TRUE(prompts.questionsAsked[0].contains(QStringLiteral("- Funcionário 3 - CARLA (PPP 3): desfaz a lotação")))
        << prompts.questionsAsked[0].toStdString();
    EXPECT_EQ(prompts.questionDefaults[0], DefaultAnswer::No);
    // Answering No unticks the proposal and keeps the hand-recorded sector 2 placement open.
    EXPECT_FALSE(findProposal(sync, ProposalKind::Mudanca, 3)->ticked);
    EXPECT_EQ(committed(QStringLiteral("select COD_SETOR from MOV_DESC where COD_MOV = 3 and DT_FINAL is null")).toInt(), 2);

    // Answered Yes, the payroll's placement is written.
    sync.read({.dataMudanca = kMudanca});
    // After a fresh read, this time the answer is Yes.
    prompts.answers = {true};
    sync.applyAll();
    // Sector 1, the payroll's placement, is now the open one.
    EXPECT_EQ(committed(QStringLiteral("select COD_SETOR from MOV_DESC where COD_MOV = 3 and DT_FINAL is null")).toInt(), 1);
    // That was the payroll's own writing: nothing is asked about any more.
    sync.read({.dataMudanca = kMudanca});
    // The placement now open was written by the payroll itself, so no further move is proposed.
    EXPECT_TRUE(sync.proposals().empty());
}

// An interruption requested during applying throws out of the current slice. Rolling back undoes
// that slice; the slice committed before it stays, and nothing is listed as failed.
TEST_F(PayrollSyncFaultsTest, AStopAskedOfTheProgramUndoesTheSliceAndListsNothingAsFailed) {
    importMonthOne();
    std::vector<Funciona> hires;
    // Twenty new workers, codes 100 to 119, all named NOVO.
    for (int i = 100; i < 120; ++i) hires.push_back(worker(std::to_string(i).c_str(), "NOVO"));
    writeSameRegistries();
    payroll_tables::writeFunciona(firma1, hires);
    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    sync.startApplying();
    // With a zero time budget, advance commits one unit (unitsCommitted is 1 below) and returns
    // true.
    ASSERT_TRUE(sync.advance(std::chrono::nanoseconds(0)));
    // Requested the way a SIGTERM would, so the next advance stops at its next check.
    fb::requestInterruption(SIGTERM);
    // Even with an unlimited budget, advance throws Interrupted.
    EXPECT_THROW(sync.advance(std::chrono::nanoseconds::max()), fb::Interrupted);
    {
        // As the program's cleanup does: the slice is undone.
        fb::InterruptionShield cleaningUp;
        // The rollback runs under an InterruptionShield because the interruption is still
        // requested at this point.
        dm->IBTransaction1().rollbackRetaining();
    }
    // The request is cleared once the cleanup is done.
    fb::clearInterruption();

    // Applying has ended, and only the slice committed before the interruption remains: one
    // result, one NOVO row.
    EXPECT_FALSE(sync.isApplying());
    EXPECT_EQ(sync.unitsCommitted(), 1);
    ASSERT_EQ(sync.results().size(), 1u) << "the interrupted slice lists nothing";
    EXPECT_TRUE(sync.results().front().ok());
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV where NOME = 'NOVO'")).toInt(), 1);
}

// A PPP row held by another connection's open transaction fails on its own, with a Portuguese
// message, while the other workers' changes are written.
TEST_F(PayrollSyncFaultsTest, APppBeingSavedOnAnotherWorkstationFailsAloneAndIsSaidInPortuguese) {
    importMonthOne();
    writeMonthTwo();
    payroll::PayrollSync& sync = openSync();
    sync.read({.dataMudanca = kMudanca});
    // ANA's PPP is being saved on another workstation right now.
    fb::Connection other = connect();
    fb::Transaction saving(other);
    saving.executeImmediate(QStringLiteral("update MOV set OBS = 'EM EDIÇÃO' where CODIGO = 1"));
    sync.applyAll();
    // The other transaction is rolled back only after applyAll returns.
    saving.rollback();

    // Exactly one failure: ANA's.
    ASSERT_EQ(sync.failures(), 1);
    const auto failed = std::find_if(sync.results().begin(), sync.results().end(),
                                     [](const payroll::SyncResult& r) { return !r.ok(); });
    // The failure text gives the worker line, "não gravado", the kMsgRegistroEmUso message after
    // "ERRO:", then the details, each separated by "\r".
    EXPECT_TRUE(failed->text.startsWith(QStringLiteral("Funcionário 1 - ANA PAULA (PPP 1): não gravado.\rERRO: ") +
                                        kMsgRegistroEmUso + QStringLiteral("\rDetalhes: ")))
        << failed->text.toStdString();
    // The conflict is reported with its own message rather than as an internal error.
    EXPECT_FALSE(failed->text.contains(QStringLiteral("Erro Interno")));
    // BRUNO's month-two dismissal on 10/03/2026 is still committed despite ANA's failure.
    EXPECT_EQ(committed(QStringLiteral("select DT_DEMISSAO from MOV where CODIGO = 2")).toDate(), QDate(2026, 3, 10))
        << "the others are written";
}
