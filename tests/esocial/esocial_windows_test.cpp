// The two eSocial windows driven through their widgets: the run from the
// event loop with its progress, Cancelar and the results per PPP; the log
// with its filter, the XML and the receipt.
#include "esocial_fixture.h"

#include "controls/date_edit.h"
#include "controls/path_field.h"
#include "esocial/event_log.h"
#include "esocial/sEsocialEventos.h"
#include "esocial/sEsocialGera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace esocial;

namespace {

// Builds on the eSocial fixture, which holds PPP 7 and a fresh output folder, and drives the two
// windows only through their widgets and test hooks.
class EsocialWindowsTest : public EsocialDbTest {
protected:
    // A window over PPP 7 (or all), writing to the test's folder.
    std::unique_ptr<TfrmEsocialGera> geraWindow() {
        // The window works on the fixture's data module.
        auto w = std::make_unique<TfrmEsocialGera>(*dm);
        // Events go to the test's temporary folder, so eventFiles() sees exactly this run's
        // output.
        w->pasta()->setText(out.path());
        // PPP 7 is the one the fixture inserts in SetUp.
        w->codigo()->setText("7");
        return w;
    }

    // Lets the event loop run the generation to its end.
    static void waitForRun(TfrmEsocialGera& w) {
        // Caps the wait at 60 seconds, so a run that never ends fails the test instead of hanging
        // it.
        QElapsedTimer t;
        t.start();
        while (w.isGenerating() && t.elapsed() < 60000) QCoreApplication::processEvents();
        // Reached with the run still going only if the time limit expired.
        ASSERT_FALSE(w.isGenerating());
    }

    // Collects one column's text from every child row of a top-level item; a PPP's events are its
    // children.
    static QStringList childColumn(const QTreeWidgetItem* top, int column) {
        QStringList texts;
        for (int i = 0; i < top->childCount(); ++i) texts << top->child(i)->text(column);
        return texts;
    }
};

// One run over PPP 7 is followed from the disabled buttons before the run, through the running
// state, to the result tree and the summary. A second run then shows that nothing is generated
// twice.
TEST_F(EsocialWindowsTest, GeraRunsFromTheEventLoopAndListsEachPppsEvents) {
    auto w = geraWindow();
    // The fixture's SetUp has already written this folder to the ini.
    ASSERT_EQ(w->esquemas()->text(), schemaFolder()) << "the schema folder comes from the ini";
    EXPECT_EQ(w->ambiente()->currentData().toInt(), 2) << "restricted production until the user says otherwise";
    QString opened;
    // Replaces the folder-opening action so that clicking Abrir pasta only records the folder.
    w->openFolder = [&opened](const QString& folder) { opened = folder; };
    EXPECT_FALSE(w->cancelar()->isEnabled());
    EXPECT_FALSE(w->abrirPasta()->isEnabled());

    // Returns while the run is still under way; the buttons flip to their running state at once.
    w->Gera();
    EXPECT_TRUE(w->isGenerating()) << "the run goes on from the event loop";
    EXPECT_FALSE(w->gerar()->isEnabled());
    EXPECT_TRUE(w->cancelar()->isEnabled());
    waitForRun(*w);

    // One PPP was selected, so the progress reads one of one.
    EXPECT_EQ(w->progresso()->text(), "1 de 1");
    ASSERT_EQ(w->resultado()->topLevelItemCount(), 1);
    const QTreeWidgetItem* ppp = w->resultado()->topLevelItem(0);
    EXPECT_TRUE(ppp->text(TfrmEsocialGera::ColPpp).startsWith("7 - "));
    EXPECT_EQ(ppp->text(TfrmEsocialGera::ColSituacao), "6 gerados");
    const QStringList tipos = childColumn(ppp, TfrmEsocialGera::ColEvento);
    // PPP 7's six events are split between the two types, so only their sum is fixed.
    EXPECT_EQ(tipos.count("S-2240") + tipos.count("S-2220"), 6);
    // Each row that shows an Id must have its file, named after that Id, in the output folder.
    for (const QString& id : childColumn(ppp, TfrmEsocialGera::ColId))
        if (!id.isEmpty()) {
            EXPECT_TRUE(QFile::exists(out.filePath(id + ".xml"))) << id.toStdString();
        }
    // No certificate was given, so the summary also says the events were saved unsigned.
    EXPECT_TRUE(w->resumo()->toPlainText().startsWith("1 PPP: 6 eventos gerados, 0 já gerados, 0 recusados."));
    EXPECT_TRUE(w->resumo()->toPlainText().contains("Eventos gravados sem assinatura"));
    EXPECT_TRUE(w->gerar()->isEnabled());
    EXPECT_FALSE(w->cancelar()->isEnabled());
    // Abrir pasta is enabled only once a run has ended.
    ASSERT_TRUE(w->abrirPasta()->isEnabled());
    w->abrirPasta()->click();
    EXPECT_EQ(opened, out.path());

    // Again: nothing is produced twice, and the list says so.
    w->Gera();
    // The second run finds all six events already in the log with the same content, so the PPP row
    // reports them as already generated.
    waitForRun(*w);
    EXPECT_EQ(w->resultado()->topLevelItem(0)->text(TfrmEsocialGera::ColSituacao), "6 já gerados");
    // Neither run showed a message through the prompts.
    EXPECT_TRUE(prompts.messages.empty());
}

// Checks that the environment and the empty schema folder are saved to the ini by a run, and that
// the typed password is cleared and never written.
TEST_F(EsocialWindowsTest, GeraSavesTheSchemaFolderAndEnvironmentAndForgetsThePassword) {
    auto w = geraWindow();
    // Chooses environment 1 by its item data rather than by its position in the list.
    w->ambiente()->setCurrentIndex(w->ambiente()->findData(1));
    w->esquemas()->setText(QString());
    w->senha()->setText("segredo");
    // S-2240 only, which the result rows are checked against at the end.
    w->s2220()->setChecked(false);
    w->Gera();
    waitForRun(*w);
    // The password field is emptied once the run has ended.
    EXPECT_TRUE(w->senha()->text().isEmpty());
    const EsocialSettings saved = readEsocialSettings(dm->pppIniPath());
    EXPECT_EQ(saved.ambiente, 1);
    EXPECT_TRUE(saved.esquemas.isEmpty());
    // With no schema folder, the S-2240 events are written but not validated, and the summary says
    // so.
    EXPECT_TRUE(w->resumo()->toPlainText().contains("Eventos S-2240 gerados sem validação"));
    QString ini;
    // Reads the raw ini text, so the password cannot be present under any key.
    QFile f(dm->pppIniPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(f.readAll()).contains("segredo")) << "the password is never stored";
    // No child row may be an S-2220, because that type was unchecked.
    for (int i = 0; i < w->resultado()->topLevelItem(0)->childCount(); ++i)
        EXPECT_NE(w->resultado()->topLevelItem(0)->child(i)->text(TfrmEsocialGera::ColEvento), "S-2220");
}

// Each case breaks the form in one way and expects exactly one message. Where a field is named, it
// must hold the focus. No run starts, no result row appears, and no file is written.
TEST_F(EsocialWindowsTest, GeraRefusesWhatCannotStartAndPutsTheFocusThere) {
    const struct {
        const char* name;
        std::function<void(TfrmEsocialGera&)> set;
        QString message;
        std::function<QWidget*(TfrmEsocialGera&)> focus;
    } cases[] = {
        {"no code", [](TfrmEsocialGera& w) { w.codigo()->clear(); }, "Informe o código do PPP.",
         [](TfrmEsocialGera& w) { return w.codigo(); }},
        {"no final sector",
         [](TfrmEsocialGera& w) {
             // The code field is filled, so the only thing missing is the final sector.
             w.gerarPara()->setCurrentIndex(int(TfrmEsocialGera::Selecao::PorSetor));
             w.codigo()->setText("1");
         },
         "Informe o setor final.", [](TfrmEsocialGera& w) { return w.setorFinal(); }},
        {"no event type",
         [](TfrmEsocialGera& w) {
             // With both event types unchecked, the focus goes to the S-2240 box.
             w.s2240()->setChecked(false);
             w.s2220()->setChecked(false);
         },
         "Escolha ao menos um tipo de evento: S-2240 ou S-2220.", [](TfrmEsocialGera& w) { return w.s2240(); }},
        {"no folder", [](TfrmEsocialGera& w) { w.pasta()->clear(); }, "Informe a pasta onde os eventos serão gravados.",
         [](TfrmEsocialGera& w) { return w.pasta(); }},
        {"unknown PPP", [](TfrmEsocialGera& w) { w.codigo()->setText("999"); }, "PPP não cadastrado.", nullptr},
    };
    // Each case starts from a fresh window and an empty message list, so earlier cases leave
    // nothing behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.messages.clear();
        auto w = geraWindow();
        // The window is shown, because focus can only be checked on a visible widget.
        w->show();
        c.set(*w);
        w->Gera();
        EXPECT_FALSE(w->isGenerating());
        ASSERT_EQ(prompts.texts(), QStringList{c.message});
        // The unknown-PPP case has no field to focus, so its focus is not checked.
        if (c.focus) {
            EXPECT_EQ(w->focusWidget(), c.focus(*w));
        }
        EXPECT_EQ(w->resultado()->topLevelItemCount(), 0);
    }
    // Checked once after all the cases: none of the refusals wrote an event file.
    EXPECT_TRUE(eventFiles().isEmpty());
}

// Both ways of ending the run, the Cancelar button and Esc, are checked on a six-PPP selection.
TEST_F(EsocialWindowsTest, CancelarAndEscEndTheRunAndKeepWhatWasDone) {
    insertSstPpps(dm->IBTransaction1(), 100, 5);
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Cancelar");
        auto w = geraWindow();
        w->show();
        w->gerarPara()->setCurrentIndex(int(TfrmEsocialGera::Selecao::Todos));
        w->Gera();
        // Gera returns before any PPP is done, so cancelling next finds zero of six done.
        ASSERT_TRUE(w->isGenerating());
        if (esc)
            QTest::keyClick(w->cancelar(), Qt::Key_Escape);
        else
            w->cancelar()->click();
        // Cancelling ends the run at once, with no event processing in between.
        EXPECT_FALSE(w->isGenerating());
        EXPECT_TRUE(w->isVisible()) << "Esc ends the run, not the window";
        EXPECT_TRUE(w->resumo()->toPlainText().contains("Geração cancelada depois de 0 de 6 PPPs."));
        EXPECT_TRUE(w->gerar()->isEnabled());
        // With no run going, Esc on the window closes it, unlike the Esc during the run.
        QTest::keyClick(w->gerar(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << "with no run, Esc closes";
    }
}

// The event log window is checked: its filters by PPP, type and date, opening an event's XML, and
// typing a receipt with its refusal, success and cancel paths.
TEST_F(EsocialWindowsTest, EventosListsTheLogFilteredAndTakesTheReceipt) {
    // PPP 100 joins PPP 7, so the run logs 12 events.
    insertSstPpps(dm->IBTransaction1(), 100, 1);
    // Uses the fixture's clock, so every event is logged as generated on 06/05/2024.
    generate(request());
    TfrmEsocialEventos w(*dm);
    QTreeWidget* list = w.lista();
    EXPECT_EQ(list->topLevelItemCount(), 12);
    EXPECT_EQ(w.total()->text(), "12 eventos");

    w.codigo()->setText("100");
    // Changing the type filters the list straight away, without Filtra; the count is read right
    // after.
    w.tipo()->setCurrentIndex(w.tipo()->findText("S-2220"));
    const int s2220 = list->topLevelItemCount();
    // PPP 100 has some S-2220 events, but fewer than its six events in total.
    EXPECT_GT(s2220, 0);
    EXPECT_LT(s2220, 6);
    for (int i = 0; i < s2220; ++i) {
        EXPECT_EQ(list->topLevelItem(i)->text(TfrmEsocialEventos::ColPpp), "100");
        EXPECT_EQ(list->topLevelItem(i)->text(TfrmEsocialEventos::ColTipo), "S-2220");
    }
    // A start date one day after the generation leaves nothing.
    w.de()->setText("07/05/2024");
    w.Filtra();
    EXPECT_EQ(list->topLevelItemCount(), 0) << "generated on 06/05/2024";
    // A range of that single day brings back the same rows as before.
    w.de()->setText("06/05/2024");
    w.ate()->setText("06/05/2024");
    w.Filtra();
    EXPECT_EQ(list->topLevelItemCount(), s2220);

    QString title, xml;
    // Captures the title and text that the window would show.
    w.showXml = [&](const QString& t, const QString& x) {
        title = t;
        xml = x;
    };
    const QString id = list->currentItem()->text(TfrmEsocialEventos::ColId);
    // Return on the list opens the current event, which stays the one whose Id was read above.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(title, "S-2220 " + id);
    // The XML is shown indented with two spaces, unlike the compact file.
    EXPECT_TRUE(xml.contains("evtMonit")) << "indented for reading";
    EXPECT_TRUE(xml.contains("\n  <evtMonit"));

    // The queued answers are consumed by the receipt prompts in order; the first one has a form
    // the log refuses.
    prompts.inputs.push_back(QString("12345"));
    w.recibo()->click();
    EXPECT_TRUE(prompts.texts().value(0).startsWith("O recibo \"12345\" não tem a forma dos recibos do eSocial"));
    // The spaces around the answer are dropped before it is stored.
    prompts.inputs.push_back(QString(" 1.2.0000000000012345678 "));
    w.recibo()->click();
    // Storing the receipt refreshes the list but keeps the same event selected.
    EXPECT_EQ(list->currentItem()->text(TfrmEsocialEventos::ColId), id) << "the same event stays current";
    EXPECT_EQ(list->currentItem()->text(TfrmEsocialEventos::ColRecibo), "1.2.0000000000012345678");
    EXPECT_EQ(EventLog(dm->IBTransaction1()).find(id)->recibo, "1.2.0000000000012345678");
    // An empty answer means the prompt was cancelled, so the stored receipt stays as it was.
    prompts.inputs.push_back(std::nullopt);
    w.recibo()->click();
    EXPECT_EQ(EventLog(dm->IBTransaction1()).find(id)->recibo, "1.2.0000000000012345678") << "cancelled: kept";
    // Only the refused receipt produced a message.
    EXPECT_EQ(prompts.messages.size(), 1u);
}

}  // namespace
