// The payroll's monthly update with two workstations on one company database
// through the server: what one applied is never written again by the other,
// and a PPP saved in the editor of one does not undo what the other's
// update wrote.
#include "server_fixture.h"

#include "payroll_tables.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "payroll/import/payroll_import.h"
#include "payroll/import/payroll_sync.h"
#include "ppp/ppp_editor_data.h"

#include <QDate>

namespace {

using payroll::ProposalKind;
using payroll::SyncResult;

// Passed as dataMudanca to every read of month two, in both tests.
const QDate kMudanca(2026, 3, 1);

// A company integrated with the payroll, whose month one was imported:
// ANA, BRUNO and CARLA in sector 1, function 10 (one default exposure).
class PayrollWorkstationsTest : public ServerProgramTest {
protected:
    // The company exists twice: as rows in the database and as payroll files in firma1 with
    // matching sector and function codes, so the import can link each employee to sector 1 and
    // function 10. Both workstations are attached before month one is imported on the first of
    // them.
    void SetUp() override {
        ServerProgramTest::SetUp();
        prepareCompanyDatabase(1);
        // INTEGRADO_FO 'S' and CAMINHO_FO 'firma1' tie the company to the payroll folder of the
        // same name written below.
        runOnServer(1, {"insert into EMPRESA (CODIGO, NOME, INTEGRADO_FO, CAMINHO_FO) values (1, 'ACME', 'S', 'firma1')",
                        "insert into SETOR (CODIGO, NOME) values (1, 'SOLDA')",
                        "insert into SETOR (CODIGO, NOME) values (2, 'PINTURA')",
                        "insert into FUNCAO (CODIGO, NOME) values (10, 'SOLDADOR')",
                        "insert into FUNCAO_EXPOSICAO (COD_FUNCAO, FATOR_RISCO) values (10, 'RUIDO')"});
        firma1 = payrollFolder + QStringLiteral("/firma1");
        payroll_tables::writeDados(firma1, {});
        payroll_tables::writeSecao(firma1, {{"1", "SOLDA", ""}, {"2", "PINTURA", ""}});
        payroll_tables::writeFuncao(firma1, {{"10", "SOLDADOR", ""}});
        payroll_tables::writeFunciona(firma1, {{.codigo = "1", .nome = "ANA", .funcao = "10"},
                                               {.codigo = "2", .nome = "BRUNO", .funcao = "10"},
                                               {.codigo = "3", .nome = "CARLA", .funcao = "10"}});
        first = workstation(1, firstPrompts);
        second = workstation(1, secondPrompts);
        payroll::PayrollImport import(*first, firstPrompts);
        import.start({false, false, true, true});
        import.runToEnd();
        // ASSERT so that no test runs on a partly imported month; the expected texts later name
        // these three employees as PPPs 1 to 3.
        ASSERT_EQ(import.reports().back().imported, 3);
    }

    // Month two: ANA renamed, BRUNO moved to sector 2, CARLA dismissed, DAVI hired.
    void writeMonthTwo() {
        // Overwrites the employee file. The rename, the move to section "2", the dismissal with
        // its date and the new code 4 are four changes, which is why each read of month two
        // expects four proposals.
        payroll_tables::writeFunciona(
            firma1, {{.codigo = "1", .nome = "ANA PAULA", .funcao = "10"},
                     {.codigo = "2", .nome = "BRUNO", .secao = "2", .funcao = "10"},
                     {.codigo = "3", .nome = "CARLA", .funcao = "10", .situacao = "D", .demissao = "20260310"},
                     {.codigo = "4", .nome = "DAVI", .funcao = "10", .admissao = "20260302"}});
    }

    // Each call opens its own server connection, so it counts only committed rows of company 1.
    int count(const QString& sql) const { return committedOnServer(1, sql).toInt(); }

    QString firma1;
    // Separate prompts per workstation, so each workstation's messages are checked on their own.
    ScriptedPrompts firstPrompts, secondPrompts;
    std::unique_ptr<TfrmDM> first, second;
};

}  // namespace

// Both syncs read month two before either applies, and the second applies first. As a result, each
// of the first sync's four proposals rests on a state that has since changed.
TEST_F(PayrollWorkstationsTest, AMonthTheOtherWorkstationAppliedMeanwhileIsSkippedAndListedNotWrittenAgain) {
    writeMonthTwo();
    // The window open on the first workstation, with the month read...
    payroll::PayrollSync stale(*first, firstPrompts);
    stale.read({.dataMudanca = kMudanca});
    ASSERT_EQ(stale.proposals().size(), 4u);
    // ...while the second applies the same month.
    payroll::PayrollSync other(*second, secondPrompts);
    other.read({.dataMudanca = kMudanca});
    other.applyAll();
    ASSERT_EQ(other.failures(), 0) << other.results().front().text.toStdString();

    // Nothing may be written again here. Every result must be Skipped with a text naming what
    // changed, and skipped proposals are not counted as failures.
    stale.applyAll();
    EXPECT_EQ(stale.failures(), 0) << stale.results().front().text.toStdString();
    const QStringList expected = {
        "Funcionário 1 - ANA PAULA (PPP 1): alteração de dados pessoais não aplicada: o PPP foi alterado depois da "
        "leitura da folha (Nome agora: \"ANA PAULA\")",
        "Funcionário 2 - BRUNO (PPP 2): mudança de setor ou função não aplicada: a lotação do PPP foi alterada depois "
        "da leitura da folha",
        "Funcionário 3 - CARLA (PPP 3): demissão não aplicada: a demissão do PPP foi alterada depois da leitura da "
        "folha (agora: 10/03/2026)",
        "Funcionário 4 - DAVI: admissão não aplicada: o funcionário já tem PPP (PPP 4), gravado depois da leitura da "
        "folha",
    };
    QStringList said;
    for (const SyncResult& r : stale.results()) {
        EXPECT_EQ(r.outcome, SyncResult::Outcome::Skipped) << r.text.toStdString();
        said << r.text;
    }
    EXPECT_EQ(said, expected);
    EXPECT_EQ(stale.resultSummary(), QStringLiteral("0 atualizados, 0 com erro, 4 não aplicados (mudaram depois da leitura)"));

    // In the payroll file DAVI has code "4", while the test expects COD_FUNC_FO '00004'.
    EXPECT_EQ(count("select count(*) from MOV where COD_FUNC_FO = '00004'"), 1) << "one PPP for the new hire";
    // BRUNO's PPP must end with two function periods, only one of them open, which shows the move
    // was written once.
    EXPECT_EQ(count("select count(*) from MOV_DESC where COD_MOV = 2"), 2) << "one move, not two";
    EXPECT_EQ(count("select count(*) from MOV_DESC where COD_MOV = 2 and DT_FINAL is null"), 1);
    // CARLA's period is closed on the dismissal date from the payroll file, 20260310.
    EXPECT_EQ(committedOnServer(1, "select DT_FINAL from MOV_DESC where COD_MOV = 3").toDate(), QDate(2026, 3, 10));
}

// The editor opens PPP 2 before the update and saves after it. Only OBS was typed, so the save
// must leave the SETOR_ATUAL that the update wrote.
TEST_F(PayrollWorkstationsTest, APppSavedInTheEditorOfAnotherWorkstationKeepsWhatTheUpdateWrote) {
    writeMonthTwo();
    // The first workstation's editor has BRUNO's and ANA's PPPs open for
    // alteration, as they were before the month was applied.
    PppEditorData editor(*first);
    editor.open();
    ASSERT_TRUE(editor.ibdMov.locate("CODIGO", 2));
    editor.ibdMov.edit();
    editor.ibdMov.setValue("OBS", QStringLiteral("Trocou de turno."));

    payroll::PayrollSync update(*second, secondPrompts);
    update.read({.dataMudanca = kMudanca});
    update.applyAll();
    ASSERT_EQ(update.failures(), 0);

    // Posted after the other workstation has committed its move.
    editor.ibdMov.post();
    EXPECT_EQ(committedOnServer(1, "select OBS from MOV where CODIGO = 2").toString(), QStringLiteral("Trocou de turno."));
    EXPECT_EQ(count("select SETOR_ATUAL from MOV where CODIGO = 2"), 2) << "the update's sector stays";
    // The editor's record shows sector 2 after the post, so the row was read again.
    EXPECT_EQ(editor.ibdMov.value("SETOR_ATUAL").toInt(), 2) << "and the editor shows it";
    update.read({.dataMudanca = kMudanca});
    // Reading the month again yields no proposals, so the editor's save reverted nothing. The
    // streamed message, which calls front(), is evaluated only on failure, when the list is not
    // empty.
    EXPECT_TRUE(update.proposals().empty()) << update.proposals().front().details().toStdString();

    // The same field changed on both: not written over, and said.
    ASSERT_TRUE(editor.ibdMov.locate("CODIGO", 1));
    editor.ibdMov.edit();
    editor.ibdMov.setValue("NOME", QStringLiteral("ANA P. SOUZA"));
    editor.ibdMov.setValue("OBS", QStringLiteral("Revisado."));
    // Another connection commits NOME and CIDADE on PPP 1 while the editor holds its own NOME edit
    // of the same row.
    runOnServer(1, {"update MOV set NOME = 'ANA PAULA SOUZA', CIDADE = 'CONTAGEM' where CODIGO = 1"});
    try {
        editor.ibdMov.post();
        FAIL() << "the other user's name was written over";
    } catch (const std::runtime_error& e) {
        // Only NOME is listed, with the other user's value and the typed one; CIDADE is not listed
        // because the user did not change it.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  kPppAlteradoPorOutro.arg(QStringLiteral("- Nome: \"ANA PAULA SOUZA\" (o seu: \"ANA P. SOUZA\")")));
    }
    EXPECT_EQ(committedOnServer(1, "select NOME from MOV where CODIGO = 1").toString(), QStringLiteral("ANA PAULA SOUZA"));
    EXPECT_TRUE(editor.ibdMov.isEditing()) << "what was typed is still there";
    EXPECT_EQ(editor.ibdMov.text("NOME"), QStringLiteral("ANA P. SOUZA"));
    EXPECT_EQ(editor.ibdMov.text("CIDADE").trimmed(), QStringLiteral("CONTAGEM")) << "the rest read again";
    // Saved again, knowingly: the user's values.
    editor.ibdMov.post();
    EXPECT_EQ(committedOnServer(1, "select NOME from MOV where CODIGO = 1").toString(), QStringLiteral("ANA P. SOUZA"));
    EXPECT_EQ(committedOnServer(1, "select CIDADE from MOV where CODIGO = 1").toString().trimmed(),
              QStringLiteral("CONTAGEM"));
}
