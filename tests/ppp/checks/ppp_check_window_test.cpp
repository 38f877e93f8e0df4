// "Verificar" in the PPP editor: the PPP on screen checked as it stands,
// and a chosen finding leading the editor to its section.
#include "ppp_editor_fixture.h"

#include "controls/cpf_db_edit.h"
#include "ppp/checks/sMovVerifica.h"

#include <QLabel>
#include <algorithm>
#include <QTreeWidget>

namespace {

// The findings the editor lists are those of the model the print dialog
// chose last; these tests ask for the previous model's NITs.
class PppCheckWindowTest : public PppEditorTest {
protected:
    void SetUp() override {
        PppEditorTest::SetUp();
        // Each test starts on the previous model, so its expectations use the previous model's
        // window titles and NIT items 6, 16.2 and 20.1. The model-in-force test writes Vigente2022
        // over this before it opens the editor.
        saveFormModel(dm->pppIniPath(), PppFormModel::Anterior);
    }

    // Clicks Verificar and looks for the findings window among the editor's children. EXPECT_TRUE
    // only records a failure and carries on, so callers ASSERT on the pointer, which is null when
    // no window was made.
    TfrmMovVerifica* verificar() {
        editor->verificarButton()->click();
        auto* window = editor->findChild<TfrmMovVerifica*>();
        EXPECT_TRUE(window && window->isVisible());
        return window;
    }

    // Reads one column from each child of the first top-level item, which is the heading of the
    // PPP that was checked. Column 0 holds the item number, 1 the kind ("Erro") and 2 the message.
    // With no top-level item the loop never runs and the list comes back empty.
    static QStringList column(TfrmMovVerifica* window, int column) {
        QStringList out;
        const QTreeWidgetItem* ppp = window->list()->topLevelItem(0);
        for (int i = 0; ppp && i < ppp->childCount(); ++i) out << ppp->child(i)->text(column);
        return out;
    }

    // Returns the first child of the PPP heading whose item number is the one asked for. When none
    // matches, the test is marked failed with that item in the message and nullptr is returned.
    static QTreeWidgetItem* finding(TfrmMovVerifica* window, const QString& item) {
        const QTreeWidgetItem* ppp = window->list()->topLevelItem(0);
        for (int i = 0; i < ppp->childCount(); ++i)
            if (ppp->child(i)->text(0) == item) return ppp->child(i);
        ADD_FAILURE() << "no finding of item " << item.toStdString();
        return nullptr;
    }
};

TEST_F(PppCheckWindowTest, ListsTheFindingsOfThePppOnScreenAndLeadsToTheirPlace) {
    // A fully seeded PPP, checked on the previous model, gives ten errors and no warnings. The
    // heading and the totals label must both report those counts.
    seedFullPpp();
    openEditor();
    TfrmMovVerifica* window = verificar();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Verificar PPP - Modelo anterior (IN 77/2015)");
    ASSERT_EQ(window->list()->topLevelItemCount(), 1);
    EXPECT_EQ(window->list()->topLevelItem(0)->text(0), "PPP 500 - JOSE DA SILVA   (10 erros, 0 avisos)");
    // Findings follow the order of the form's items, so item 6 comes first and is the current item
    // right after the check.
    EXPECT_EQ(column(window, 0), (QStringList{"6", "7", "8", "10", "15.4", "15.5", "16.2", "18.2", "20.1", "20.2"}));
    EXPECT_EQ(column(window, 1).count("Erro"), 10);
    EXPECT_EQ(finding(window, "16.2")->text(2),
              "O NIT 55566677788 do responsável pelos registros ambientais ENG PAULA está errado: o dígito "
              "verificador não confere.");
    EXPECT_EQ(window->totalsLabel()->text(), "1 PPP verificado: 10 erros, 0 avisos.");
    EXPECT_EQ(window->list()->currentItem()->text(0), "6") << "the first finding is current";
    // Selecting a finding puts its message into the detail label under the list.
    window->list()->setCurrentItem(finding(window, "16.2"));
    EXPECT_EQ(window->detailLabel()->text(), finding(window, "16.2")->text(2)) << "shown whole below the list";

    // Enter on a finding of a section: its grid, on its row.
    QTreeWidget* list = window->list();
    // The list needs keyboard focus, or the Return below would go to another widget.
    list->setFocus();
    list->setCurrentItem(finding(window, "18.2"));
    QTest::keyClick(list, Qt::Key_Return);
    // Going to a finding activates the editor. The wait lets the activation settle before the
    // focus widget is compared.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    EXPECT_EQ(QApplication::focusWidget(), grid(Section::Medico));
    // Index 7 is the 18.2 finding in the listed order (6, 7, 8, 10, 15.4, 15.5, 16.2, 18.2). The
    // medical section's current row must be the row that finding names.
    EXPECT_EQ(section(Section::Medico).value("CODIGO"), window->results()[0].findings[7].rowCode);

    // A double click on an item of the master: its field.
    QTreeWidgetItem* nit = finding(window, "6");
    const QRect at = list->visualItemRect(nit);
    // The single click makes item 6 current, then the double click on the same point leads to the
    // master's NIT field rather than to a grid.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    EXPECT_EQ(QApplication::focusWidget(), editor->controls().nit);
    EXPECT_TRUE(window->isVisible()) << "the list stays beside the editor while the PPP is mended";
}

// Which top-level windows were raised, in order.
class RaiseLog : public QObject {
public:
    std::vector<QObject*> raised;
    // Stores each watched object that gets a ZOrderChange, in the order the events arrive.
    // Returning false lets every event go on to its target unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange) raised.push_back(watched);
        return false;
    }
};

// The editor is maximized: going to a finding must not bury the list under
// it, and saving the mended PPP takes what was mended off the list.
TEST_F(PppCheckWindowTest, TheListStaysAboveTheEditorAndIsCheckedAgainWhenThePppIsSaved) {
    seedFullPpp();
    openEditor();
    TfrmMovVerifica* window = verificar();
    ASSERT_TRUE(window);
    // The filter is installed after the window is already open, so only raises caused by going to
    // a finding are logged.
    RaiseLog log;
    editor->installEventFilter(&log);
    window->installEventFilter(&log);

    QTreeWidget* list = window->list();
    list->setFocus();
    list->setCurrentItem(finding(window, "6"));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    EXPECT_EQ(QApplication::focusWidget(), editor->controls().nit) << "the keys go to the editor";
    ASSERT_FALSE(log.raised.empty());
    EXPECT_EQ(log.raised.back(), window) << "the list is the last window raised";
    // If the editor were raised, the maximized editor would cover the list; only the findings
    // window may be raised.
    EXPECT_EQ(std::count(log.raised.begin(), log.raised.end(), editor.get()), 0) << "the editor is never raised";
    EXPECT_TRUE(window->isVisible());

    // Alter puts the master in edit. The NIT behind finding 6 is then replaced with a number these
    // tests treat as right, and saving rechecks the open window.
    editor->navigator()->alter();
    focusOn(editor->controls().nit);
    QTest::keyClicks(editor->controls().nit, "47564696060");
    editor->navigator()->save();
    // Browse after save shows the save went through before the list is read again; the error count
    // drops from 10 to 9.
    ASSERT_EQ(editor->dsMov().state(), Dataset::State::Browse);
    EXPECT_EQ(window->list()->topLevelItem(0)->text(0), "PPP 500 - JOSE DA SILVA   (9 erros, 0 avisos)");
    EXPECT_FALSE(column(window, 0).contains("6")) << "the NIT typed and saved is off the list";
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PppCheckWindowTest, ChecksWhatIsTypedAndNotYetSaved) {
    // A new, unsaved PPP with one function-2 period from 01/01/2020, entered through the period
    // dialog.
    openEditor();
    includePpp("MARIA");
    addPeriodThroughDialog("2", "01012020");
    // The period dialog leaves another window active, and the editor must be active for the typed
    // keys to reach its fields.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QTest::keyClicks(editor->controls().nit, "47564696060");
    // An admission one day after the placement start gives finding 13.1.
    typeDate(editor->controls().dtAdm, "02012020");

    TfrmMovVerifica* window = verificar();
    ASSERT_TRUE(window);
    // 172 is the code reserved for a new PPP, so the check reads the unsaved master and periods,
    // not rows from the database.
    EXPECT_EQ(window->list()->topLevelItem(0)->text(0), "PPP 172 - MARIA   (4 erros, 0 avisos)");
    EXPECT_EQ(column(window, 0), (QStringList{"7", "8", "13.1", "20.1"}))
        << "the name, NIT and placement typed count; the placement starts before the admission typed";
    EXPECT_EQ(finding(window, "13.1")->text(2),
              "O período de lotação em SOLDA, de 01/01/2020 em diante, começa antes da admissão em 02/01/2020.");

    // Mended, and checked again in the same window.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    // Admission on the placement's first day clears 13.1. Clicking Verificar again rechecks in the
    // window already open instead of making a second one.
    typeDate(editor->controls().dtAdm, "01012020");
    EXPECT_EQ(verificar(), window);
    EXPECT_EQ(editor->findChildren<TfrmMovVerifica*>().size(), 1);
    EXPECT_EQ(column(window, 0), (QStringList{"7", "8", "20.1"}));
    // committed reads what has been committed, so a zero count shows the check wrote nothing.
    EXPECT_EQ(committed("select count(*) from mov").toInt(), 0) << "checking saves nothing";
}

// On the model in force the editor asks for the CPFs and the matrícula, and
// their findings lead to their fields.
TEST_F(PppCheckWindowTest, OnTheModelInForceTheCpfsAreAskedAndFoundWhereTheyAreTyped) {
    saveFormModel(dm->pppIniPath(), PppFormModel::Vigente2022);
    seedFullPpp();
    openEditor();
    TfrmMovVerifica* window = verificar();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Verificar PPP - Modelo vigente (IN 128/2022)");
    const QStringList items = column(window, 0);
    for (const char* asked : {"6", "9", "16.2", "18.1", "18.2"}) EXPECT_TRUE(items.contains(asked)) << asked;
    for (const char* notAsked : {"17", "18", "20.1", "20.2"}) EXPECT_FALSE(items.contains(notAsked)) << notAsked;
    EXPECT_EQ(finding(window, "6")->text(2), "O CPF do trabalhador não está informado.");

    QTreeWidget* list = window->list();
    for (const auto& [item, field] : {std::pair<const char*, QWidget*>{"6", editor->controls().cpf},
                                      std::pair<const char*, QWidget*>{"9", editor->controls().matricula},
                                      std::pair<const char*, QWidget*>{"18.1", editor->controls().responsavelCpf}}) {
        list->setFocus();
        list->setCurrentItem(finding(window, item));
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        EXPECT_EQ(QApplication::focusWidget(), field) << item;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
}

TEST_F(PppCheckWindowTest, APppWithNothingWrongSaysSo) {
    // One PPP with NIT, birth, sex, admission, representative and one placement, which gives the
    // previous model nothing to report.
    run({"insert into mov (codigo, cod_empresa, nome, nti, dt_nascimento, sexo, dt_adm, responsavel, "
         "responsavel_nit, status) values (500, 1, 'ANA', '47564696060', '1990-01-01', 'F', '2020-01-01', "
         "'MARIA', '75594709000', 'L')",
         "insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (500, '2020-01-01', 1, 2)"});
    openEditor();
    TfrmMovVerifica* window = verificar();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->list()->topLevelItemCount(), 1);
    // With no findings, the single top-level item is the kNenhumProblema text instead of a PPP
    // heading.
    EXPECT_EQ(window->list()->topLevelItem(0)->text(0), TfrmMovVerifica::kNenhumProblema);
    EXPECT_EQ(window->totalsLabel()->text(), "1 PPP verificado: 0 erros, 0 avisos.");
    // Escape hides the window; it does not stay open beside the editor.
    QTest::keyClick(window->list(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
