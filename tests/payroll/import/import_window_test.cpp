// The import window driven through its check boxes and buttons.
#include "import_fixture.h"
#include "window_fixture.h"

#include "payroll/import/import_texts.h"
#include "payroll/import/sUtiImportacao.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace texts = payroll::import_texts;

namespace {

// Runs TfrmUtiImportacao through PayrollWindowTest on top of PayrollImportTest, so each window
// test has the import fixture's company database, ini and payroll folder behind it.
class ImportWindowTest : public PayrollWindowTest<TfrmUtiImportacao, PayrollImportTest> {
public:
    // The base SetUp runs first. Then the payroll folder firma1 gets sectors 1 and 2, function 10
    // with CBO 724315, and thirty employees coded 1 to 30, all on function 10. Every test here
    // starts from that state.
    void SetUp() override {
        PayrollWindowTest::SetUp();
        payroll_tables::writeSecao(firma1, {{"1", "PRODUÇÃO", ""}, {"2", "ESCRITÓRIO", ""}});
        payroll_tables::writeFuncao(firma1, {{"10", "SOLDADOR", "724315"}});
        std::vector<payroll_tables::Funciona> employees;
        for (int i = 1; i <= 30; ++i)
            employees.push_back({.codigo = std::to_string(i), .nome = "FUNCIONÁRIO " + std::to_string(i), .funcao = "10"});
        payroll_tables::writeFunciona(firma1, employees);
    }
    // Reads the results list top to bottom, one string per item, so a test can look for a summary
    // line and, on failure, print every line joined with '|'.
    QStringList resultLines() const {
        QStringList lines;
        for (int i = 0; i < window->results()->count(); ++i) lines << window->results()->item(i)->text();
        return lines;
    }
};

}  // namespace

TEST_F(ImportWindowTest, ConfirmingRunsTheChosenStepsAndASecondRunNeedsNoReopening) {
    // The opening state: the company step is ticked and locked, the other steps are free and
    // unticked, only Confirma can act, and the progress bar is hidden.
    TfrmUtiImportacao& w = openWindow();
    EXPECT_EQ(w.windowTitle(), texts::kCaption);
    EXPECT_TRUE(w.cEmpresa()->isChecked());
    EXPECT_FALSE(w.cEmpresa()->isEnabled());
    for (QCheckBox* box : {w.cSetor(), w.cFuncao(), w.cFuncionario()}) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(box->isEnabled());
    }
    EXPECT_TRUE(w.btnConfirma()->isEnabled());
    EXPECT_FALSE(w.btnCancelar()->isEnabled());
    EXPECT_FALSE(w.progressBar()->isVisible());

    w.cSetor()->setChecked(true);
    w.cFuncao()->setChecked(true);
    QTest::mouseClick(w.btnConfirma(), Qt::LeftButton);
    // While the run goes on, neither Confirma nor Fechar can start another run or close the
    // window.
    EXPECT_FALSE(w.btnConfirma()->isEnabled());
    EXPECT_FALSE(w.btnFechar()->isEnabled());
    // waitUntil gives false if the run never ends, and the assertion then stops the test instead
    // of checking a half-finished window.
    ASSERT_TRUE(waitUntil([&] { return !w.isImporting(); }));

    EXPECT_EQ(prompts.texts(), QStringList{texts::kProcessoTerminado});
    EXPECT_TRUE(resultLines().contains(QStringLiteral("Setores: 2 importados, 0 com erro, 0 ignorados")))
        << resultLines().join(u'|').toStdString();
    // At the run's end each step is unticked and free again, so the next run starts from a fresh
    // choice.
    for (QCheckBox* box : {w.cSetor(), w.cFuncao(), w.cFuncionario()}) {
        EXPECT_TRUE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_TRUE(w.btnConfirma()->isEnabled());
    EXPECT_TRUE(w.btnFechar()->isEnabled());
    EXPECT_FALSE(w.progressBar()->isVisible());

    // The payroll mended (a sector more, two employees dismissed), the user
    // runs again from the same window, from the keyboard.
    payroll_tables::writeSecao(firma1, {{"1", "PRODUÇÃO", ""}, {"2", "ESCRITÓRIO", ""}, {"3", "PORTARIA", ""}});
    // Employees 29 and 30 are now dismissed ("D") and the other 28 active ("A").
    std::vector<payroll_tables::Funciona> employees;
    for (int i = 1; i <= 30; ++i)
        employees.push_back({.codigo = std::to_string(i), .nome = "FUNCIONÁRIO " + std::to_string(i), .funcao = "10",
                             .situacao = i > 28 ? "D" : "A"});
    payroll_tables::writeFunciona(firma1, employees);
    w.cFuncionario()->setChecked(true);
    prompts.answers = {true};  // the 30 PPPs are replaced
    w.btnConfirma()->setFocus();
    // Space on the focused button confirms just as the mouse click of the first run did.
    QTest::keyClick(w.btnConfirma(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return !w.isImporting(); }));
    // Thirty employees less the two dismissed gives 28 PPPs.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV")).toInt(), 28);
    EXPECT_TRUE(resultLines().contains(
        QStringLiteral("Funcionários: 28 importados, 0 com erro, 2 ignorados: 2 demitidos")))
        << resultLines().join(u'|').toStdString();
    // This run did not include sectors, so a "Setores" line could only be left over from the first
    // run; its absence shows the list was emptied at the new start.
    EXPECT_FALSE(resultLines().join(u'|').contains(QStringLiteral("Setores"))) << "the results are the new run's";
    EXPECT_TRUE(w.cFuncionario()->isEnabled());
    EXPECT_TRUE(w.btnConfirma()->isEnabled());
}

TEST_F(ImportWindowTest, CancelStopsTheRunningStepAndRollsItBack) {
    // The window keeps answering while a step runs: the progress shows the
    // step, and Cancelar (or Esc) stops it between two slices of work.
    std::vector<payroll_tables::Secao> sectors;
    // Three thousand sectors keep the step busy long enough for the cancel to land in the middle
    // of it.
    for (int i = 1; i <= 3000; ++i) sectors.push_back({std::to_string(i), "SETOR " + std::to_string(i), ""});
    payroll_tables::writeSecao(firma1, sectors);
    const int sectorsBefore = committed(QStringLiteral("select count(*) from SETOR")).toInt();

    // Each way of cancelling is tried on a window of its own, opened inside the loop.
    const std::vector<std::pair<const char*, std::function<void(TfrmUtiImportacao&)>>> ways = {
        {"Cancelar", [](TfrmUtiImportacao& w) { QTest::mouseClick(w.btnCancelar(), Qt::LeftButton); }},
        {"Esc", [](TfrmUtiImportacao& w) { QTest::keyClick(w.btnCancelar(), Qt::Key_Escape); }},
    };
    for (const auto& [name, cancel] : ways) {
        SCOPED_TRACE(name);
        // Cleared so that the prompt check below sees only this pass's messages.
        prompts.messages.clear();
        TfrmUtiImportacao& w = openWindow();
        w.setSlice(std::chrono::milliseconds(0));
        w.cSetor()->setChecked(true);
        QTest::mouseClick(w.btnConfirma(), Qt::LeftButton);
        // progress() is tested before it is read, because it holds nothing until a step has
        // reported.
        ASSERT_TRUE(waitUntil([&] { return w.import().progress() && w.import().progress()->step ==
                                                                        payroll::ImportStepKind::Setor; }));
        EXPECT_TRUE(w.btnCancelar()->isEnabled());
        EXPECT_TRUE(w.progressBar()->isVisible());
        EXPECT_EQ(w.stepLabel()->text(), QStringLiteral("Setores"));
        // No wait follows: the checks below expect the run to be over by the time the cancel
        // returns.
        cancel(w);

        EXPECT_FALSE(w.isImporting());
        EXPECT_TRUE(w.isVisible()) << "cancelling must not close the window";
        // The same count as before the run shows that the cancelled step was rolled back.
        EXPECT_EQ(committed(QStringLiteral("select count(*) from SETOR")).toInt(), sectorsBefore);
        EXPECT_TRUE(w.cSetor()->isEnabled()) << "a cancelled step can be chosen again";
        EXPECT_FALSE(w.btnCancelar()->isEnabled());
        EXPECT_TRUE(w.btnFechar()->isEnabled());
        EXPECT_EQ(prompts.texts(), QStringList{texts::kProcessoTerminado});
        EXPECT_TRUE(resultLines().join(u'|').contains(QStringLiteral("Setores: cancelado")))
            << resultLines().join(u'|').toStdString();
    }
}

TEST_F(ImportWindowTest, IncluirDemitidosGoesWithTheEmployeeStepAndGivesTheDismissedTheirPpps) {
    std::vector<payroll_tables::Funciona> employees;
    for (int i = 1; i <= 3; ++i)
        employees.push_back({.codigo = std::to_string(i), .nome = "FUNCIONÁRIO " + std::to_string(i), .funcao = "10",
                             .situacao = i == 3 ? "D" : "A", .demissao = i == 3 ? "20261130" : ""});
    payroll_tables::writeFunciona(firma1, employees);
    TfrmUtiImportacao& w = openWindow();
    // Only a click on the employee box, as a user makes it, should enable the option.
    EXPECT_FALSE(w.cIncluirDemitidos()->isEnabled()) << "it belongs to the employee step";
    w.cSetor()->setChecked(true);
    w.cFuncao()->setChecked(true);
    QTest::mouseClick(w.cFuncionario(), Qt::LeftButton);
    ASSERT_TRUE(w.cIncluirDemitidos()->isEnabled());
    QTest::mouseClick(w.cIncluirDemitidos(), Qt::LeftButton);
    QTest::mouseClick(w.btnConfirma(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !w.isImporting(); }));

    EXPECT_TRUE(resultLines().contains(QStringLiteral("Funcionários: 3 importados, 0 com erro, 0 ignorados")))
        << resultLines().join(u'|').toStdString();
    // Payroll code 3 is stored as "00003", and the dismissal 20261130 becomes a date.
    EXPECT_EQ(committed(QStringLiteral("select DT_DEMISSAO from MOV where COD_FUNC_FO = '00003'")).toDate(),
              QDate(2026, 11, 30));
    // Exactly one MOV_DESC row is closed on the dismissal date.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_DESC where DT_FINAL = '2026-11-30'")).toInt(), 1);
    EXPECT_FALSE(w.cIncluirDemitidos()->isEnabled()) << "the employee step unticked with the run's end";
}
