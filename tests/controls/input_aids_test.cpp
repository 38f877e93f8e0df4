// The aids every screen gets: Enter moves on as Tab does, and the control
// with the focus is highlighted.
#include "controls_test_support.h"

#include "controls/input_aids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Highlight colour; a test asserts it differs from the default Base colour before relying on it.
const QColor kFocus(0xFF, 0xFF, 0xE1);

class InputAidsTest : public ::testing::Test {
protected:
    // Installed once on the application for the whole suite, so every widget in every test gets
    // the aids; the reinstall test restores this colour at its end.
    static void SetUpTestSuite() { installInputAids(*qApp, kFocus); }

    // Widgets are added in tab order, and the Enter tests walk through them in that order: first,
    // combo, spin, date, memo.
    void SetUp() override {
        first = w.add(new QLineEdit);
        combo = w.add(new QComboBox);
        combo->addItems({"A", "B"});
        spin = w.add(new QSpinBox);
        date = w.add(new QDateEdit);
        memo = w.add(new QPlainTextEdit);
        button = w.add(new QPushButton("OK"));
        last = w.add(new QLineEdit);
        grid = w.add(new QTableWidget(2, 2));
        w.showActive();
    }

    // The Active Base colour is the one the highlight changes.
    static QColor base(QWidget* widget) { return widget->palette().color(QPalette::Active, QPalette::Base); }

    TestWindow w;
    QLineEdit* first;
    QComboBox* combo;
    QSpinBox* spin;
    QDateEdit* date;
    QPlainTextEdit* memo;
    QPushButton* button;
    QLineEdit* last;
    QTableWidget* grid;
};

TEST_F(InputAidsTest, EnterMovesThroughEditsAsTabDoes) {
    focusOn(first);
    QTest::keyClicks(first, "abc");
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(combo->hasFocus());
    // The keypad Enter, sent with KeypadModifier, moves on just as Return does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(spin->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(date->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
    // Enter moves the focus without changing the text typed before it.
    EXPECT_EQ(first->text(), QString("abc"));
}

TEST_F(InputAidsTest, EnterStaysWhereItHasAJobOfItsOwn) {
    focusOn(memo);
    QTest::keyClicks(memo, "a");
    // In a multi-line memo, Enter keeps its own job and inserts a newline instead of moving on.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), QString("a\n"));

    focusOn(button);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_TRUE(button->hasFocus());

    focusOn(first);
    QTest::keyClick(first, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(first->hasFocus()) << "only a plain Enter moves on";

    grid->setItem(0, 0, new QTableWidgetItem("x"));
    focusOn(grid);
    grid->editItem(grid->item(0, 0));
    QWidget* cellEditor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(cellEditor));
    // enterMovesFocus is false for the grid's cell editor, so the grid handles Enter itself,
    // commits the cell and takes the focus back.
    EXPECT_FALSE(enterMovesFocus(cellEditor));
    QTest::keyClicks(cellEditor, "y");
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the grid commits a cell queued
    EXPECT_EQ(grid->item(0, 0)->text(), QString("y")) << "Enter in a cell is the grid's business";
    EXPECT_TRUE(grid->hasFocus());
}

// Enter presses the push or tool button that has the focus, once per
// press, in a window with a default button too; a check box is not pressed.
TEST_F(InputAidsTest, EnterPressesTheFocusedButton) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* ok = new QPushButton("OK");
    auto* other = new QPushButton("Outro");
    auto* tool = new QToolButton;
    auto* check = new QCheckBox("Marcar");
    for (QWidget* w : std::initializer_list<QWidget*>{ok, other, tool, check}) layout->addWidget(w);
    ok->setDefault(true);
    // Without auto-default, a plain Qt push button ignores Enter and the dialog presses its
    // default button, so a click on "other" here can come only from the aids pressing the focused
    // button.
    other->setAutoDefault(false);
    // StrongFocus makes sure the tool button can hold the focus that focusOn gives it.
    tool->setFocusPolicy(Qt::StrongFocus);
    int okClicks = 0, otherClicks = 0, toolClicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
    QObject::connect(tool, &QToolButton::clicked, [&] { ++toolClicks; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    focusOn(other);
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(otherClicks, 1) << "the focused button, not the default one";
    EXPECT_EQ(okClicks, 0);
    QTest::keyClick(other, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(otherClicks, 2);
    focusOn(tool);
    QTest::keyClick(tool, Qt::Key_Return);
    EXPECT_EQ(toolClicks, 1);
    focusOn(check);
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_FALSE(check->isChecked());
    // The totals stay at three, so Enter on the check box pressed no other button either.
    EXPECT_EQ(otherClicks + toolClicks, 3);
    other->setEnabled(false);
    // A disabled button is not one that Enter presses.
    EXPECT_FALSE(enterPressesButton(other));
}

TEST_F(InputAidsTest, EnterStillAnswersAnInputBox) {
    QInputDialog box;
    box.setLabelText("Digite o código a pesquisar:");
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    // This is the dialog's own line edit; Enter there must still accept the dialog rather than
    // move the focus.
    auto* line = box.findChild<QLineEdit*>();
    ASSERT_TRUE(line);
    focusOn(line);
    QTest::keyClicks(line, "12");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(box.textValue(), QString("12"));
}

TEST_F(InputAidsTest, TheFocusedEditIsHighlightedAndGetsItsColourBack) {
    focusOn(button);
    // The colour is read while another widget has the focus, before first is highlighted.
    const QColor before = base(first);
    ASSERT_NE(before, kFocus);
    focusOn(first);
    EXPECT_EQ(base(first), kFocus);
    focusOn(spin);
    EXPECT_EQ(base(first), before);
    // After the leave, the edit's own palette is dropped rather than set back to the old colour.
    EXPECT_FALSE(first->testAttribute(Qt::WA_SetPalette)) << "the parent's palette applies again";
    EXPECT_EQ(base(spin), kFocus);
    focusOn(memo);
    EXPECT_EQ(base(memo), kFocus);
    focusOn(button);
    // Push buttons are not highlighted.
    EXPECT_NE(base(button), kFocus);
    EXPECT_NE(base(memo), kFocus);

    // An edit that has a palette set on it gets that palette back after the highlight, not the
    // parent's.
    QPalette own = last->palette();
    own.setColor(QPalette::Base, Qt::green);
    last->setPalette(own);
    focusOn(last);
    EXPECT_EQ(base(last), kFocus);
    focusOn(first);
    EXPECT_EQ(base(last), QColor(Qt::green)) << "a palette of its own comes back";
}

TEST_F(InputAidsTest, InstallingAgainOnlyChangesTheColour) {
    // The new colour takes effect on the next focus, which is why the test moves away and back
    // before checking.
    installInputAids(*qApp, Qt::cyan);
    focusOn(button);
    focusOn(first);
    EXPECT_EQ(base(first), QColor(Qt::cyan));
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(combo->hasFocus()) << "one move per Enter, not one per installation";
    // Restores the suite colour for the tests that run after this one.
    installInputAids(*qApp, kFocus);
}

}  // namespace
