// The CPF/CNPJ field through its widget, on a real company database: masks,
// what reaches the column on leaving the field, and refusals.
#include "controls_test_support.h"
#include "typed_keys.h"

#include "controls/TDBCheckDocEdit.h"
#include "controls/field_link.h"

#include <QLineEdit>

namespace {

using enum CheckDocOption;

// Each test starts from one SETOR row, code 7, whose CPF_CNPJ holds a CNPJ that checks as valid.
// The dataset's update statement writes only CPF_CNPJ and finds the row by the key it had when
// read.
class CheckDocEditTest : public ControlsDbTest {
protected:
    void SetUp() override {
        ControlsDbTest::SetUp();
        exec("insert into SETOR (CODIGO, NOME, CPF_CNPJ) values (7, 'SOLDA', '86.420.975/0001-94')");
        // Commits the insert but keeps tx usable, since the dataset below and every later exec run
        // on the same transaction.
        tx->commitRetaining();
        // Kept as a pointer because openDataset stores the dataset in the fixture's list, which
        // frees it only in TearDown.
        setor = &openDataset({"select * from SETOR", {},
                              "update SETOR set CPF_CNPJ = :CPF_CNPJ where CODIGO = :OLD_CODIGO", {}, {}});
    }

    // Types `typed` over the field's whole text while the record is edited,
    // then leaves the field.
    void typeAndLeave(TDBCheckDocEdit* edit, QLineEdit* next, const QString& typed) {
        // The record must be in edit state, otherwise the field is read-only and the typed keys
        // are dropped. The check avoids a second edit() when one test types twice.
        if (!setor->isEditing()) setor->edit();
        focusOn(edit);
        // Selecting all and deleting empties the field, mask literals aside, so typed replaces the
        // column instead of being inserted into it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeKeys(edit, typed);
        // Moving the focus to the neighbouring line edit is what runs the field's exit check.
        // processEvents lets the focus change finish before the caller reads the results.
        next->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    Dataset* setor = nullptr;
};

TEST_F(CheckDocEditTest, WhatTheColumnGetsOnLeavingTheField) {
    struct Case {
        const char* name;
        CheckDocMode mode;
        CheckDocOptions options;
        QString typed;
        QString shown;   // what the field shows afterwards
        QVariant stored; // the column afterwards
    };
    const CheckDocOptions all = kAllCheckDocOptions;
    // With every option, an invalid CNPJ still leaves the field and reaches the column. In
    // automatic mode a failed 11-digit CPF and a five-digit entry are both emptied, while 14
    // digits with wrong check digits stay unformatted. In "1é2abc34501dexy35" the é, and the x and
    // y that would fall in the check-digit places, are dropped, leaving 12ABC34501DE35.
    const Case cases[] = {
        {"CNPJ, all options: invalid stored as typed, with its mask", CheckDocMode::moCGC, all, "86420975000195",
         "86.420.975/0001-95", "86.420.975/0001-95"},
        {"CNPJ, all options: valid", CheckDocMode::moCGC, all, "11222333000181", "11.222.333/0001-81",
         "11.222.333/0001-81"},
        {"CNPJ without opMaskSave: the digits alone", CheckDocMode::moCGC, all & ~CheckDocOptions(opMaskSave),
         "11222333000181", "11.222.333/0001-81", "11222333000181"},
        {"CPF, all options", CheckDocMode::moCPF, all, "24681357928", "246.813.579-28", "246.813.579-28"},
        {"CPF of eleven equal digits passes", CheckDocMode::moCPF, all, "11111111111", "111.111.111-11",
         "111.111.111-11"},
        {"CNPJ, all options: emptied", CheckDocMode::moCGC, all, "", "__.___.___/____-__", QVariant()},
        {"automatic: a CPF is formatted", CheckDocMode::moAutoDetect, all, "24681357928", "246.813.579-28",
         "246.813.579-28"},
        {"automatic: a CNPJ is formatted", CheckDocMode::moAutoDetect, all, "86420975000194", "86.420.975/0001-94",
         "86.420.975/0001-94"},
        {"automatic: grouped input is regrouped", CheckDocMode::moAutoDetect, all, "864.209.750/001-94",
         "86.420.975/0001-94", "86.420.975/0001-94"},
        {"automatic: no usable number is emptied", CheckDocMode::moAutoDetect, all, "12345", "", QVariant()},
        {"automatic: 14 digits with wrong check digits stay", CheckDocMode::moAutoDetect, all, "86420975000195",
         "86420975000195", "86420975000195"},
        {"automatic: empty is allowed", CheckDocMode::moAutoDetect, all, "", "", QVariant()},
        // Letters, which a CNPJ may have in its first twelve places.
        {"CNPJ: letters typed in lower case become upper case", CheckDocMode::moCGC, all, "12abc34501de35",
         "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
        {"CNPJ: letters refused as check digits, and letters of other alphabets", CheckDocMode::moCGC, all,
         QStringLiteral("1é2abc34501dexy35"), "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
        {"CNPJ without opMaskSave: the characters alone", CheckDocMode::moCGC, all & ~CheckDocOptions(opMaskSave),
         "12abc34501de35", "12.ABC.345/01DE-35", "12ABC34501DE35"},
        {"CNPJ, all options: invalid with letters stored as typed", CheckDocMode::moCGC, all, "12abc34501de34",
         "12.ABC.345/01DE-34", "12.ABC.345/01DE-34"},
        {"CPF: no letters", CheckDocMode::moCPF, all, "246a81357928", "246.813.579-28", "246.813.579-28"},
        {"automatic: a CNPJ with letters is formatted", CheckDocMode::moAutoDetect, all, "12abc34501dex35",
         "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
        {"automatic: a CPF is still tried first", CheckDocMode::moAutoDetect, all, "246.813.579-28",
         "246.813.579-28", "246.813.579-28"},
    };
    // Each case builds a fresh window and edit, so a mode or option set by one case cannot carry
    // over. The cancel at the end lets every case start from the stored CNPJ.
    for (const Case& c : cases) {
        TestWindow w;
        auto* edit = w.add(new TDBCheckDocEdit(setor, "CPF_CNPJ"));
        auto* next = w.add(new QLineEdit);
        edit->setMode(c.mode);
        edit->setOptions(c.options);
        w.showActive();
        typeAndLeave(edit, next, c.typed);
        EXPECT_EQ(edit->displayText(), c.shown) << c.name;
        EXPECT_EQ(setor->value("CPF_CNPJ"), c.stored) << c.name;
        // Every case here is accepted on exit, so the focus must have stayed on next.
        EXPECT_TRUE(next->hasFocus()) << c.name << ": accepted, no focus return";
        setor->cancel();
    }
}

TEST_F(CheckDocEditTest, TheMaskFollowsModeAndOptions) {
    TDBCheckDocEdit edit(setor, "CPF_CNPJ");
    // A new edit already carries the CPF mask, before any mode is set.
    EXPECT_EQ(edit.inputMask(), QString("000\\.000\\.000\\-00;_"));
    edit.setMode(CheckDocMode::moCGC);
    EXPECT_EQ(edit.inputMask(), QString(">nn\\.nnn\\.nnn\\/nnnn\\-00;_"));
    EXPECT_EQ(edit.displayText(), QString("86.420.975/0001-94")) << "the column shown again under the new mask";
    // Only the mask's blank character changes; the CNPJ layout stays.
    edit.setDefaultBlank(u'*');
    EXPECT_EQ(edit.inputMask(), QString(">nn\\.nnn\\.nnn\\/nnnn\\-00;*"));
    // Without opUseMask there is no mask, and automatic mode below has none even with every option
    // back. The text then keeps the stored layout unchanged.
    edit.setOptions(kAllCheckDocOptions & ~CheckDocOptions(opUseMask));
    EXPECT_EQ(edit.inputMask(), QString());
    edit.setOptions(kAllCheckDocOptions);
    edit.setMode(CheckDocMode::moAutoDetect);
    EXPECT_EQ(edit.inputMask(), QString());
    EXPECT_EQ(edit.text(), QString("86.420.975/0001-94"));
}

TEST_F(CheckDocEditTest, ARefusedNumberCallsBackKeepsTheFocusAndRaisesItsMessage) {
    TestWindow w;
    auto* edit = w.add(new TDBCheckDocEdit(setor, "CPF_CNPJ"));
    auto* next = w.add(new QLineEdit);
    edit->setMode(CheckDocMode::moCPF);
    // Every option except opAllowInvalidExit, so an invalid number is refused on exit.
    edit->setOptions(kAllCheckDocOptions & ~CheckDocOptions(opAllowInvalidExit));
    QStringList calls;
    // Both callbacks record the text as it is at call time, which is the masked form, for example
    // 246.813.579-29 rather than the digits typed.
    edit->OnRightCheck = [&](TCustomCheckDocEdit& e) { calls << "right " + e.text(); };
    edit->OnInvalidCheck = [&](TCustomCheckDocEdit& e) { calls << "invalid " + e.text(); };
    w.showActive();

    // Without a message: refused quietly, the focus comes back, the text
    // still reaches the column.
    typeAndLeave(edit, next, "24681357929");
    // Only the invalid callback ran.
    EXPECT_EQ(calls, QStringList{"invalid 246.813.579-29"});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(setor->value("CPF_CNPJ"), QVariant("246.813.579-29"));

    // With a message: the check raises it and nothing is written.
    edit->InvalidCPFMessage = "CPF inválido";
    // The focus is still on the edit after the refusal, so selecting all and typing overwrites the
    // masked text without any focus step.
    edit->selectAll();
    QTest::keyClicks(edit, "11111111112");
    calls.clear();
    try {
        // Called directly so that the exception raised by the check comes back to this test.
        edit->exitField();
        ADD_FAILURE() << "no error raised";
    } catch (const EInvalidCPFCGC& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString("CPF inválido"));
    }
    // The invalid callback still runs before the message is raised.
    EXPECT_EQ(calls, QStringList{"invalid 111.111.111-12"});
    // The column keeps the previous refused value, because the throw stops the write.
    EXPECT_EQ(setor->value("CPF_CNPJ"), QVariant("246.813.579-29"));

    calls.clear();
    typeAndLeave(edit, next, "24681357928");
    EXPECT_EQ(calls, QStringList{"right 246.813.579-28"});
    EXPECT_TRUE(next->hasFocus());
    // The post goes through the dataset's update statement. storedValue then commits and reads on
    // a separate transaction, so this checks the row itself.
    setor->post();
    EXPECT_EQ(storedValue("select CPF_CNPJ from SETOR where CODIGO = 7"), QVariant("246.813.579-28"));
}

TEST_F(CheckDocEditTest, InAutomaticModeTheMessageFollowsTheLengthOfTheNumber) {
    TDBCheckDocEdit edit(setor, "CPF_CNPJ");
    edit.setMode(CheckDocMode::moAutoDetect);
    // No options at all: neither a blank nor an invalid number may leave the field, so every case
    // must throw. The message is chosen by length: 14 characters give the CNPJ one, while 11 and 3
    // both give the CPF one.
    edit.setOptions(CheckDocOptions());
    edit.InvalidCPFMessage = "CPF";
    edit.InvalidCGCMessage = "CNPJ";
    setor->edit();
    const std::pair<QString, const char*> cases[] = {{"86420975000195", "CNPJ"}, {"24681357929", "CPF"}, {"123", "CPF"}};
    for (const auto& [typed, message] : cases) {
        // setText places the text without typing and without a focus change, so only exitField
        // runs the check.
        edit.setText(typed);
        try {
            edit.exitField();
            ADD_FAILURE() << typed.toStdString() << " accepted";
        } catch (const EInvalidCPFCGC& e) {
            EXPECT_STREQ(e.what(), message) << typed.toStdString();
        }
    }
}

TEST_F(CheckDocEditTest, EscBringsBackTheColumnAndBrowsingIsReadOnly) {
    TestWindow w;
    auto* edit = w.add(new TDBCheckDocEdit(setor, "CPF_CNPJ"));
    auto* next = w.add(new QLineEdit);
    edit->setMode(CheckDocMode::moCGC);
    w.showActive();
    focusOn(edit);
    // While the dataset is browsing, the field is read-only and the keys typed next leave the text
    // unchanged.
    EXPECT_TRUE(edit->isReadOnly());
    QTest::keyClicks(edit, "123");
    EXPECT_EQ(edit->text(), QString("86.420.975/0001-94"));

    setor->edit();
    EXPECT_FALSE(edit->isReadOnly());
    edit->selectAll();
    QTest::keyClicks(edit, "11222333000181");
    // Esc replaces the typed number with the column's value.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QString("86.420.975/0001-94"));
    focusOn(next);
    setor->post();
    // The post after Esc writes back the original value, so the number typed before Esc never
    // reaches the row.
    EXPECT_EQ(storedValue("select CPF_CNPJ from SETOR where CODIGO = 7"), QVariant("86.420.975/0001-94"));
}

TEST_F(CheckDocEditTest, APostTakesWhatWasTypedWithoutLeavingTheFieldCheckIncluded) {
    TDBCheckDocEdit edit(setor, "CPF_CNPJ");
    edit.setMode(CheckDocMode::moCGC);
    edit.setOptions(kAllCheckDocOptions & ~CheckDocOptions(opAllowInvalidExit));
    edit.InvalidCGCMessage = "CNPJ inválido";
    setor->edit();
    edit.selectAll();
    QTest::keyClicks(&edit, "11222333000182");
    // The post runs the field's check on the text typed so far and throws. The dataset stays in
    // edit state, so the user can correct the number and post again.
    EXPECT_THROW(setor->post(), EInvalidCPFCGC);
    EXPECT_EQ(setor->state(), Dataset::State::Edit);

    edit.selectAll();
    QTest::keyClicks(&edit, "11222333000181");
    setor->post();
    // opMaskSave is among the options, so the row gets the formatted number.
    EXPECT_EQ(storedValue("select CPF_CNPJ from SETOR where CODIGO = 7"), QVariant("11.222.333/0001-81"));
}

}  // namespace
