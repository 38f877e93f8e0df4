// The payroll employee lookup over a FUNCIONA table written by the test, in
// the admission-date order the PPP editor opens it in: the incremental search
// with its captions and messages, a scan stopped from the keyboard or the
// button, and the keys, double click and grid of the window.
#include "dbf_fixture.h"
#include "funciona_fixture.h"
#include "qt_printers.h"
#include "scripted_prompts.h"

#include "controls/input_aids.h"
#include "controls/lookup_keys.h"
#include "controls/lookup_window.h"
#include "data/sDM.h"
#include "payroll/dbf_table.h"
#include "payroll/sUtiConsVXFolha.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using funciona_fixture::Employee;

const QString kLocalizar = QStringLiteral("F2 - Localizar");
const QString kProximo = QStringLiteral("F2 - Próximo...");

// Record order differs from admission order, which lists them as
// row 0 = record 5, 1 = record 2, 2 = record 4, 3 = record 3, 4 = record 1.
const std::vector<Employee> kLookupEmployees = {
    {.codigo = 30, .nome = "MARIA DA SILVA", .admissao = "20150301"},
    {.codigo = 12, .nome = "PEDRO JOAO PEREIRA", .admissao = "20100105"},
    {.codigo = 7, .nome = "Ana João Batista", .admissao = "20120610"},
    {.codigo = 125, .nome = "CARLOS JOAQUIM", .admissao = "20110201"},
    {.codigo = 8, .nome = "Beatriz Souza", .admissao = "20091231"},
};

class PayrollLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        funciona_fixture::writeFunciona(dir.path(), kLookupEmployees);
        table.emplace(dir.path(), QStringLiteral("Funciona"));
        table->openIndexes({"FODATFUN", "FONOMFUN", "FOCODFUN"});
        dm = std::make_unique<TfrmDM>(prompts, dir.path());
        window = std::make_unique<TfrmUtiConsVXFolha>(*dm, *table, [this](const payroll::DbfTable& funciona) {
            taken.push_back(funciona.integer("CODIGO_FUN"));
            return accepts;
        });
    }

    void showActive() {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // F2 with a field and a text typed.
    void search(const QString& field, const QString& text) {
        window->setSearchField(field);
        window->Edit1()->setText(text);
        QTest::keyClick(window->Edit1(), Qt::Key_F2);
    }

    int currentCode() const { return table->integer("CODIGO_FUN"); }
    int gridRow() const { return window->DBGrid1()->currentIndex().row(); }
    QString caption() const { return window->BtnLocalizar()->text(); }

    QTemporaryDir dir;
    std::optional<payroll::DbfTable> table;
    ScriptedPrompts prompts;
    std::unique_ptr<TfrmDM> dm;
    std::unique_ptr<TfrmUtiConsVXFolha> window;
    std::vector<int> taken;
    bool accepts = true;
};

TEST_F(PayrollLookupTest, TheQuickLocateFindsTheCodeAsANumberOrAPrefixOfTheNameInAnyCase) {
    const struct {
        const char* field;
        const char* text;
        int code;
    } cases[] = {
        {"CODIGO_FUN", "12", 12},
        {"CODIGO_FUN", "00008", 8},    // as the PPP keeps the code
        {"CODIGO_FUN", " 125 ", 125},
        {"NOME_FUN", "carlos j", 125},
        {"NOME_FUN", "ANA JOÃO", 7},   // ignoring case, accents included
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        window->search().restart();
        search(c.field, c.text);
        EXPECT_EQ(currentCode(), c.code);
        EXPECT_EQ(gridRow(), table->row()) << "the grid shows the row found";
        EXPECT_EQ(caption(), kProximo);
        EXPECT_FALSE(window->searchingIndicator()->isVisible());
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PayrollLookupTest, TheScanFindsTheTextAnywhereWithoutAccentsAndGoesOnToTheEnd) {
    // No name begins with "joão": the scan finds it inside, with or without
    // the accent, and the next F2 looks further from the row found.
    search("NOME_FUN", "joão");
    EXPECT_EQ(currentCode(), 12);
    EXPECT_EQ(caption(), kProximo);
    QTest::keyClick(window->Edit1(), Qt::Key_F2);
    EXPECT_EQ(currentCode(), 7) << "CARLOS JOAQUIM is passed over";
    EXPECT_EQ(caption(), kProximo);
    EXPECT_TRUE(prompts.messages.empty());

    QTest::keyClick(window->Edit1(), Qt::Key_F2);
    ASSERT_EQ(prompts.texts(), QStringList{"Fim do cadastro!"});
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Plain);
    EXPECT_EQ(caption(), kLocalizar);
    EXPECT_EQ(gridRow(), 4) << "left on the last row, as a table cursor run off its end";
}

TEST_F(PayrollLookupTest, ACodeIsComparedAsANumberNeverAsPartOfAnother) {
    // Employee 3 does not exist: 30 begins with "3" and 125 holds a "2",
    // and neither is the employee sought.
    for (const char* code : {"3", "2", "0003"}) {
        SCOPED_TRACE(code);
        prompts.messages.clear();
        window->search().restart();
        search("CODIGO_FUN", code);
        EXPECT_EQ(prompts.texts(), QStringList{"Registro não encontrado!"});
        EXPECT_EQ(caption(), kLocalizar);
    }
    // Found, then nothing further: no other employee has that number.
    prompts.messages.clear();
    search("CODIGO_FUN", "007");
    EXPECT_EQ(currentCode(), 7);
    QTest::keyClick(window->Edit1(), Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{"Fim do cadastro!"});
    // The name is still searched as text.
    search("NOME_FUN", "SOUZA");
    EXPECT_EQ(currentCode(), 8);
}

TEST_F(PayrollLookupTest, ANewSearchThatFindsNothingSaysSoAndStaysANewSearch) {
    search("NOME_FUN", "ZULMIRA");
    EXPECT_EQ(prompts.texts(), QStringList{"Registro não encontrado!"});
    EXPECT_EQ(caption(), kLocalizar);
    EXPECT_FALSE(window->searchingIndicator()->isVisible());
}

TEST_F(PayrollLookupTest, AnotherTextAfterAFindStartsANewSearch) {
    search("NOME_FUN", "maria");
    ASSERT_EQ(caption(), kProximo);
    // Typed, not set: MARIA was found last, Beatriz comes before her.
    window->Edit1()->clear();
    QTest::keyClicks(window->Edit1(), "beatriz");
    EXPECT_EQ(caption(), kLocalizar);
    QTest::keyClick(window->Edit1(), Qt::Key_F2);
    EXPECT_EQ(currentCode(), 8);
    window->setSearchField("CODIGO_FUN");
    EXPECT_EQ(caption(), kLocalizar);
}

// How the user stops a running scan: F2 again, or a click on "Parar".
struct StopCase {
    const char* name;
    bool byKey;
    bool afterAFind;  // looking further rather than a new search
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopTest : public PayrollLookupTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, AStopRequestEndsTheScanWithoutAMessageAndKeepsTheCaption) {
    const StopCase& c = GetParam();
    showActive();
    window->search().setInputSlice(std::chrono::milliseconds(0));
    if (c.afterAFind) {
        search("NOME_FUN", "PEDRO");
        ASSERT_EQ(currentCode(), 12);
    }
    const int rowBefore = gridRow();
    std::optional<QString> captionDuringScan;
    std::optional<int> gridRowDuringScan;
    bool indicatorDuringScan = false;
    // Runs at the scan's first let-through, as the user's input would.
    QMetaObject::invokeMethod(
        window.get(),
        [&] {
            captionDuringScan = caption();
            gridRowDuringScan = gridRow();
            indicatorDuringScan = window->searchingIndicator()->isVisible();
            if (c.byKey)
                QTest::keyClick(window->Edit1(), Qt::Key_F2);
            else
                window->BtnLocalizar()->click();
        },
        Qt::QueuedConnection);

    window->Edit1()->setText("ZULMIRA");
    QTest::keyClick(window->Edit1(), Qt::Key_F2);

    EXPECT_EQ(captionDuringScan, std::optional<QString>("Parar"));
    EXPECT_EQ(gridRowDuringScan, std::optional<int>(rowBefore)) << "the grid stays still while the scan runs";
    EXPECT_TRUE(indicatorDuringScan);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(caption(), c.afterAFind ? kProximo : kLocalizar);
    EXPECT_FALSE(window->searchingIndicator()->isVisible());
    EXPECT_LT(gridRow(), 4) << "stopped before the end";
}

INSTANTIATE_TEST_SUITE_P(Stops, StopTest,
                         ::testing::Values(StopCase{"F2", true, false}, StopCase{"Parar", false, false},
                                           StopCase{"F2LookingFurther", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PayrollLookupTest, F3AndADoubleClickTakeTheCurrentEmployeeAndF4TakesNone) {
    EXPECT_EQ(window->windowTitle(), "Consulta na Folha de Pagamento");
    showActive();
    EXPECT_TRUE(window->Edit1()->hasFocus());

    // Refused: the window stays open on the same row.
    accepts = false;
    search("CODIGO_FUN", "125");
    QTest::keyClick(window->Edit1(), Qt::Key_F3);
    EXPECT_EQ(taken, std::vector<int>{125});
    EXPECT_TRUE(window->isVisible());

    // Keys reach the window whichever control has the focus.
    accepts = true;
    window->DBGrid1()->setFocus();
    QTest::keyClick(window->DBGrid1(), Qt::Key_F3);
    EXPECT_EQ(taken, (std::vector<int>{125, 125}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);

    showActive();
    QTableView* grid = window->DBGrid1();
    const QRect cell = grid->visualRect(grid->model()->index(3, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(taken.back(), 7) << "the row double-clicked";
    EXPECT_FALSE(window->isVisible());

    showActive();
    window->ComboCampo()->setFocus();
    QTest::keyClick(window->ComboCampo(), Qt::Key_F4);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(taken.size(), 3u);
}

// The keys of every search window: Enter in the list takes its row, Enter on
// a focused button presses it.
TEST_F(PayrollLookupTest, EnterInTheListTakesTheEmployeeAndPressesAFocusedButton) {
    installInputAids(*qApp, kClInfoBk);  // as the program does when it starts
    showActive();
    QTest::keyClick(window->DBGrid1(), Qt::Key_Home);
    window->DBGrid1()->setFocus();
    QTest::keyClick(window->DBGrid1(), Qt::Key_Down);
    QTest::keyClick(window->DBGrid1(), Qt::Key_Return);
    EXPECT_EQ(taken, std::vector<int>{12}) << "the second row in admission order";
    EXPECT_FALSE(window->isVisible());

    showActive();
    window->BtnCancelar()->setFocus();
    QTest::keyClick(window->BtnCancelar(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(taken.size(), 1u);
}

// A payroll may carry fields the program does not know: the lookup shows
// the ones it knows by their captions and leaves the others out.
TEST(PayrollLookupColumns, FieldsAreShownByTheirCaptionsAndUnknownOnesAreLeftOut) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    dbf_fixture::writeTable(dir.filePath("FUNCIONA.DBF"),
                            {{"CODIGO_FUN", 'N', 6}, {"NOME_FUN", 'C', 40}, {"SALARIO_FU", 'N', 9}, {"DT_DEM_FUN", 'D', 8}},
                            {{"7", "ANA", "150000", "20200131"}});
    payroll::DbfTable table(dir.path(), QStringLiteral("Funciona"));
    ScriptedPrompts prompts;
    TfrmDM dm(prompts, dir.path());
    TfrmUtiConsVXFolha window(dm, table, [](const payroll::DbfTable&) { return true; });
    const QTableView* grid = window.DBGrid1();
    QStringList shown;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) shown << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{"Código", "Nome", "Demissão"}));
}

TEST_F(PayrollLookupTest, TheGridShowsEveryFieldStripedByRecordNumber) {
    EXPECT_EQ(window->ComboCampo()->count(), 2);
    EXPECT_EQ(window->ComboCampo()->itemText(0), "Código");
    EXPECT_EQ(window->ComboCampo()->itemText(1), "Nome");
    EXPECT_EQ(window->ComboCampo()->currentText(), "Código");
    EXPECT_EQ(window->searchField(), "CODIGO_FUN");
    EXPECT_EQ(window->BtnLocalizar()->text(), kLocalizar);
    EXPECT_EQ(window->BtnFechar()->text(), lookupkeys::kConfirmaCaption);
    EXPECT_EQ(window->BtnCancelar()->text(), lookupkeys::kCancelaCaption);

    const QAbstractItemModel* model = window->DBGrid1()->model();
    ASSERT_EQ(model->columnCount(), int(table->fields().size()));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(model->headerData(12, Qt::Horizontal).toString(), "Demissão");
    ASSERT_EQ(model->rowCount(), 5);
    const QColor blue(0xDF, 0xEF, 0xFF);
    const struct {
        int row;
        const char* nome;
        QColor colour;
    } rows[] = {
        {0, "Beatriz Souza", blue},            // record 5
        {1, "PEDRO JOAO PEREIRA", Qt::white},  // record 2
        {2, "CARLOS JOAQUIM", Qt::white},      // record 4
        {3, "Ana João Batista", blue},         // record 3
    };
    for (const auto& r : rows) {
        EXPECT_EQ(model->index(r.row, 1).data().toString(), QString(r.nome));
        EXPECT_EQ(model->index(r.row, 1).data(Qt::BackgroundRole).value<QColor>(), r.colour) << r.nome;
    }
    EXPECT_EQ(model->index(1, 11).data().toString(), "05/01/2010");
    EXPECT_EQ(window->DBGrid1()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(window->DBGrid1()->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(PayrollLookupTest, TheOpeningTextIsSearchedAtOnceUnlessEmpty) {
    window->searchFor("");
    EXPECT_EQ(caption(), kLocalizar);
    EXPECT_EQ(currentCode(), 8) << "still on the first row";

    window->searchFor("30");
    EXPECT_EQ(window->Edit1()->text(), "30");
    EXPECT_EQ(currentCode(), 30);
    EXPECT_EQ(caption(), kProximo);
}

}  // namespace
