// Finalizing and releasing a PPP, on a real company database: the status
// the editor then goes by, the refusals, and the screen's code field.
#include "company_db.h"
#include "qt_printers.h"
#include "scripted_prompts.h"

#include "data/dataset/dataset.h"
#include "ppp/ppp_editor_data.h"
#include "ppp/finalization/ppp_finalization.h"
#include "controls/lookup_window.h"
#include "ppp/finalization/sMovFinaliza.h"
#include "printing/ppp_form/ppp_print_driver.h"

#include <QApplication>
#include <QDate>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <ostream>

namespace {

using Acao = PppFinalization::Acao;

// The editor's refusal text. After a finalization the test expects it to be the only prompt shown
// when editorAlters tries to edit the PPP.
const QString kFinalizadoNoEditor = QStringLiteral("Não é possível editar este PPP. O PPP está finalizado.");

// Day, month and four-digit year, the form in which the finalization messages quote the issue
// date.
QString today() { return QDate::currentDate().toString("dd/MM/yyyy"); }

// A PPP never printed is issued today.
const QString kFinalizadoHoje = "PPP finalizado com sucesso!\rFinalizado com data de emissão " + today() +
                                "; documento guardado (SHA-256 ";

// Fixture: one company and two PPPs, 5 and 6, both with status 'L'. PPP 5 carries extra columns so
// the test can prove finalization leaves them as they were, and PPP 6 shows that a neighbouring
// row keeps its status.
class FinalizationTest : public DataModuleDbTest {
public:
    void SetUp() override {
        DataModuleDbTest::SetUp();
        run("insert into empresa (codigo, nome) values (1, 'ACME')");
        run("insert into mov (codigo, cod_empresa, nome, status, obs, responsavel_nit) "
            "values (5, 1, 'JOSÉ DA SILVA', 'L', 'Observação longa', '12345678901')");
        run("insert into mov (codigo, cod_empresa, nome, status) values (6, 1, 'MARIA', 'L')");
    }

    // Reads through committed(), the same helper the tests use to check rows written to the
    // database, so it does not look at any dataset's buffer.
    QString status(int codigo) const {
        return committed("select status from mov where codigo = :code", codigo).toString();
    }
};

// What the editor does with a PPP after the screen changed its status.
bool editorAlters(TfrmDM& dm, int codigo) {
    // A separate PppEditorData on the same data module, opened on its own, so the check goes
    // through the editor's normal load path rather than the finalization object.
    PppEditorData editor(dm);
    editor.open();
    EXPECT_TRUE(editor.ibdMov.locate("CODIGO", codigo));
    // edit() is where the status matters. On a PPP with status 'B' the dataset stays out of Edit
    // and a prompt appears. On a PPP with status 'L' it enters Edit and shows no prompt.
    editor.ibdMov.edit();
    const bool altering = editor.ibdMov.state() == Dataset::State::Edit;
    // Cancelling leaves the row untouched, so later steps see the same data.
    if (altering) editor.ibdMov.cancel();
    return altering;
}

TEST_F(FinalizationTest, AFinalizedPppIsRefusedByTheEditorUntilReleased) {
    PppFinalization finalization(*dm, prompts, pppFormIssuer(*dm));
    ASSERT_TRUE(finalization.confirma("5", Acao::Finalizar));
    // Read straight after confirma with nothing posted, so the new status is already in the
    // database.
    EXPECT_EQ(status(5), "B") << "committed at once";
    EXPECT_EQ(status(6), "L");
    ASSERT_EQ(prompts.texts().size(), 1);
    // Only the prefix is compared, because the message goes on with a SHA-256 value that differs
    // for each stored document.
    EXPECT_TRUE(prompts.texts()[0].startsWith(kFinalizadoHoje)) << prompts.texts()[0].toStdString();
    EXPECT_EQ(committed("select count(*) from mov_documento where cod_mov = 5").toInt(), 1);
    EXPECT_EQ(committed("select obs from mov where codigo = 5").toString(), "Observação longa")
        << "the rest of the row is written back as it was";
    EXPECT_EQ(committed("select nome from mov where codigo = 5").toString(), "JOSÉ DA SILVA");

    // Cleared before each step so texts() holds that step's messages alone.
    prompts.messages.clear();
    EXPECT_FALSE(editorAlters(*dm, 5));
    EXPECT_EQ(prompts.texts(), QStringList{kFinalizadoNoEditor});

    // Finalizing twice keeps the document issued the first time.
    prompts.messages.clear();
    // The padded " 5 " still finds PPP 5, so surrounding spaces do not stop the lookup. The
    // refusal returns false and no second document is stored.
    EXPECT_FALSE(finalization.confirma(" 5 ", Acao::Finalizar));
    EXPECT_EQ(prompts.texts(), QStringList{"O PPP já está finalizado; o documento emitido em " + today() + " foi mantido."});
    EXPECT_EQ(committed("select count(*) from mov_documento where cod_mov = 5").toInt(), 1);

    prompts.messages.clear();
    // Liberar sets the status back to 'L', and then the editor's edit() succeeds silently.
    ASSERT_TRUE(finalization.confirma("5", Acao::Liberar));
    EXPECT_EQ(status(5), "L");
    EXPECT_EQ(prompts.texts(), QStringList{"PPP liberado com sucesso!"});
    prompts.messages.clear();
    EXPECT_TRUE(editorAlters(*dm, 5));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FinalizationTest, NoCodeOrAnUnknownCodeChangesNothing) {
    PppFinalization finalization(*dm, prompts, pppFormIssuer(*dm));
    // An empty code and an all-space code give the same message. A numeric code with no row gives
    // a different one.
    const struct {
        const char* code;
        const char* message;
    } cases[] = {{"", "Informe o código do PPP"}, {"   ", "Informe o código do PPP"}, {"7", "PPP não cadastrado"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        prompts.messages.clear();
        EXPECT_FALSE(finalization.confirma(c.code, Acao::Finalizar));
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)});
    }
    // None of the three refusals changed any status.
    EXPECT_EQ(committed("select count(*) from mov where status = 'B'").toInt(), 0);
}

// The screen: the code is checked when the field is left, Confirma works on
// the chosen action and the screen waits for the next PPP.
TEST_F(FinalizationTest, ScreenChecksTheCodeOnExitAndStaysOpenForTheNextPpp) {
    TfrmMovFinaliza screen(*dm, nullptr, pppFormIssuer(*dm));
    EXPECT_EQ(screen.windowTitle(), "Finaliza PPP");
    EXPECT_EQ(screen.size(), QSize(440, 400));
    // Index 0 of the action box is Finalizar, which is why setCurrentIndex(0) finalizes below.
    EXPECT_EQ(screen.acao()->currentText(), "Finalizar");
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QLineEdit* codigo = screen.codigo();
    ASSERT_TRUE(codigo->hasFocus());

    // The letter is dropped as it is typed, so only "7" reaches the field.
    QTest::keyClicks(codigo, "7x");
    EXPECT_EQ(codigo->text(), "7") << "codes are numbers";
    // Tab leaves the field and runs the exit check. That check words the unknown code as "Item não
    // cadastrado", not confirma's "PPP não cadastrado", and returns the focus to the code.
    QTest::keyClick(codigo, Qt::Key_Tab);
    // The short waits let queued events run before focus and prompts are checked.
    QTest::qWait(20);
    EXPECT_EQ(prompts.texts(), QStringList{"Item não cadastrado"});
    EXPECT_TRUE(codigo->hasFocus()) << "the focus goes back to the code";

    // Going to Fechar is no exit from the field.
    prompts.messages.clear();
    // Moving to Fechar runs no check, so the screen can be closed while the field holds an unknown
    // code.
    screen.fecharButton()->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    EXPECT_TRUE(prompts.messages.empty());

    codigo->setFocus(Qt::TabFocusReason);
    // Selecting first makes the typed "6" replace the "7".
    codigo->selectAll();
    QTest::keyClicks(codigo, "6");
    QTest::keyClick(codigo, Qt::Key_Tab);
    EXPECT_TRUE(prompts.messages.empty());
    screen.acao()->setCurrentIndex(0);
    QTest::mouseClick(screen.confirmaButton(), Qt::LeftButton);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].startsWith(kFinalizadoHoje));
    EXPECT_EQ(status(6), "B");
    // The screen stays open after Confirma for the next PPP.
    EXPECT_TRUE(screen.isVisible());
    QTest::qWait(20);
    EXPECT_TRUE(codigo->hasFocus());
    EXPECT_EQ(codigo->selectedText(), "6") << "typing replaces it with the next code";

    prompts.messages.clear();
    // Index 1 is Liberar, which returns PPP 6 from 'B' to 'L'.
    screen.acao()->setCurrentIndex(1);
    // The access key shows the press before it clicks.
    QTest::keyClick(codigo, Qt::Key_C, Qt::AltModifier);
    // The click arrives only after a delay, so the test waits for the prompt instead of checking
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !prompts.messages.empty(); }));
    EXPECT_EQ(prompts.texts(), QStringList{"PPP liberado com sucesso!"});
    EXPECT_EQ(status(6), "L");

    prompts.messages.clear();
    codigo->clear();
    // With the field empty, Confirma through the access key gives confirma's blank-code message.
    QTest::keyClick(codigo, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !prompts.messages.empty(); }));
    EXPECT_EQ(prompts.texts(), QStringList{"Informe o código do PPP"});
}

// The search button and F8 open "Consulta de PPP"; the PPP picked there
// becomes the code, and the focus is back on it for Confirma.
TEST_F(FinalizationTest, TheSearchButtonAndF8TakeTheCodeFromThePppLookup) {
    TfrmMovFinaliza screen(*dm, nullptr, pppFormIssuer(*dm));
    QStringList captions;
    // The runner receives each lookup window the screen opens and drives it itself, recording its
    // title.
    screen.setLookupRunner([&](LookupWindow& lookup) {
        captions << lookup.windowTitle();
        lookup.show();
        lookup.activateWindow();
        // An ASSERT inside the lambda returns from the lambda only, not from the test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &lookup; }));
        // The second row in code order, confirmed with F3.
        QTest::keyClick(lookup.DBGrid1(), Qt::Key_Down);
        QTest::keyClick(lookup.DBGrid1(), Qt::Key_F3);
    });
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    // The lookup confirms the second row, PPP 6, which becomes the code.
    QTest::mouseClick(screen.pesquisaButton(), Qt::LeftButton);
    EXPECT_EQ(screen.codigo()->text(), "6");
    EXPECT_EQ(screen.focusWidget(), screen.codigo());

    // Putting 5 in the field first shows that F8 also replaces the code with the lookup's pick.
    screen.codigo()->setText("5");
    QTest::keyClick(screen.codigo(), Qt::Key_F8);
    EXPECT_EQ(captions, QStringList({"Consulta de PPP", "Consulta de PPP"}));
    EXPECT_EQ(screen.codigo()->text(), "6");
    EXPECT_TRUE(prompts.messages.empty()) << "no exit check on the way to the lookup and back";

    // The action is still the default Finalizar, so PPP 6 becomes 'B'.
    QTest::mouseClick(screen.confirmaButton(), Qt::LeftButton);
    EXPECT_EQ(status(6), "B");
}

}  // namespace
