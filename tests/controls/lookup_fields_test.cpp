// The lookup fields and their search dialogs on a real company database:
// names looked up on exit and on scroll, the searches' rows, and the choices
// that come back from the dialogs.
#include "controls_test_support.h"
#include "model_contract.h"

#include "controls/TEdPesquisa.h"
#include "controls/TeDBExZeroPesquisa.h"
#include "controls/TefrmDbeditPesquisa.h"
#include "controls/TfrmEdunitPesquisa.h"
#include "controls/control_messages.h"
#include "controls/input_aids.h"
#include "controls/lookup_keys.h"
#include "controls/search_grid.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {

// The sector query shared by the TeDBExZeroPesquisa and TefrmDbeditPesquisa tests; the code is
// column 0 and the name is column 1, which are the columns that column(results, 0) and
// column(results, 1) read back.
const QString kSetorSql = "SELECT CODIGO, NOME FROM SETOR";

// Each test starts from ControlsDbTest's database plus six sectors with codes 7 to 12 and three
// MOV_DESC rows: one pointing at sector 7, one at sector 8 and one with no sector.
class LookupTest : public ControlsDbTest {
protected:
    void SetUp() override {
        ControlsDbTest::SetUp();
        // The names are picked for the searches. "D'AGUA" carries a quote. MECANICA and
        // MECANIZACAO share "MEC", and MEDICINA joins them under "ME". By name, ALMOXARIFADO sorts
        // first, so name order differs from code order.
        const std::pair<int, const char*> setores[] = {
            {7, "SOLDA"}, {8, "D'AGUA"}, {9, "MECANICA"}, {10, "MECANIZACAO"}, {11, "ALMOXARIFADO"}, {12, "MEDICINA"},
        };
        for (const auto& [codigo, nome] : setores) {
            fb::Statement s(*tx, "insert into SETOR (CODIGO, NOME, CPF_CNPJ) values (:C, :N, :D)");
            s.setParameter("C", codigo);
            s.setParameter("N", QString::fromUtf8(nome));
            // Each CPF_CNPJ ends in the code padded to two digits, so code 7 gives
            // "00.000.000/0001-07" and 12 gives "...-12". The FreeLookup tests read these back,
            // and the filter "00.000.000/0001-1" matches only codes 10, 11 and 12.
            s.setParameter("D", QString("00.000.000/0001-%1").arg(codigo, 2, 10, QChar('0')));
            s.execute();
        }
        exec("insert into FUNCAO (CODIGO, NOME) values (1, 'SOLDADOR')");
        exec("insert into MOV_DESC (CODIGO, COD_FUNCAO, COD_SETOR) values (1, 1, 7)");
        exec("insert into MOV_DESC (CODIGO, COD_FUNCAO, COD_SETOR) values (2, 1, 8)");
        // Row 3 has a null sector, so its companion box is empty and the tests can type a code
        // into a field that holds nothing.
        exec("insert into MOV_DESC (CODIGO, COD_FUNCAO, COD_SETOR) values (3, 1, null)");
        // Commits the rows while keeping the transaction open for the statements and datasets the
        // tests run next.
        tx->commitRetaining();
    }

    // Rows come in CODIGO order, so next() visits 1, 2, 3. The update writes only COD_SETOR and is
    // keyed by the old CODIGO, which is all that the lookup field posts.
    Dataset& movDesc() {
        return openDataset({"select * from MOV_DESC order by CODIGO", {},
                            "update MOV_DESC set COD_SETOR = :COD_SETOR where CODIGO = :OLD_CODIGO", {}, {}});
    }

    // Reads one field of every record as text, in the dataset's current order, so a search's
    // offered rows compare as one list.
    static QStringList column(const Dataset& d, int field) {
        QStringList out;
        for (int r = 0; r < d.recordCount(); ++r) out << d.valueAt(r, field).toString();
        return out;
    }
};

// --- TeDBExZeroPesquisa ---------------------------------------------------

struct SectorField {
    TestWindow window;
    TeDBExZeroPesquisa* field;
    QLineEdit* name;
    QLineEdit* next;

    // The name box starts with placeholder text so the first test can show that attaching it
    // replaces that text with the looked-up name. The next box exists only to give the code field
    // somewhere to lose the focus to.
    SectorField(Prompts& prompts, Dataset& d) {
        name = new QLineEdit("texto de desenho");
        field = window.add(new TeDBExZeroPesquisa(prompts, &d, "COD_SETOR"));
        field->setESQL(kSetorSql);
        // The name appears as soon as the box is attached, with no window shown and no edit
        // started.
        field->setEEdit(window.add(name));
        next = window.add(new QLineEdit);
    }
};

// Each move of the dataset refetches the name for the new row's COD_SETOR. Row 3's null code
// empties the box. The box is disabled and read-only, so it only displays the name.
TEST_F(LookupTest, TheCompanionBoxShowsTheNameOfTheCurrentRowsCode) {
    Dataset& d = movDesc();
    SectorField f(prompts, d);
    EXPECT_FALSE(f.name->isEnabled());
    EXPECT_TRUE(f.name->isReadOnly());
    EXPECT_EQ(f.name->text(), QString("SOLDA"));
    d.next();
    EXPECT_EQ(f.name->text(), QString("D'AGUA"));
    d.next();
    EXPECT_EQ(f.name->text(), QString()) << "no sector";
    d.first();
    EXPECT_EQ(f.name->text(), QString("SOLDA"));
}

// Leaving the field during an edit pads a numeric code to five digits, so "7" becomes "00007", and
// writes that text to COD_SETOR. The unknown 99 is kept with an empty name. An empty field stores
// null rather than zeros. No case raises a message.
TEST_F(LookupTest, LeavingTheCodeWhileEditingPadsItAndLooksUpItsName) {
    Dataset& d = movDesc();
    SectorField f(prompts, d);
    f.window.showActive();
    // The last row is row 3, whose sector is null; the dataset stays in edit across all the cases.
    d.last();
    d.edit();
    struct Case {
        const char* name;
        QString typed;
        QString code;
        QString nome;
    };
    const Case cases[] = {
        {"sector 7", "7", "00007", "SOLDA"},
        {"a name with a quote", "8", "00008", "D'AGUA"},
        {"unknown sector", "99", "00099", ""},
        {"left empty: no sector, none made up", "", "", ""},
    };
    for (const Case& c : cases) {
        focusOn(f.field);
        f.field->selectAll();
        // Selecting everything and pressing Delete empties the field, so the typed text replaces
        // the previous case's code instead of being appended to it.
        QTest::keyClick(f.field, Qt::Key_Delete);
        QTest::keyClicks(f.field, c.typed);
        focusOn(f.next);
        EXPECT_EQ(f.field->text(), c.code) << c.name;
        EXPECT_EQ(d.text("COD_SETOR"), c.code) << c.name;
        EXPECT_EQ(d.isNull("COD_SETOR"), c.code.isEmpty()) << c.name;
        EXPECT_EQ(f.name->text(), c.nome) << c.name;
    }
    EXPECT_TRUE(prompts.messages.empty());
}

// The field holds "00009", but after post the column reads back as the number 9, so the padding
// does not prevent the value from reaching an integer column.
TEST_F(LookupTest, ThePaddedCodeReachesAnIntegerColumn) {
    Dataset& d = movDesc();
    SectorField f(prompts, d);
    f.window.showActive();
    d.last();
    d.edit();
    focusOn(f.field);
    QTest::keyClicks(f.field, "9");
    focusOn(f.next);
    d.post();
    EXPECT_EQ(storedValue("select COD_SETOR from MOV_DESC where CODIGO = 3"), QVariant(qlonglong(9)));
}

// With width 6 and nDbStrzero, the typed "10110" becomes "010110". The name is looked up in the
// cbo table, and post stores the padded string unchanged. The first name check proves that the
// existing "010105" is looked up when the box is attached.
TEST_F(LookupTest, ACharCodeIsLookedUpPaddedToItsWidth) {
    exec("update FUNCAO set CBO = '010105' where CODIGO = 1");
    Dataset& d = openDataset({"select * from FUNCAO", {}, "update FUNCAO set CBO = :CBO where CODIGO = :OLD_CODIGO", {}, {}});
    TestWindow w;
    auto* cbo = w.add(new TeDBExZeroPesquisa(prompts, &d, "CBO"));
    cbo->setETamanhoCampo(6);
    cbo->setETipoCampo(nDbStrzero);
    cbo->setESQL("select codigo, nome from cbo");
    auto* name = w.add(new QLineEdit);
    cbo->setEEdit(name);
    auto* next = w.add(new QLineEdit);
    EXPECT_EQ(name->text(), QString("OFICIAL GENERAL DA AERONAUTICA"));
    w.showActive();
    d.edit();
    focusOn(cbo);
    cbo->selectAll();
    QTest::keyClicks(cbo, "10110");
    focusOn(next);
    EXPECT_EQ(cbo->text(), QString("010110"));
    EXPECT_EQ(name->text(), QString("OFICIAL GENERAL DO EXERCITO"));
    d.post();
    EXPECT_EQ(storedValue("select CBO from FUNCAO where CODIGO = 1"), QVariant("010110"));
}

// nDbLivre switches padding off: "7" stays "7" but is still matched to SOLDA.
TEST_F(LookupTest, OnlyNumericKindsArePadded) {
    Dataset& d = movDesc();
    SectorField f(prompts, d);
    f.field->setETipoCampo(nDbLivre);
    f.window.showActive();
    d.last();
    d.edit();
    focusOn(f.field);
    QTest::keyClicks(f.field, "7");
    focusOn(f.next);
    EXPECT_EQ(f.field->text(), QString("7"));
    EXPECT_EQ(f.name->text(), QString("SOLDA")) << "the name is still looked up";
}

// Both ways of opening the search, F8 and the button, refuse while the dataset is only browsing,
// each showing kTabelaNaoEditada. Once the dataset is editing, an empty query refuses with
// kPesquisaIndisponivel.
TEST_F(LookupTest, ASearchNeedsAnEditAndAQuery) {
    Dataset& d = movDesc();
    SectorField f(prompts, d);
    f.window.showActive();
    focusOn(f.field);
    QTest::keyClick(f.field, Qt::Key_F8);
    f.field->button()->click();
    EXPECT_EQ(prompts.texts(), (QStringList{controlmsg::kTabelaNaoEditada, controlmsg::kTabelaNaoEditada}));

    prompts.messages.clear();
    d.edit();
    f.field->setESQL("");
    QTest::keyClick(f.field, Qt::Key_F8);
    EXPECT_EQ(prompts.texts(), QStringList{controlmsg::kPesquisaIndisponivel});
}

// ETextoSqlInicio opens the search already filtered by "MEC". Choosing its last row with F3 writes
// 10 as a number and shows "10" unpadded, because opening a modal search is not leaving the field.
// Focus then returns to the field.
TEST_F(LookupTest, TheCodeChosenInTheSearchGoesIntoTheRecord) {
    Dataset& d = movDesc();
    SectorField f(prompts, d);
    f.field->setETextoSqlInicio("MEC");
    f.window.showActive();
    d.last();
    d.edit();
    focusOn(f.field);
    bool seen = false;
    QStringList offered;
    // The handler is registered before the key that opens the dialog, because the dialog is modal.
    // The seen flag tells the test that the handler actually ran.
    whenModal<TefrmDbeditPesquisa>(
        [&](TefrmDbeditPesquisa& dialog) {
            EXPECT_EQ(dialog.searchBox()->text(), QString("MEC"));
            offered = column(dialog.results(), 1);
            // Row order is MECANICA then MECANIZACAO, so last() picks code 10.
            dialog.results().last();
            QTest::keyClick(&dialog, Qt::Key_F3);
        },
        &seen);
    QTest::keyClick(f.field, Qt::Key_F8);
    ASSERT_TRUE(seen);
    EXPECT_EQ(offered, (QStringList{"MECANICA", "MECANIZACAO"}));
    EXPECT_EQ(d.value("COD_SETOR"), QVariant(qlonglong(10)));
    EXPECT_EQ(f.field->text(), QString("10")) << "opening the search is no exit from the field";
    EXPECT_EQ(f.name->text(), QString("MECANIZACAO"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.field->hasFocus(); }));

    // Closing the search changes nothing.
    whenModal<TefrmDbeditPesquisa>([](TefrmDbeditPesquisa& dialog) { QTest::keyClick(&dialog, Qt::Key_F4); });
    // F4 in the dialog closes it, so the code and name stay at 10 and MECANIZACAO.
    f.field->button()->click();
    EXPECT_EQ(d.value("COD_SETOR"), QVariant(qlonglong(10)));
    EXPECT_EQ(f.name->text(), QString("MECANIZACAO"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.field->hasFocus(); }));
    focusOn(f.next);
    // Padding waits for the real exit: "10" becomes "00010" only when the focus moves to the next
    // box.
    EXPECT_EQ(d.text("COD_SETOR"), QString("00010")) << "leaving the field pads the chosen code";
}

// --- TefrmDbeditPesquisa --------------------------------------------------

TEST_F(LookupTest, DbeditSearchListsNamesFromTheTextUpToTheTextAndZZZ) {
    // Results start in name order with all six sectors. Typing filters names from the text up to
    // the text followed by "ZZZ", so "MEC" spans MECANICA to MECANIZACAO. The Código order gives 9
    // before 10. A quote is taken only as part of the value, so "D'AGUA" finds itself and "X' or
    // '1'='1" finds nothing.
    TefrmDbeditPesquisa dialog(*tx, kSetorSql);
    ModelContract contract(dialog.grid()->model());
    EXPECT_EQ(dialog.windowTitle(), QString("Pesquisa"));
    EXPECT_EQ(dialog.size(), QSize(640, 389));
    EXPECT_EQ(dialog.order(), SearchOrder::Nome);
    EXPECT_EQ(column(dialog.results(), 1),
              (QStringList{"ALMOXARIFADO", "D'AGUA", "MECANICA", "MECANIZACAO", "MEDICINA", "SOLDA"}));

    dialog.searchBox()->setText("MEC");
    EXPECT_EQ(column(dialog.results(), 1), (QStringList{"MECANICA", "MECANIZACAO"}));
    dialog.findChild<QRadioButton*>("porCodigo")->click();
    EXPECT_EQ(dialog.order(), SearchOrder::Codigo);
    // The SQL tail is checked as text because choosing Código adds " Order by 1 " as the query's
    // last clause.
    EXPECT_TRUE(dialog.currentQuery().sql.endsWith(" Order by 1 ")) << dialog.currentQuery().sql.toStdString();
    EXPECT_EQ(column(dialog.results(), 0), (QStringList{"9", "10"}));

    dialog.searchBox()->setText("");
    EXPECT_EQ(column(dialog.results(), 0), (QStringList{"7", "8", "9", "10", "11", "12"}));

    dialog.searchBox()->setText("D'AGUA");
    EXPECT_EQ(column(dialog.results(), 1), QStringList{"D'AGUA"}) << "a quote is only part of the value";
    dialog.searchBox()->setText("X' or '1'='1");
    EXPECT_EQ(dialog.results().recordCount(), 0);

    // Texts longer than the name column (50) finds nothing, quietly; so does
    // one whose "ZZZ" goes past it.
    for (const QString& text : {QString(48, u'M'), QString(50, u'M'), QString(60, u'M'), QString(997, u'M')}) {
        EXPECT_NO_THROW(dialog.searchBox()->setText(text)) << text.size();
        EXPECT_EQ(dialog.results().recordCount(), 0) << text.size();
    }
    // 997 is the box's limit, so the last case above is the longest text it can take.
    EXPECT_EQ(dialog.searchBox()->maxLength(), 997);
}

// The name column is at least as wide as the longest SOLDADOR name. Code plus name never pass the
// viewport. With the long CBO names, the name column is capped at the grid's edge but still takes
// more than half of it.
TEST_F(LookupTest, SearchColumnsAreAsWideAsTheirNamesUpToTheGridsWidth) {
    exec("insert into SETOR (CODIGO, NOME) values (20, 'SOLDADOR AUXILIAR DE MANUTENCAO INDUSTRIAL')");
    exec("insert into SETOR (CODIGO, NOME) values (21, 'SOLDADOR AUXILIAR DE MANUTENCAO PREDIAL')");
    // The third argument is the opening search text; "SOLDADOR" keeps only the two long rows.
    TefrmDbeditPesquisa dialog(*tx, kSetorSql, "SOLDADOR");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTableView* grid = dialog.grid();
    const auto fits = [grid](int column, const QString& text) {
        return grid->columnWidth(column) >= grid->fontMetrics().horizontalAdvance(text);
    };
    EXPECT_TRUE(fits(1, "SOLDADOR AUXILIAR DE MANUTENCAO INDUSTRIAL")) << grid->columnWidth(1);
    EXPECT_LE(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());

    // Names wider than the window: the name column ends at the grid's edge.
    TefrmDbeditPesquisa cbo(*tx, "select codigo, nome from cbo", "ENCARREGADO GERAL DE OPERACOES");
    cbo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cbo));
    QTableView* cboGrid = cbo.grid();
    ASSERT_GT(cbo.results().recordCount(), 0);
    EXPECT_LE(cboGrid->columnWidth(0) + cboGrid->columnWidth(1), cboGrid->viewport()->width());
    EXPECT_GT(cboGrid->columnWidth(1), cboGrid->viewport()->width() / 2);
}

// Confirma and F3 confirm the current row, so the test first steps from MECANICA to MECANIZACAO
// with next(). A cell click at row 1, and Tab after moveTo(1), pick the row themselves. Every way
// gives Accepted, code 10 and MECANIZACAO. Fechar rejects with a null code. confirm() with no
// rows, since "ZZ" matches nothing, leaves the dialog open.
TEST_F(LookupTest, DbeditSearchConfirmsByButtonClickAndTabInTheGrid) {
    using Confirm = std::function<void(TefrmDbeditPesquisa&)>;
    const std::pair<const char*, Confirm> ways[] = {
        {"Confirma", [](TefrmDbeditPesquisa& d) { d.findChild<QPushButton*>("confirma")->click(); }},
        {"F3", [](TefrmDbeditPesquisa& d) { QTest::keyClick(d.searchBox(), Qt::Key_F3); }},
        {"click on a cell",
         [](TefrmDbeditPesquisa& d) {
             QTableView* grid = d.grid();
             const QRect cell = grid->visualRect(grid->model()->index(1, 1));
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
         }},
        {"Tab in the grid",
         [](TefrmDbeditPesquisa& d) {
             d.results().moveTo(1);
             QTest::keyClick(d.grid(), Qt::Key_Tab);
         }},
    };
    for (const auto& [name, confirm] : ways) {
        TefrmDbeditPesquisa dialog(*tx, kSetorSql, "MEC");
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        if (std::string(name) == "Confirma" || std::string(name) == "F3") dialog.results().next();
        confirm(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << name;
        EXPECT_EQ(dialog.code(), QVariant(qlonglong(10))) << name;
        EXPECT_EQ(dialog.name(), QVariant("MECANIZACAO")) << name;
    }

    TefrmDbeditPesquisa closed(*tx, kSetorSql);
    closed.show();
    closed.findChild<QPushButton*>("fechar")->click();
    EXPECT_EQ(closed.result(), QDialog::Rejected);
    EXPECT_TRUE(closed.code().isNull());

    TefrmDbeditPesquisa empty(*tx, kSetorSql, "ZZ");
    empty.show();
    empty.confirm();
    EXPECT_TRUE(empty.isVisible()) << "nothing to confirm";
}

// Both search dialogs answer the keys of every lookup window, written on
// their buttons: F3 confirms and F4 closes from any control, Enter presses
// the button that has the focus, and Enter in the grid confirms its row.
TEST_F(LookupTest, SearchDialogsAnswerTheKeysWrittenOnTheirButtons) {
    // The keys are checked under the same application-wide input handling that the program
    // installs at start.
    installInputAids(*qApp, kClInfoBk);  // as the program does when it starts
    using Make = std::function<std::unique_ptr<SearchDialog>()>;
    // Both dialogs end up showing MECANICA and MECANIZACAO. TfrmEdunitPesquisa takes no opening
    // text, so its search box is set after construction.
    const std::pair<const char*, Make> dialogs[] = {
        {"TefrmDbeditPesquisa", [this] { return std::make_unique<TefrmDbeditPesquisa>(*tx, kSetorSql, "MEC"); }},
        {"TfrmEdunitPesquisa",
         [this] {
             auto d = std::make_unique<TfrmEdunitPesquisa>(*tx, "select codigo, nome from setor");
             d->searchBox()->setText("MEC");
             return d;
         }},
    };
    const auto button = [](SearchDialog& d, const char* name) { return d.findChild<QPushButton*>(name); };
    using Act = std::function<void(SearchDialog&)>;
    // Each way is an action, whether the dialog should still be visible afterwards and, if it
    // closed, whether it was accepted. The obsolete F10 and F5 must leave the dialog open.
    const struct {
        const char* name;
        Act act;
        bool open;  // still open afterwards
        bool accepted;
    } ways[] = {
        {"F3 in the search box", [](SearchDialog& d) { QTest::keyClick(d.searchBox(), Qt::Key_F3); }, false, true},
        {"F3 in the grid",
         [](SearchDialog& d) {
             focusOn(d.grid());
             QTest::keyClick(d.grid(), Qt::Key_F3);
         },
         false, true},
        {"Enter in the grid",
         [](SearchDialog& d) {
             focusOn(d.grid());
             QTest::keyClick(d.grid(), Qt::Key_Return);
         },
         false, true},
        {"Enter on the focused Confirma",
         [&button](SearchDialog& d) {
             focusOn(button(d, "confirma"));
             QTest::keyClick(button(d, "confirma"), Qt::Key_Return);
         },
         false, true},
        {"F4 in the grid",
         [](SearchDialog& d) {
             focusOn(d.grid());
             QTest::keyClick(d.grid(), Qt::Key_F4);
         },
         false, false},
        {"Enter on the focused Cancelar",
         [&button](SearchDialog& d) {
             focusOn(button(d, "fechar"));
             // The keypad Enter, the second Enter key, must work on Cancelar as well.
             QTest::keyClick(button(d, "fechar"), Qt::Key_Enter, Qt::KeypadModifier);
         },
         false, false},
        {"the old F10 and F5",
         [](SearchDialog& d) {
             QTest::keyClick(d.searchBox(), Qt::Key_F10);
             QTest::keyClick(d.searchBox(), Qt::Key_F5);
         },
         true, false},
    };
    for (const auto& [kind, make] : dialogs) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(kind) + ", " + way.name);
            std::unique_ptr<SearchDialog> dialog = make();
            dialog->show();
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
            EXPECT_EQ(button(*dialog, "confirma")->text(), lookupkeys::kConfirmaCaption);
            EXPECT_EQ(button(*dialog, "fechar")->text(), lookupkeys::kCancelaCaption);
            ASSERT_EQ(dialog->results().recordCount(), 2);
            // Row 1 is MECANIZACAO, the row that every accepting way must return.
            dialog->results().moveTo(1);
            way.act(*dialog);
            EXPECT_EQ(dialog->isVisible(), way.open);
            if (way.open) continue;
            EXPECT_EQ(dialog->result(), way.accepted ? QDialog::Accepted : QDialog::Rejected);
            if (!way.accepted) continue;
            // The two dialogs report the choice differently: the dbedit dialog as code(), and the
            // edunit dialog as the whole chosen row, compared here by its name column.
            if (auto* dbedit = dynamic_cast<TefrmDbeditPesquisa*>(dialog.get()))
                EXPECT_EQ(dbedit->code(), QVariant(qlonglong(10)));
            else
                EXPECT_EQ(static_cast<TfrmEdunitPesquisa*>(dialog.get())->chosenRow().value(1), QVariant("MECANIZACAO"));
        }
    }
}

// --- TEdPesquisa ----------------------------------------------------------

struct FreeLookup {
    // The lookup is bound to a query rather than a dataset. Conexao carries the connection,
    // transaction and SQL.
    TestWindow window;
    TEdPesquisa* edit;
    QLineEdit* nome;
    QLineEdit* cnpj;
    QLineEdit* next;

    FreeLookup(Prompts& prompts, fb::Connection& conn, fb::Transaction& tx, const QString& sql) {
        edit = window.add(new TEdPesquisa(prompts));
        edit->Conexao = {&conn, &tx, sql};
        nome = window.add(new QLineEdit);
        cnpj = window.add(new QLineEdit);
        // setEDit maps a result column to a box: column 1 goes to nome and column 2 to cnpj.
        // Column 0 is the code in the edit itself.
        edit->setEDit(1, nome);
        edit->setEDit(2, cnpj);
        next = window.add(new QLineEdit);
    }
    // Replaces the edit's text and moves the focus to next, which is the exit that runs the
    // lookup.
    void leaveWith(const QString& typed) {
        focusOn(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
        focusOn(next);
    }
};

// With VerifExist set, a known code fills both boxes silently. The unknown 99 shows
// kItemNaoCadastrado and clears the edit and the boxes. An empty edit is not looked up at all.
TEST_F(LookupTest, FreeLookupFillsItsBoxesWithTheFoundRowsFurtherColumns) {
    FreeLookup f(prompts, conn, *tx, "select codigo, nome, cpf_cnpj from setor");
    f.edit->VerifExist = true;
    f.window.showActive();
    f.leaveWith("8");
    EXPECT_EQ(f.edit->text(), QString("8"));
    EXPECT_EQ(f.nome->text(), QString("D'AGUA"));
    EXPECT_EQ(f.cnpj->text(), QString("00.000.000/0001-08"));
    EXPECT_TRUE(prompts.messages.empty());

    f.leaveWith("99");
    EXPECT_EQ(prompts.texts(), QStringList{controlmsg::kItemNaoCadastrado});
    EXPECT_EQ(f.edit->text(), QString());
    EXPECT_EQ(f.nome->text(), QString());

    prompts.messages.clear();
    f.leaveWith("");
    EXPECT_TRUE(prompts.messages.empty()) << "an empty edit is not looked up";
}

// Without VerifExist, an unknown code stays in the edit with empty boxes and no message. The
// query's own "codigo < 10" applies to the lookup, so 10 counts as unknown. A box mapped to a
// column the query lacks stays empty.
TEST_F(LookupTest, FreeLookupWithoutVerifExistEmptiesTheBoxesForAnUnknownCode) {
    FreeLookup f(prompts, conn, *tx, "select s.codigo, s.nome from setor s where s.codigo < 10");
    f.window.showActive();
    f.leaveWith("9");
    EXPECT_EQ(f.nome->text(), QString("MECANICA"));
    EXPECT_EQ(f.cnpj->text(), QString()) << "the query has no third column";
    f.leaveWith("10");
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(f.edit->text(), QString("10")) << "the query's own filter leaves sector 10 out";
    EXPECT_EQ(f.nome->text(), QString());
}

TEST_F(LookupTest, FreeLookupSearchNeedsAConnection) {
    FreeLookup f(prompts, conn, *tx, "select codigo, nome from setor");
    // With a null transaction, F8 and the button each show kSemConexao once.
    f.edit->Conexao.Transacao = nullptr;
    f.window.showActive();
    focusOn(f.edit);
    QTest::keyClick(f.edit, Qt::Key_F8);
    f.edit->button()->click();
    EXPECT_EQ(prompts.texts(), (QStringList{controlmsg::kSemConexao, controlmsg::kSemConexao}));
}

// OrdemIni sets the search's first order, so "codigo desc" puts 12 first. "sol" in lower case
// still finds only SOLDA. F3 puts 7 in the edit and fills both boxes from that row's further
// columns, then the focus returns to the edit.
TEST_F(LookupTest, FreeLookupTakesTheRowChosenInItsSearch) {
    FreeLookup f(prompts, conn, *tx, "select codigo, nome, cpf_cnpj from setor");
    f.edit->OrdemIni = "codigo desc";
    f.window.showActive();
    focusOn(f.edit);
    bool seen = false;
    whenModal<TfrmEdunitPesquisa>(
        [](TfrmEdunitPesquisa& dialog) {
            EXPECT_EQ(dialog.results().valueAt(0, 0).toInt(), 12) << "ordered by OrdemIni";
            dialog.searchBox()->setText("sol");
            ASSERT_EQ(dialog.results().recordCount(), 1);
            QTest::keyClick(dialog.searchBox(), Qt::Key_F3);
        },
        &seen);
    f.edit->button()->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(f.edit->text(), QString("7"));
    EXPECT_EQ(f.nome->text(), QString("SOLDA"));
    EXPECT_EQ(f.cnpj->text(), QString("00.000.000/0001-07"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.edit->hasFocus(); }));

    whenModal<TfrmEdunitPesquisa>([](TfrmEdunitPesquisa& dialog) { QTest::keyClick(&dialog, Qt::Key_F4); });
    QTest::keyClick(f.edit, Qt::Key_F8);
    EXPECT_EQ(f.edit->text(), QString("7")) << "a closed search changes nothing";
}

// --- TfrmEdunitPesquisa ---------------------------------------------------

TEST_F(LookupTest, EdunitSearchOffersTheQuerysColumnsAndFiltersTheChosenOne) {
    // The column list shows captions, never the columns' names, and NOME is the column chosen at
    // the start. The filter ignores case: "me" keeps MECANICA, MECANIZACAO and MEDICINA. The
    // injection-shaped text and a 60-character text find nothing without throwing.
    TfrmEdunitPesquisa dialog(*tx, "select codigo, nome, cpf_cnpj from setor");
    ModelContract contract(dialog.grid()->model());
    EXPECT_EQ(dialog.windowTitle(), QString("Pesquisa"));
    EXPECT_EQ(dialog.size(), QSize(640, 389));
    QStringList listed;
    for (int i = 0; i < dialog.columnList()->count(); ++i) listed << dialog.columnList()->item(i)->text();
    EXPECT_EQ(listed, (QStringList{"Código", "Nome", "CNPJ/CEI"})) << "captions, never the columns' names";
    EXPECT_EQ(dialog.chosenColumn(), QString("NOME"));
    EXPECT_EQ(column(dialog.results(), 1),
              (QStringList{"ALMOXARIFADO", "D'AGUA", "MECANICA", "MECANIZACAO", "MEDICINA", "SOLDA"}));

    dialog.searchBox()->setText("d'a");
    EXPECT_EQ(column(dialog.results(), 1), QStringList{"D'AGUA"});
    dialog.searchBox()->setText("me");
    EXPECT_EQ(column(dialog.results(), 1), (QStringList{"MECANICA", "MECANIZACAO", "MEDICINA"}));
    dialog.searchBox()->setText("%' or 1=1 or nome like '");
    EXPECT_EQ(dialog.results().recordCount(), 0);
    EXPECT_NO_THROW(dialog.searchBox()->setText(QString(60, u'M'))) << "longer than the column";
    EXPECT_EQ(dialog.results().recordCount(), 0);

    // The text is set first, so switching the column reruns the same text against CPF_CNPJ. Only
    // codes 10, 11 and 12 match, and the rows are listed in CPF_CNPJ order.
    dialog.searchBox()->setText("00.000.000/0001-1");
    dialog.setChosenColumn("CPF_CNPJ");
    EXPECT_EQ(column(dialog.results(), 1), (QStringList{"MECANIZACAO", "ALMOXARIFADO", "MEDICINA"}))
        << "ordered by the chosen column";
    // A column name that reads as SQL is refused with std::invalid_argument.
    EXPECT_THROW(dialog.setChosenColumn("nome) like '%' or (1=1"), std::invalid_argument);
}

TEST_F(LookupTest, EdunitSearchAddsToAQueryThatAlreadyFilters) {
    // The search condition is added to the query's existing where clause. Only 9 and 10 are both
    // between 8 and 10 and match "me"; MEDICINA, code 12, stays out.
    TfrmEdunitPesquisa dialog(*tx, "select codigo, nome from setor where codigo between 8 and 10");
    dialog.searchBox()->setText("me");
    EXPECT_EQ(column(dialog.results(), 1), (QStringList{"MECANICA", "MECANIZACAO"}));
}

// The first record's background is the given colour and the second's is white, and rows are
// selected whole. moveTo(2) in name order lands on MECANICA, code 9, which confirm() returns with
// the rows still open. Fechar closes the rows and leaves chosenRow empty.
TEST_F(LookupTest, EdunitSearchPaintsOddRecordsBlueAndClosesItsRowsOnFechar) {
    TfrmEdunitPesquisa dialog(*tx, "select codigo, nome from setor");
    QAbstractItemModel* model = dialog.grid()->model();
    EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(223, 239, 255));
    EXPECT_EQ(model->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(dialog.grid()->selectionBehavior(), QAbstractItemView::SelectRows);

    dialog.show();
    dialog.results().moveTo(2);
    dialog.confirm();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenRow(), (QVariantList{qlonglong(9), "MECANICA"})) << "rows stay open on the chosen one";

    TfrmEdunitPesquisa closed(*tx, "select codigo, nome from setor");
    closed.show();
    closed.findChild<QPushButton*>("fechar")->click();
    EXPECT_EQ(closed.result(), QDialog::Rejected);
    EXPECT_FALSE(closed.results().isOpen());
    EXPECT_TRUE(closed.chosenRow().isEmpty());
}

}  // namespace
