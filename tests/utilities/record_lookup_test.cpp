// The PPP and sector lookups over a real company database, through the one
// function their callers use: what the caller's code field gets back after
// searching, confirming and cancelling.
#include "company_db.h"
#include "controls_test_support.h"
#include "scripted_prompts.h"

#include "controls/input_aids.h"
#include "controls/lookup_keys.h"
#include "controls/lookup_window.h"
#include "data/sDM.h"
#include "utilities/record_lookup.h"
#include "utilities/sUtiConsSetor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace {

using Consulta = QString (*)(TfrmDM&, QLineEdit*, const LookupRunner&);
using Script = std::function<void(LookupWindow&)>;

// Each test starts with one company holding five PPPs and three sectors, plus a shown caller
// window with one code field; the tables of cases reuse the fixture by resetting that field or by
// relying on each lookup to overwrite it.
class RecordLookupTest : public DataModuleDbTest {
public:  // the tables of cases act on the fixture from lambdas
    void SetUp() override {
        DataModuleDbTest::SetUp();
        run("insert into empresa (codigo, nome) values (1, 'ACME')");
        // The PPP codes and names are chosen for the search cases: 10, 11, 12 and 21 all contain a
        // 1 but none is 1, and three names start with "mar" in different letter cases.
        const std::pair<int, const char*> ppps[] = {
            {2, "ZÉ DAS COUVES"}, {10, "Ana Lima"}, {11, "MARIA SOUZA"}, {12, "Marcos Paulo"}, {21, "maria clara"},
        };
        // Each name is decoded from UTF-8 before it is formatted into the insert, so accented
        // names reach the database as the intended characters.
        for (const auto& [codigo, nome] : ppps)
            run(QString("insert into mov (codigo, cod_empresa, nome, status) values (%1, 1, '%2', 'L')")
                    .arg(codigo)
                    .arg(QString::fromUtf8(nome)));
        run("insert into setor (codigo, nome) values (1, 'SOLDA')");
        run("insert into setor (codigo, nome) values (5, 'PINTURA')");
        // The accented sector name is what the accent-insensitive test later finds by typing
        // "manutencao".
        run(QString::fromUtf8("insert into setor (codigo, nome) values (15, 'MANUTENÇÃO')"));

        caller.setLayout(new QVBoxLayout);
        // The field starts at "99", which is not a code in either table, so a changed field shows
        // that the lookup wrote into it.
        codeField = new QLineEdit(QStringLiteral("99"), &caller);
        caller.layout()->addWidget(codeField);
        caller.show();
    }

    // Opens the lookup as a caller does, and runs `script` on it shown.
    QString lookUp(Consulta consulta, const Script& script) {
        // The runner replaces a modal show: it shows the lookup, waits until the lookup is the
        // active window so key clicks reach it, runs the script, and then checks that the script
        // closed the lookup.
        return consulta(*dm, codeField, [&](LookupWindow& lookup) {
            lookup.show();
            lookup.activateWindow();
            // An ASSERT inside this void lambda returns only from the lambda, so on a timeout the
            // script is skipped and the lookup still returns a value to the test.
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &lookup; }));
            script(lookup);
            EXPECT_FALSE(lookup.isVisible()) << "the script left the lookup open";
        });
    }

    // Typing into Edit1 and pressing F2 in the grid is how a user asks for a locate.
    static void search(LookupWindow& lookup, const QString& text) {
        lookup.Edit1()->setText(text);
        QTest::keyClick(lookup.DBGrid1(), Qt::Key_F2);
    }
    static QString currentCode(LookupWindow& lookup) {
        // Column 0 of the current row holds the code, as the header checks in the first test
        // confirm.
        return lookup.DBGrid1()->currentIndex().siblingAtColumn(0).data().toString();
    }

    QWidget caller;
    QLineEdit* codeField = nullptr;
};

TEST_F(RecordLookupTest, BothLookupsOpenOnCodigoWithTheListFocusedAndCancelEmptiesTheField) {
    // The expected row counts, 5 and 3, match the PPP and sector rows inserted in SetUp.
    const struct {
        Consulta consulta;
        const char* caption;
        int rows;
    } cases[] = {{consultaPPP, "Consulta de PPP", 5}, {consultaSetor, "Consulta de setores", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        codeField->setText("99");
        const QString result = lookUp(c.consulta, [&](LookupWindow& lookup) {
            EXPECT_EQ(lookup.windowTitle(), c.caption);
            EXPECT_EQ(lookup.ComboCampo()->currentText(), "Código");
            EXPECT_EQ(lookup.ComboCampo()->itemText(1), "Nome");
            EXPECT_EQ(lookup.searchField(), "CODIGO");
            EXPECT_TRUE(lookup.DBGrid1()->hasFocus());
            EXPECT_EQ(lookup.DBGrid1()->model()->rowCount(), c.rows);
            EXPECT_EQ(lookup.DBGrid1()->model()->headerData(0, Qt::Horizontal).toString(), "Código");
            EXPECT_EQ(lookup.DBGrid1()->model()->headerData(1, Qt::Horizontal).toString(), "Nome");
            // F4 cancels, and the checks after the lookup show that cancelling empties the
            // caller's field, overwriting the "99".
            QTest::keyClick(lookup.DBGrid1(), Qt::Key_F4);
        });
        EXPECT_EQ(result, "");
        EXPECT_EQ(codeField->text(), "") << "the caller's field takes the result, also when empty";
        EXPECT_EQ(caller.focusWidget(), codeField);
    }
}

TEST_F(RecordLookupTest, ACodeIsLocatedOnlyWhenTypedInFullAndOnlyALocateSetsTheResultBeforeConfirming) {
    const struct {
        const char* text;
        const char* current;      // the row the search stops on
        const char* onCancel;     // what cancelling then returns
        const char* caption;
    } cases[] = {
        {"12", "12", "12", "F2 - Próximo..."},
        {"012", "12", "12", "F2 - Próximo..."},  // the same whole value
        {"1", "10", "", "F2 - Próximo..."},      // no PPP 1: the scan stops at the first code holding a 1
        {"99", "21", "", "F2 - Localizar"},      // nothing: the scan ran off the end
    };
    // The first two cases locate PPP 12. "012" matches because the code is compared as a number,
    // and the locate sets the result, so cancelling still returns "12". "1" names no PPP, so the
    // scan stops on 10 without setting a result. "99" runs to the last row, 21, and the button
    // caption reverts to Localizar.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString result = lookUp(consultaPPP, [&](LookupWindow& lookup) {
            search(lookup, c.text);
            EXPECT_EQ(currentCode(lookup), c.current);
            EXPECT_EQ(lookup.BtnLocalizar()->text(), c.caption);
            QTest::keyClick(lookup.DBGrid1(), Qt::Key_F4);
        });
        EXPECT_EQ(result, c.onCancel);
        EXPECT_EQ(codeField->text(), c.onCancel);
    }
    // The prompts collect across all four cases, so exactly one not-found message appears, and it
    // comes from the "99" search.
    EXPECT_EQ(prompts.texts(), QStringList{"Registro não encontrado!"});
}

TEST_F(RecordLookupTest, ANameIsLocatedByItsStartInAnyCaseAndConfirmingTakesTheCurrentRow) {
    EXPECT_EQ(lookUp(consultaPPP,
                     [&](LookupWindow& lookup) {
                         lookup.setSearchField("NOME");
                         search(lookup, "mar");
                         EXPECT_EQ(currentCode(lookup), "11") << "the first in code order";
                         // Looking further scans: "maria clara" holds MAR too.
                         QTest::keyClick(lookup.DBGrid1(), Qt::Key_F2);
                         EXPECT_EQ(currentCode(lookup), "12");
                         // F3 confirms and returns the row the grid is on, 12, which was reached
                         // by scanning rather than by a locate.
                         QTest::keyClick(lookup.DBGrid1(), Qt::Key_F3);
                     }),
              "12");
    EXPECT_EQ(codeField->text(), "12");

    // The list moved by hand, then a double click.
    EXPECT_EQ(lookUp(consultaPPP,
                     [&](LookupWindow& lookup) {
                         // Rows are listed in code order 2, 10, 11, 12, 21, so two Downs from the
                         // first row land on 11.
                         QTest::keyClick(lookup.DBGrid1(), Qt::Key_Down);
                         QTest::keyClick(lookup.DBGrid1(), Qt::Key_Down);
                         QTableView* grid = lookup.DBGrid1();
                         const QRect cell = grid->visualRect(grid->currentIndex());
                         // A double click begins with a click.
                         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                         QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                     }),
              "11");
}

// The keys of every search window: written on the buttons; Enter presses
// the button that has the focus and confirms in the list.
TEST_F(RecordLookupTest, EnterPressesTheFocusedButtonAndConfirmsInTheList) {
    // The Enter behaviour checked below depends on these aids being installed on the whole
    // application.
    installInputAids(*qApp, kClInfoBk);  // as the program does when it starts
    const struct {
        const char* name;
        Script act;
        const char* result;
    } cases[] = {
        {"Enter in the list",
         [](LookupWindow& lookup) {
             // Sectors are listed in code order 1, 5, 15, so one Down from the first row gives 5.
             QTest::keyClick(lookup.DBGrid1(), Qt::Key_Down);
             QTest::keyClick(lookup.DBGrid1(), Qt::Key_Return);
         },
         "5"},
        {"Enter on the focused F3 - Confirma",
         [](LookupWindow& lookup) {
             // Ctrl+End moves to the last row, 15. Keypad Enter is then sent to the focused
             // confirm button, to cover the keypad key as well as Return.
             QTest::keyClick(lookup.DBGrid1(), Qt::Key_End, Qt::ControlModifier);
             lookup.BtnFechar()->setFocus();
             QTest::keyClick(lookup.BtnFechar(), Qt::Key_Enter, Qt::KeypadModifier);
         },
         "15"},
        {"Enter on the focused F4 - Cancelar",
         [](LookupWindow& lookup) {
             lookup.BtnCancelar()->setFocus();
             QTest::keyClick(lookup.BtnCancelar(), Qt::Key_Return);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lookUp(consultaSetor,
                         [&](LookupWindow& lookup) {
                             EXPECT_EQ(lookup.BtnFechar()->text(), lookupkeys::kConfirmaCaption);
                             EXPECT_EQ(lookup.BtnCancelar()->text(), lookupkeys::kCancelaCaption);
                             c.act(lookup);
                         }),
                  c.result);
    }
}

TEST_F(RecordLookupTest, TheSectorLookupFindsANameWithoutItsAccents) {
    EXPECT_EQ(lookUp(consultaSetor,
                     [&](LookupWindow& lookup) {
                         lookup.setSearchField("NOME");
                         // A lowercase search without the cedilla and tilde still stops on
                         // MANUTENÇÃO, code 15.
                         search(lookup, "manutencao");
                         EXPECT_EQ(currentCode(lookup), "15");
                         lookup.BtnFechar()->click();
                     }),
              "15");
    // No message box appeared, so the search found its row without a not-found notice.
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(RecordLookupTest, WithoutARunnerTheLookupIsModalOverTheCallersWindow) {
    bool shown = false;
    // Here consultaSetor is called without a runner, so the lookup runs modally, and whenModal
    // drives it once it shows. The parent check confirms that the lookup was opened over the
    // caller window. "pint" matches PINTURA, code 5.
    whenModal<TfrmUtiConsSetor>(
        [&](TfrmUtiConsSetor& lookup) {
            EXPECT_EQ(lookup.parentWidget(), &caller);
            lookup.setSearchField("NOME");
            search(lookup, "pint");
            QTest::keyClick(lookup.DBGrid1(), Qt::Key_F3);
        },
        &shown);
    EXPECT_EQ(consultaSetor(*dm, codeField), "5");
    EXPECT_TRUE(shown);
    EXPECT_EQ(codeField->text(), "5");
}

}  // namespace
