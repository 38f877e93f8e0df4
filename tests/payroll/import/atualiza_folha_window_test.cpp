// "Atualizar da Folha" driven through its list, check boxes and buttons.
#include "payroll_sync_fixture.h"
#include "window_fixture.h"

#include "controls/date_edit.h"
#include "payroll/import/sUtiAtualizaFolha.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QGuiApplication>
#include <functional>

using payroll::ProposalKind;

namespace {

// Gives tests the window over the payroll sync fixture, plus helpers that read back what the tree
// and the result list show.
class AtualizaFolhaWindowTest : public PayrollWindowTest<TfrmUtiAtualizaFolha, PayrollSyncTest> {
public:
    // Lists the top-level group captions in display order, such as "Admissões (1)". An empty tree
    // gives an empty list.
    QStringList groups() const {
        QStringList out;
        for (int i = 0; i < window->proposalsTree()->topLevelItemCount(); ++i)
            out << window->proposalsTree()->topLevelItem(i)->text(0);
        return out;
    }
    QTreeWidgetItem* item(const QString& title) const {
        // Matching by prefix across every level finds an employee line even when a reason follows
        // its title. One example is EVA's line, which ends in "finalizado, não alterado". The
        // first match is returned, or nullptr if there is none.
        const auto found = window->proposalsTree()->findItems(title, Qt::MatchStartsWith | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    // Reads the result list top to bottom, with the summary line first.
    QStringList resultLines() const {
        QStringList lines;
        for (int i = 0; i < window->results()->count(); ++i) lines << window->results()->item(i)->text();
        return lines;
    }
};

}  // namespace

// Covers the whole path: read the proposals, inspect them, untick one, apply the rest, and check
// that the list is read again.
TEST_F(AtualizaFolhaWindowTest, ShowsTheProposalsGroupedWithTheirValuesAndAppliesTheTickedOnes) {
    importMonthOne();
    // Gives payroll code 00005 the status 'B' before month two is read. Employee 5's line later
    // shows as finalized and cannot be ticked.
    run(QStringLiteral("update MOV set STATUS = 'B' where COD_FUNC_FO = '00005'"));
    writeMonthTwo();

    TfrmUtiAtualizaFolha& w = openWindow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Atualizar da Folha"));
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join(u'|').toStdString();
    // The option and the date are set before "Ler". The demitidos group only appears when the
    // option is ticked.
    w.cIncluirDemitidos()->setChecked(true);
    w.edtDataMudanca()->setDate(kMudanca);
    QTest::mouseClick(w.btnLer(), Qt::LeftButton);

    // These group counts add up to 11 proposals.
    EXPECT_EQ(groups(), (QStringList{"Admissões (1)", "Demitidos sem PPP (1)", "Dados pessoais alterados (2)",
                                     "Demissões (1)", "Mudanças de setor ou função (1)", "Setores novos (1)",
                                     "Setores com outro nome (1)", "Funções novas (1)", "Funções com outro nome ou CBO (1)",
                                     "Não estão mais na folha (1)"}));
    // Before and after, field by field.
    QTreeWidgetItem* ana = item(QStringLiteral("Funcionário 1 - ANA PAULA"));
    ASSERT_NE(ana, nullptr);
    EXPECT_EQ(ana->checkState(0), Qt::Checked);
    ASSERT_EQ(ana->childCount(), 2);
    EXPECT_EQ(ana->child(0)->text(0), QStringLiteral("Nome"));
    EXPECT_EQ(ana->child(0)->text(1), QStringLiteral("ANA"));
    EXPECT_EQ(ana->child(0)->text(2), QStringLiteral("ANA PAULA"));
    QTreeWidgetItem* eva = item(QStringLiteral("Funcionário 5 - EVA MARIA"));
    ASSERT_NE(eva, nullptr);
    EXPECT_TRUE(eva->text(0).endsWith(QStringLiteral("finalizado, não alterado")));
    EXPECT_FALSE(eva->flags() & Qt::ItemIsUserCheckable) << "nothing to tick on a finalized PPP";

    // FABIO's hiring left for later, from the keyboard.
    QTreeWidgetItem* fabio = item(QStringLiteral("Funcionário 6 - FABIO"));
    ASSERT_NE(fabio, nullptr);
    w.proposalsTree()->setFocus();
    w.proposalsTree()->setCurrentItem(fabio);
    // Space toggles the current item. "Admissões (1)" holds only FABIO, so its group box clears
    // along with him.
    QTest::keyClick(w.proposalsTree(), Qt::Key_Space);
    EXPECT_EQ(fabio->checkState(0), Qt::Unchecked);
    EXPECT_EQ(w.proposalsTree()->topLevelItem(0)->checkState(0), Qt::Unchecked) << "its group follows it";

    QTest::mouseClick(w.btnAplicar(), Qt::LeftButton);
    // Applying runs asynchronously, so the test polls until the window says it has finished.
    ASSERT_TRUE(waitUntil([&] { return !w.isApplying(); }));
    // Of the 11 proposals, three stay unapplied: FABIO's, EVA's and the one in "Não estão mais na
    // folha". That leaves 11 − 3 = 8, and these same three groups are what remain after the
    // re-read.
    EXPECT_EQ(prompts.texts(), QStringList{"Atualização terminada: 8 atualizados, 0 com erro."});
    ASSERT_FALSE(resultLines().isEmpty());
    EXPECT_EQ(resultLines().front(), QStringLiteral("8 atualizados, 0 com erro"));
    EXPECT_TRUE(resultLines().contains(QStringLiteral("Funcionário 2 - BRUNO (PPP 2): demissão")))
        << resultLines().join(u'|').toStdString();
    // No PPP exists for employee 6, because his unticked hiring was never written.
    EXPECT_EQ(pppOf(6), 0);
    EXPECT_EQ(committed(QStringLiteral("select NOME from MOV where CODIGO = :CODE"), pppOf(1)).toString(),
              QStringLiteral("ANA PAULA"));

    // The list is read again at once: what is left, and the buttons ready.
    EXPECT_EQ(groups(), (QStringList{"Admissões (1)", "Dados pessoais alterados (1)", "Não estão mais na folha (1)"}));
    EXPECT_TRUE(w.btnAplicar()->isEnabled());
    EXPECT_TRUE(w.btnFechar()->isEnabled());
    EXPECT_FALSE(w.btnCancelar()->isEnabled());
}

// Cancelling must stop the work partway through and keep what was already written. After that, a
// payroll file that cannot be read must be reported without closing the window.
TEST_F(AtualizaFolhaWindowTest, CancelarOrEscStopsBetweenEmployeesAndAnUnreadablePayrollIsSaid) {
    importMonthOne();
    std::vector<payroll_tables::Funciona> hires;
    // Writes 300 new hires, codes 100 through 399, so the work takes long enough to be cancelled
    // partway.
    for (int i = 100; i < 400; ++i)
        hires.push_back({.codigo = std::to_string(i), .nome = "NOVO " + std::to_string(i), .funcao = "10"});
    payroll_tables::writeFunciona(firma1, hires);
    payroll_tables::writeSecao(firma1, {{"1", "SETOR 1", ""}});
    payroll_tables::writeFuncao(firma1, {{"10", "FUNCAO 10", ""}});

    const std::vector<std::pair<const char*, std::function<void(TfrmUtiAtualizaFolha&)>>> ways = {
        {"Cancelar", [](TfrmUtiAtualizaFolha& w) { QTest::mouseClick(w.btnCancelar(), Qt::LeftButton); }},
        {"Esc", [](TfrmUtiAtualizaFolha& w) { QTest::keyClick(w.btnCancelar(), Qt::Key_Escape); }},
    };
    // Each way of cancelling runs in a fresh window over the same data, with its own trace label.
    for (const auto& [name, cancel] : ways) {
        SCOPED_TRACE(name);
        prompts.messages.clear();
        TfrmUtiAtualizaFolha& w = openWindow();
        // A zero slice lets the test step in after only a few units have been applied.
        w.setSlice(std::chrono::milliseconds(0));
        const int before = committed(QStringLiteral("select count(*) from MOV")).toInt();
        ASSERT_TRUE(w.btnAplicar()->isEnabled()) << prompts.texts().join(u'|').toStdString();
        QTest::mouseClick(w.btnAplicar(), Qt::LeftButton);
        // Waiting for at least two units ensures something was written before cancelling, which is
        // what makes written > 0 hold.
        ASSERT_TRUE(waitUntil([&] { return w.sync().unitsDone() >= 2; }));
        EXPECT_TRUE(w.btnCancelar()->isEnabled());
        EXPECT_TRUE(w.progressBar()->isVisible());
        EXPECT_FALSE(w.btnFechar()->isEnabled());
        // The window is expected to have stopped applying as soon as this returns.
        cancel(w);

        EXPECT_FALSE(w.isApplying());
        EXPECT_TRUE(w.isVisible()) << "cancelling must not close the window";
        const int written = committed(QStringLiteral("select count(*) from MOV")).toInt() - before;
        EXPECT_GT(written, 0);
        EXPECT_LT(written, 300) << "stopped before the end";
        ASSERT_FALSE(resultLines().isEmpty());
        EXPECT_TRUE(resultLines().front().contains(QStringLiteral("cancelado"))) << resultLines().front().toStdString();
        // The 5 subtracted here are treated as the MOV rows that existed before any hire. The rest
        // are hires, and each one written is one fewer Admissão proposed again.
        const int hiresWritten = committed(QStringLiteral("select count(*) from MOV")).toInt() - 5;
        EXPECT_EQ(w.sync().count(payroll::ProposalKind::Admissao), 300 - hiresWritten)
            << "what was not written is proposed again";
        EXPECT_TRUE(w.btnFechar()->isEnabled());
    }

    // A payroll that cannot be read: said, and the window stays for another try.
    QFile::remove(firma1 + QStringLiteral("/FUNCIONA.DBF"));
    prompts.messages.clear();
    QTest::mouseClick(window->btnLer(), Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages.front().kind, MessageKind::Error);
    EXPECT_TRUE(prompts.messages.front().text.contains(QStringLiteral("FUNCIONA"))) << prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(groups().isEmpty());
    EXPECT_FALSE(window->btnAplicar()->isEnabled());
    EXPECT_TRUE(window->isVisible());
}

// Checks the layout on a small screen, the wording of the summary, the group boxes around a
// finalized line, and the read-only detail pane.
TEST_F(AtualizaFolhaWindowTest, FitsTheScreenCountsInWordsAndShowsEveryReasonWhole) {
    importMonthOne();
    run(QStringLiteral("update MOV set STATUS = 'B' where COD_FUNC_FO = '00005'"));
    writeMonthTwo();
    TfrmUtiAtualizaFolha& w = openWindow();
    w.cIncluirDemitidos()->setChecked(true);

    // The whole window on a 1024 x 768 screen, its buttons in it.
    const QSize needed = w.minimumSizeHint();
    // The minimum size must fit a 1024 × 768 screen, leaving 16 pixels of width and 48 of height
    // spare.
    EXPECT_LE(needed.width(), 1024 - 16);
    EXPECT_LE(needed.height(), 768 - 48);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(w.frameGeometry().height(), available.height());
    // Each button's rectangle, mapped into window coordinates, must lie wholly inside the window.
    for (QWidget* button : {static_cast<QWidget*>(w.btnAplicar()), static_cast<QWidget*>(w.btnFechar())})
        EXPECT_TRUE(w.rect().contains(QRect(button->mapTo(&w, QPoint()), button->size()))) << button->objectName().toStdString();
    EXPECT_TRUE(w.summary()->wordWrap());
    // The caption has a "&" access key and a total of 11. Each kind is counted in words, singular
    // for 1 and plural for 2, as in "2 funcionários".
    EXPECT_EQ(w.summary()->text(),
              QStringLiteral("&Propostas (11): 1 admissão, 1 demitido sem PPP, 2 funcionários com dados pessoais "
                             "alterados, 1 demissão, 1 mudança de setor ou função, 1 setor novo, 1 setor com outro "
                             "nome, 1 função nova, 1 função com outro nome ou CBO, 1 não está mais na folha."));

    // EVA's PPP is finalized: her line has no box, her group keeps its own.
    QTreeWidgetItem* eva = item(QStringLiteral("Funcionário 5 - EVA MARIA"));
    ASSERT_NE(eva, nullptr);
    QTreeWidgetItem* group = eva->parent();
    // The group stays checkable even though EVA's line is not.
    EXPECT_TRUE(group->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(group->checkState(0), Qt::Checked);
    // Unticked from its box, the group unticks ANA; ticked again, ANA again.
    group->setCheckState(0, Qt::Unchecked);
    QTreeWidgetItem* ana = item(QStringLiteral("Funcionário 1 - ANA PAULA"));
    EXPECT_EQ(ana->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(findProposal(w.sync(), ProposalKind::DadosPessoais, 1)->ticked);
    group->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(findProposal(w.sync(), ProposalKind::DadosPessoais, 1)->ticked);

    // The selected line whole, below the list.
    w.proposalsTree()->setCurrentItem(eva);
    EXPECT_EQ(w.details()->toPlainText(),
              QStringLiteral("Funcionário 5 - EVA MARIA (PPP 5)\nNão será aplicada: finalizado, não alterado.\n"
                             "Nome: EVA → EVA MARIA"));
    EXPECT_TRUE(w.details()->isReadOnly());
}

// The options on screen must be what reading and applying actually use. A proposal the user
// unticks must stay unticked after a re-read and in a new window.
TEST_F(AtualizaFolhaWindowTest, TheOptionsOnScreenAreWhatIsReadAndWrittenAndUntickedStaysUnticked) {
    importMonthOne();
    writeMonthTwo();
    TfrmUtiAtualizaFolha& w = openWindow();
    // With "Incluir demitidos sem PPP" off by default, that group is not read.
    EXPECT_FALSE(groups().contains(QStringLiteral("Demitidos sem PPP (1)")));

    // Ticking "Incluir demitidos sem PPP" reads again at once.
    QTest::mouseClick(w.cIncluirDemitidos(), Qt::LeftButton);
    EXPECT_TRUE(groups().contains(QStringLiteral("Demitidos sem PPP (1)"))) << groups().join(u'|').toStdString();

    // FABIO's hiring unticked by the user.
    QTreeWidgetItem* fabio = item(QStringLiteral("Funcionário 6 - FABIO"));
    ASSERT_NE(fabio, nullptr);
    w.proposalsTree()->setFocus();
    w.proposalsTree()->setCurrentItem(fabio);
    QTest::keyClick(w.proposalsTree(), Qt::Key_Space);

    // A date typed and not left: "Aplicar" from the keyboard writes what the
    // field says.
    w.edtDataMudanca()->setFocus();
    w.edtDataMudanca()->selectAll();
    // The typed digits fill the date field's mask as 01/03/2026. Focus stays in the field, so the
    // date is never confirmed by leaving it.
    QTest::keyClicks(w.edtDataMudanca(), QStringLiteral("01032026"));
    ASSERT_EQ(w.edtDataMudanca()->text(), QStringLiteral("01/03/2026"));
    // Alt+A is the access key for "Aplicar". The button reacts shortly after the key, which is why
    // the test waits for a message.
    QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    // The access key presses the button as a click would, a moment later.
    ASSERT_TRUE(waitUntil([&] { return !prompts.messages.empty(); }));
    // This is one more than the first test's 8. Here employee 5's status is not changed, so EVA's
    // change can be applied.
    EXPECT_EQ(prompts.texts(), QStringList{"Atualização terminada: 9 atualizados, 0 com erro."});
    // The latest start date on employee 3's PPP must be the typed date, which equals kMudanca.
    EXPECT_EQ(committed(QStringLiteral("select max(DT_INICIAL) from MOV_DESC where COD_MOV = :CODE"), pppOf(3)).toDate(),
              kMudanca);
    EXPECT_EQ(pppOf(6), 0);

    // Read again after "Aplicar", and in a window opened anew: still unticked.
    QTreeWidgetItem* again = item(QStringLiteral("Funcionário 6 - FABIO"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->checkState(0), Qt::Unchecked);
    // A new window must take FABIO's unticked state both on screen and in its sync model.
    TfrmUtiAtualizaFolha& reopened = openWindow();
    EXPECT_EQ(item(QStringLiteral("Funcionário 6 - FABIO"))->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(findProposal(reopened.sync(), ProposalKind::Admissao, 6)->ticked);
}
