// The data-aware fields of the registry screens, driven through their
// widgets on a real company database: the list with stored values, the
// zero-padded code and the date.
#include "controls_test_support.h"

#include "controls/TEDbComboBox.h"
#include "controls/TeDBEditData.h"
#include "controls/TeDBEditZero.h"
#include "controls/control_messages.h"
#include "controls/field_link.h"
#include "controls/masked_db_edit.h"

#include <QLineEdit>

namespace {

class FieldControlsTest : public ControlsDbTest {
protected:
    void SetUp() override {
        ControlsDbTest::SetUp();
        // Two EMPRESA rows: the first has FIRMA0 'BR' and ESTADO 'SP', and the second has a FIRMA0
        // that matches no combo value and a null ESTADO, so the tests can move between a matching
        // record and a non-matching one.
        exec("insert into EMPRESA (CODIGO, NOME, FIRMA0, ESTADO) values (1, 'ACME', 'BR', 'SP')");
        exec("insert into EMPRESA (CODIGO, NOME, FIRMA0, ESTADO) values (2, 'OUTRA', 'XX', null)");
        // Row 1 of MOV_CAT has a date and row 2 has a null date; the tests that need an empty date
        // call next() to reach row 2.
        exec("insert into MOV_CAT (CODIGO, DT_EMISSAO, NUMERO) values (1, '2024-03-12', 'A')");
        exec("insert into MOV_CAT (CODIGO, DT_EMISSAO, NUMERO) values (2, null, 'B')");
        // The CBO code made of letters drives the refusal of the zero-padded field; '010105' is
        // not inserted here, yet the test over cbo() expects it as the first row in code order,
        // ahead of 'ABC'.
        exec("insert into CBO (CODIGO, NOME) values ('ABC', 'CODIGO QUE NAO E NUMERO')");
        // Commits the fixture rows while keeping the transaction open for the test's own work.
        tx->commitRetaining();
    }

    // The update writes back only FIRMA0 and ESTADO, keyed by the old CODIGO, so a post from a
    // combo test can change only those two columns.
    Dataset& empresa() {
        return openDataset({"select * from EMPRESA order by CODIGO", {},
                            "update EMPRESA set FIRMA0 = :FIRMA0, ESTADO = :ESTADO where CODIGO = :OLD_CODIGO", {}, {}});
    }
    // Only DT_EMISSAO is written back on post.
    Dataset& movCat() {
        return openDataset({"select * from MOV_CAT order by CODIGO", {},
                            "update MOV_CAT set DT_EMISSAO = :DT_EMISSAO where CODIGO = :OLD_CODIGO", {}, {}});
    }
    // The update writes CODIGO itself, keyed by its old value, because the zero-padded field edits
    // the key column.
    Dataset& cbo() {
        return openDataset({"select * from CBO where CODIGO in ('ABC', '010105') order by CODIGO", {},
                            "update CBO set CODIGO = :CODIGO where CODIGO = :OLD_CODIGO", {}, {}});
    }
};

// --- TEDbComboBox ---------------------------------------------------------

TEST_F(FieldControlsTest, ComboShowsTheItemWhoseValueMatchesThePaddedColumn) {
    Dataset& d = empresa();
    TestWindow w;
    auto* combo = w.add(new TEDbComboBox(&d, "FIRMA0"));
    combo->setItems({"Nacional", "Brasil", "Exterior"});
    // "BR" has no trailing blank, but the column reads "BR " below and the combo still shows
    // "Brasil", so trailing blanks play no part in the match.
    combo->setValues({"NA ", "BR", "EX"});
    ASSERT_EQ(d.text("FIRMA0"), QString("BR ")) << "CHAR(3) comes back padded";
    EXPECT_EQ(combo->currentText(), QString("Brasil"));
    // Row 2 holds 'XX', so the selection must clear to -1 instead of keeping "Brasil" from row 1;
    // going back shows the combo follows the record again.
    d.next();
    EXPECT_EQ(combo->currentIndex(), -1) << "XX is none of the values";
    d.prior();
    EXPECT_EQ(combo->currentText(), QString("Brasil"));
}

TEST_F(FieldControlsTest, ComboStoresTheChosenItemsValueWhenTheFieldIsLeft) {
    Dataset& d = empresa();
    TestWindow w;
    auto* combo = w.add(new TEDbComboBox(&d, "FIRMA0"));
    auto* next = w.add(new QLineEdit);
    combo->setItems({"Nacional", "Brasil"});
    // Both values are padded here, so the value written back is exactly "NA ", and the stored
    // value is compared with that below.
    combo->setValues({"NA ", "BR "});
    w.showActive();
    d.edit();
    focusOn(combo);
    // Up from "Brasil" (index 1) selects "Nacional" (index 0).
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->currentText(), QString("Nacional"));
    EXPECT_EQ(d.text("FIRMA0"), QString("BR ")) << "the record gets the choice on leaving the field";
    // Moving the focus to the plain line edit is the leave that writes the choice into the record;
    // the post then stores it.
    focusOn(next);
    EXPECT_EQ(d.text("FIRMA0"), QString("NA "));
    d.post();
    EXPECT_EQ(storedValue("select FIRMA0 from EMPRESA where CODIGO = 1"), QVariant("NA "));
}

TEST_F(FieldControlsTest, ComboEscBringsBackTheColumnsValueAndPostTakesAPendingChoice) {
    Dataset& d = empresa();
    TestWindow w;
    auto* combo = w.add(new TEDbComboBox(&d, "ESTADO"));
    combo->setItems({"São Paulo", "Paraná"});
    combo->setValues({"SP", "PR"});
    w.showActive();
    d.edit();
    focusOn(combo);
    // Row 1 holds SP, so the combo starts on "São Paulo" and Down selects "Paraná".
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QString("Paraná"));
    // Escape drops the pending choice and reloads the column's value, so the post right after it
    // stores SP unchanged.
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(combo->currentText(), QString("São Paulo"));
    d.post();
    EXPECT_EQ(storedValue("select ESTADO from EMPRESA where CODIGO = 1"), QVariant("SP"));

    d.edit();
    // The focus is still in the combo from the first round, so Down changes the choice with no
    // focus move before the post.
    QTest::keyClick(combo, Qt::Key_Down);
    d.post();  // no exit from the field: the post asks for it
    EXPECT_EQ(storedValue("select ESTADO from EMPRESA where CODIGO = 1"), QVariant("PR"));
}

TEST_F(FieldControlsTest, ComboRefusesChangesWhileTheDatasetIsNotEditing) {
    Dataset& d = empresa();
    TestWindow w;
    auto* combo = w.add(new TEDbComboBox(&d, "ESTADO"));
    auto* next = w.add(new QLineEdit);
    combo->setItems({"São Paulo", "Paraná"});
    combo->setValues({"SP", "PR"});
    w.showActive();
    focusOn(combo);
    // Navigation keys, a letter and a mouse click are all tried while the dataset is in Browse,
    // and none of them may change the item shown.
    for (auto key : {Qt::Key_Down, Qt::Key_End, Qt::Key_P}) QTest::keyClick(combo, key);
    QTest::mouseClick(combo, Qt::LeftButton);
    EXPECT_EQ(combo->currentText(), QString("São Paulo"));
    // Leaving the field is where a choice would be written, so the record is checked after the
    // leave as well.
    focusOn(next);
    EXPECT_EQ(d.state(), Dataset::State::Browse) << "typing never starts an edit";
    EXPECT_EQ(d.text("ESTADO"), QString("SP"));
}

// --- TeDBEditZero ---------------------------------------------------------

TEST_F(FieldControlsTest, ZeroCodeFieldPadsWhatIsLeftInIt) {
    Dataset& d = cbo();
    TestWindow w;
    auto* code = w.add(new TeDBEditZero(prompts, &d, "CODIGO"));
    auto* next = w.add(new QLineEdit);
    // Width 6: digits are left-filled with zeros up to it, and longer input is cut to it.
    code->setETamanhoCampo(6);
    w.showActive();
    // Each case clears the field, types, leaves, and then checks the widget text, the column, its
    // null state and the messages shown.
    struct Case {
        const char* name;
        QString typed;  // typed over the whole text; empty clears it
        QString padded;
        QStringList messages;
    };
    // Worked cases: "12" gains four zeros to reach width 6; in "1a2" the letter is not accepted,
    // so it pads like "12"; "12345678" keeps its first six digits with no message; empty text
    // leaves the column null.
    const Case cases[] = {
        {"empty stays empty", "", "", {}},
        {"a number", "12", "000012", {}},
        {"letters cannot be typed", "1a2", "000012", {}},
        {"at most the width", "12345678", "123456", {}},
    };
    // One edit serves every case, because each leave writes the column and the next case
    // overwrites it.
    d.edit();
    for (const Case& c : cases) {
        prompts.messages.clear();
        focusOn(code);
        // Select all and Delete remove what the previous case left before the new text is typed.
        code->selectAll();
        QTest::keyClick(code, Qt::Key_Delete);
        QTest::keyClicks(code, c.typed);
        focusOn(next);
        EXPECT_EQ(code->text(), c.padded) << c.name;
        EXPECT_EQ(d.text("CODIGO"), c.padded) << c.name;
        // Only the empty case may leave the column null; every padded code is written as a value.
        EXPECT_EQ(d.isNull("CODIGO"), c.padded.isEmpty()) << c.name;
        EXPECT_EQ(prompts.texts(), c.messages) << c.name;
    }
}

TEST_F(FieldControlsTest, ZeroCodeFieldSaysCodigoErradoForACodeThatIsNoNumberAndKeepsTheFocus) {
    Dataset& d = cbo();
    TestWindow w;
    auto* code = w.add(new TeDBEditZero(prompts, &d, "CODIGO"));
    auto* next = w.add(new QLineEdit);
    code->setETamanhoCampo(6);
    w.showActive();
    // '010105' sorts before 'ABC', so it is the first record, and next() moves to the code made of
    // letters.
    ASSERT_EQ(code->text(), QString("010105"));
    d.next();
    ASSERT_EQ(code->text(), QString("ABC")) << "the record's own code";

    // Entering and leaving while browsing must not validate; the column reads back blank-padded to
    // six characters, while the widget shows the code trimmed.
    focusOn(code);
    focusOn(next);
    EXPECT_TRUE(prompts.messages.empty()) << "nothing is checked while not editing";
    EXPECT_EQ(d.text("CODIGO"), QString("ABC   "));

    d.edit();
    focusOn(code);
    // A Tab-reason focus move followed by processEvents delivers the leave, so the check runs and
    // shows its message once.
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.texts(), QStringList{controlmsg::kCodigoErrado});
    EXPECT_EQ(code->text(), QString("ABC")) << "no code made up";
    EXPECT_EQ(d.text("CODIGO"), QString("ABC   ")) << "nothing written";
    // The focus comes back to the field later, so the test waits for it; the wrong code is
    // selected, so typing replaces it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return code->hasFocus(); })) << "the focus comes back";
    EXPECT_EQ(code->selectedText(), QString("ABC"));

    // Typing replaces the selected "ABC", and leaving pads "12" to "000012" with no second
    // message, so the count stays at one.
    QTest::keyClicks(code, "12");
    focusOn(next);
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(d.text("CODIGO"), QString("000012"));
}

// --- TeDBEditData ---------------------------------------------------------

TEST_F(FieldControlsTest, DateFieldWritesATypedDate) {
    Dataset& d = movCat();
    TestWindow w;
    auto* date = w.add(new TeDBEditData(prompts, &d, "DT_EMISSAO"));
    auto* next = w.add(new QLineEdit);
    w.showActive();
    // The date is shown as dd/MM/yyyy: 12/03/2024 is the 2024-03-12 stored in row 1.
    EXPECT_EQ(date->text(), QString("12/03/2024"));
    // The field is read-only while browsing; d.edit() below is what lets typing in.
    EXPECT_TRUE(date->isReadOnly());
    d.edit();
    focusOn(date);
    EXPECT_EQ(date->displayText(), QString("12/03/2024"));
    // Eight digits fill day, month and year in the mask: "01042025" becomes 01/04/2025, which is
    // stored as 1 April 2025.
    date->selectAll();
    QTest::keyClicks(date, "01042025");
    focusOn(next);
    EXPECT_EQ(date->text(), QString("01/04/2025"));
    d.post();
    EXPECT_EQ(storedValue("select DT_EMISSAO from MOV_CAT where CODIGO = 1"), QVariant(QDate(2025, 4, 1)));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FieldControlsTest, ADateEnteredByTabTakesATwoDigitYearTypedOverIt) {
    Dataset& d = movCat();
    TestWindow w;
    auto* date = w.add(new TeDBEditData(prompts, &d, "DT_EMISSAO"));
    auto* next = w.add(new QLineEdit);
    w.showActive();
    d.edit();
    focusOn(next);
    focusOn(date);  // by Tab: what is typed replaces the date shown
    // Six digits give a two-digit year: "010225" fills 01/02/25, which is read as 2025 with no
    // message.
    QTest::keyClicks(date, "010225");
    focusOn(next);
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join("; ").toStdString();
    EXPECT_EQ(d.value("DT_EMISSAO"), QVariant(QDate(2025, 2, 1)));
    EXPECT_EQ(date->text(), QString("01/02/2025"));
}

// A click anywhere in an empty masked field, or a key that enters it,
// starts the typing at its first position: no digit is lost.
TEST_F(FieldControlsTest, TypingIntoAnEmptyMaskedFieldStartsAtItsFirstPosition) {
    Dataset& cat = movCat();
    cat.next();  // no date
    // A second dataset over EMPRESA writes back only CEP, so a plain masked edit is checked beside
    // the date field.
    Dataset& empresa = openDataset({"select * from EMPRESA order by CODIGO", {},
                                    "update EMPRESA set CEP = :CEP where CODIGO = :OLD_CODIGO", {}, {}});
    TestWindow w;
    auto* date = w.add(new TeDBEditData(prompts, &cat, "DT_EMISSAO"));
    // Empty dates are allowed, so the null date of row 2 is a legal starting state and the final
    // check can expect no message.
    date->setEDataVazia(true);
    // With this mask, the eight typed digits "30110012" come back as "30110-012", with the dash
    // supplied by the mask.
    auto* cep = w.add(new MaskedDbEdit(&empresa, "CEP", "99999-999;1;_"));
    auto* next = w.add(new QLineEdit);
    w.showActive();
    cat.edit();
    empresa.edit();

    // Four ways in: clicks at three x positions and a Tab focus move; each must put the cursor at
    // the first position so that all eight digits land.
    const struct {
        const char* name;
        std::function<void(QWidget*)> enter;
    } ways[] = {
        {"click at the right end", [](QWidget* f) { QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(f->width() - 4, f->height() / 2)); }},
        {"click near the left edge", [](QWidget* f) { QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(14, f->height() / 2)); }},
        {"click in the middle", [](QWidget* f) { QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(f->width() / 2, f->height() / 2)); }},
        {"Tab", [](QWidget* f) { f->setFocus(Qt::TabFocusReason); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Both columns are nulled before each way, so every round starts from an empty mask.
        cat.setValue("DT_EMISSAO", QVariant());
        empresa.setValue("CEP", QVariant());
        focusOn(next);

        way.enter(date);
        // processEvents lets the click or the focus change settle before focus is checked and the
        // digits are typed.
        QCoreApplication::processEvents();
        ASSERT_TRUE(date->hasFocus());
        QTest::keyClicks(date, "01022024");
        focusOn(next);
        EXPECT_EQ(cat.value("DT_EMISSAO"), QVariant(QDate(2024, 2, 1)));

        way.enter(cep);
        QCoreApplication::processEvents();
        ASSERT_TRUE(cep->hasFocus());
        QTest::keyClicks(cep, "30110012");
        focusOn(next);
        EXPECT_EQ(empresa.text("CEP"), QString("30110-012"));
    }
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join("; ").toStdString();
}

TEST_F(FieldControlsTest, ABlankDateIsClearedOnlyWhereEmptyDatesAreAllowed) {
    Dataset& d = movCat();
    TestWindow w;
    auto* date = w.add(new TeDBEditData(prompts, &d, "DT_EMISSAO"));
    auto* next = w.add(new QLineEdit);
    w.showActive();
    d.edit();

    focusOn(date);
    // Ten characters: dd/MM/yyyy with its two slashes.
    ASSERT_EQ(date->displayText().size(), 10);
    date->selectAll();
    QTest::keyClick(date, Qt::Key_Delete);
    EXPECT_EQ(date->displayText(), QString("  /  /    ")) << "the empty mask";
    // Leaving a blank mask where empty dates are not allowed shows kDataEmBranco and puts the
    // stored date back instead of writing null.
    focusOn(next);
    EXPECT_EQ(prompts.texts(), QStringList{controlmsg::kDataEmBranco});
    EXPECT_EQ(d.value("DT_EMISSAO"), QVariant(QDate(2024, 3, 12))) << "the date stays";
    EXPECT_EQ(date->text(), QString("12/03/2024"));

    prompts.messages.clear();
    // Once empty dates are allowed, the same clearing, here done with Backspace, writes null, and
    // the post stores it.
    date->setEDataVazia(true);
    focusOn(date);
    date->selectAll();
    QTest::keyClick(date, Qt::Key_Backspace);
    focusOn(next);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(d.isNull("DT_EMISSAO"));
    EXPECT_EQ(date->text(), QString());
    d.post();
    EXPECT_TRUE(storedValue("select DT_EMISSAO from MOV_CAT where CODIGO = 1").isNull());
}

TEST_F(FieldControlsTest, LeavingAnEmptyDateWithoutPermissionSaysSoEvenUntouched) {
    Dataset& d = movCat();
    // Row 2 has a null date, so the field starts empty.
    d.next();
    TestWindow w;
    auto* date = w.add(new TeDBEditData(prompts, &d, "DT_EMISSAO"));
    auto* next = w.add(new QLineEdit);
    w.showActive();
    focusOn(date);
    focusOn(next);
    EXPECT_TRUE(prompts.messages.empty()) << "not while browsing";
    // Once the dataset is editing, just passing through the empty field brings the message, even
    // though nothing was typed.
    d.edit();
    focusOn(date);
    focusOn(next);
    EXPECT_EQ(prompts.texts(), QStringList{controlmsg::kDataEmBranco});
}

TEST_F(FieldControlsTest, ADateTheCalendarLacksIsRefusedAndKeepsTheFocus) {
    Dataset& d = movCat();
    TestWindow w;
    auto* date = w.add(new TeDBEditData(prompts, &d, "DT_EMISSAO"));
    auto* next = w.add(new QLineEdit);
    w.showActive();
    d.edit();
    focusOn(date);
    date->selectAll();
    // February has no 31st, so the leave is refused: the message quotes the typed date, the focus
    // stays, and the column keeps 12/03/2024.
    QTest::keyClicks(date, "31022024");
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.texts(), QStringList{controlmsg::dataInvalida("31/02/2024")});
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(date->displayText(), QString("31/02/2024"));
    EXPECT_EQ(d.value("DT_EMISSAO"), QVariant(QDate(2024, 3, 12)));
    // A post without leaving the field refuses it as well.
    EXPECT_THROW(d.post(), std::runtime_error);
    EXPECT_EQ(d.state(), Dataset::State::Edit);

    // The message shows what was typed, not the mask's blanks after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return date->hasFocus(); }));
    date->selectAll();
    // Six digits fill only "31/02/24"; the message must quote those eight characters and follow
    // them directly with ". Informe", without the mask's blanks.
    QTest::keyClicks(date, "310224");
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // The refused post added no message: the count goes from one to two only with this second
    // leave.
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].text, controlmsg::dataInvalida("31/02/24"));
    EXPECT_TRUE(prompts.messages[1].text.contains("31/02/24. Informe"));
}

}  // namespace
