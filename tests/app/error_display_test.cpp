// The application-wide error display: what escapes a handler is shown once,
// and the program and the open screen go on.
#include "app_fixture.h"

#include "company_db.h"

#include "app/application_title.h"
#include "app/error_display.h"
#include "app/message_box_prompts.h"
#include "controls/TeDBEditData.h"
#include "controls/db_line_edit.h"
#include "controls/control_messages.h"
#include "data/dataset/dataset.h"
#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "payroll/payroll_error.h"

#include <QDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A screen whose button runs `onClick`.
class ScreenWithButton : public QDialog {
public:
    // The button is owned by the dialog, and `this` is the connection's context, so the handler
    // goes with the screen.
    explicit ScreenWithButton(std::function<void()> onClick) : button(new QPushButton("Gravar", this)) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, std::move(onClick));
    }
    QPushButton* button;
};

// display is declared after prompts, so it is made after them and destroyed before them. Each
// test's app-wide errors go to prompts and are restored afterwards.
class ErrorDisplayTest : public CompanyDbTest {
protected:
    ScriptedPrompts prompts;
    ErrorDisplayTo display{prompts};
};

TEST_F(ErrorDisplayTest, WhatEscapesAHandlerIsShownOnceAndTheScreenStaysOpen) {
    // A real refusal of the server, in several lines: a CBO code that exists.
    fb::Connection connection = connect();
    fb::Transaction transaction(connection);
    const auto insertExistingCbo = [&] {
        // Inserts CBO code 010105, which the test database already holds, so the server refuses
        // it.
        fb::Statement(transaction, "insert into CBO (CODIGO, NOME) values ('010105', 'OUTRO')").execute();
    };
    QString serverMessage;
    // The first call is made here to capture the server's own text, which the server case expects
    // as details.
    try {
        insertExistingCbo();
    } catch (const fb::DbError& e) {
        serverMessage = QString::fromUtf8(e.what());
    }
    ASSERT_FALSE(serverMessage.isEmpty());

    const struct {
        const char* name;
        std::function<void()> fail;
        QString shown;
        // Empty by default; only the server case has details.
        QString details = {};
    } cases[] = {
        {"our own error", [] { throw std::runtime_error("Falha ao gravar o setor"); }, "Falha ao gravar o setor."},
        {"payroll error", [] { throw payroll::PayrollTableError("Tabela da folha não encontrada!"); },
         "Tabela da folha não encontrada!"},
        {"server error: Portuguese first, the server's words as details", insertExistingCbo,
         "Já existe um registro com Código igual a 010105.", serverMessage},
        {"unknown", [] { throw 7; }, "Erro desconhecido."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.messages.clear();
        int clicks = 0;
        // Two clicks must give two clicks counted and two messages, showing the first error
        // neither ended the program nor closed the screen.
        ScreenWithButton screen([&] {
            ++clicks;
            c.fail();
        });
        screen.show();
        QTest::mouseClick(screen.button, Qt::LeftButton);
        QTest::mouseClick(screen.button, Qt::LeftButton);

        EXPECT_EQ(clicks, 2) << "the program goes on after the box";
        ASSERT_EQ(prompts.messages.size(), 2u);
        EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(prompts.messages[0].title, applicationTitle());
        EXPECT_EQ(prompts.messages[0].text, c.shown);
        EXPECT_EQ(prompts.messages[0].details, c.details);
        EXPECT_TRUE(screen.isVisible());
    }
    // The server's message has several lines, each following line starting with "-", and is kept
    // as it came.
    EXPECT_TRUE(serverMessage.contains("\n-")) << "the server's lines, shown as they come: "
                                                 << serverMessage.toStdString();
}

// The refusal names the field by the caption of the screen it came from.
TEST_F(ErrorDisplayTest, ARequiredFieldLeftEmptyIsNamedByItsCaption) {
    fb::Connection connection = connect();
    fb::Transaction transaction(connection);
    Dataset setor;
    // A select and an insert, the other three statements empty; append leaves NOME unset, so post
    // is refused by the server.
    setor.setStatements({"select * from SETOR", "insert into SETOR (NOME) values (:NOME)", {}, {}, {}});
    setor.setTransaction(&transaction);
    setor.open();
    ScreenWithButton screen([&] {
        setor.append();
        setor.post();
    });
    auto* form = new QFormLayout;
    // The caption "Descrição:" is expected in the message without its colon.
    form->addRow("Descrição:", new DbLineEdit(&setor, "NOME", &screen));
    static_cast<QVBoxLayout*>(screen.layout())->addLayout(form);
    screen.show();
    screen.activateWindow();
    // The click is only made once the screen is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QTest::mouseClick(screen.button, Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QString("O campo Descrição é obrigatório."));
    EXPECT_TRUE(prompts.messages[0].details.startsWith("validation error for column \"SETOR\".\"NOME\""))
        << prompts.messages[0].details.toStdString();
}

TEST_F(ErrorDisplayTest, ErrorsFromTimersReachItToo) {
    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Throws on the first tick only; waiting for three ticks shows the timer kept firing after
        // the error, and exactly one message was shown.
        if (++fired == 1) throw std::runtime_error("Relógio parado");
    });
    timer.start(1);
    ASSERT_TRUE(waitUntil([&] { return fired >= 3; }));
    timer.stop();
    EXPECT_EQ(prompts.texts(), QStringList{"Relógio parado."});
}

// The real boxes: looked at while open, then answered.
TEST(MessageBoxPromptsTest, BoxesHaveTheIconTitleAndButtonsOfTheirKind) {
    MessageBoxPrompts boxes;
    const struct {
        MessageKind kind;
        QMessageBox::Icon icon;
        QString title;
        QString expectedTitle;
    } cases[] = {
        {MessageKind::Plain, QMessageBox::NoIcon, {}, applicationTitle()},
        {MessageKind::Information, QMessageBox::Information, {}, applicationTitle()},
        {MessageKind::Warning, QMessageBox::Warning, "Atenção", "Atenção"},
        {MessageKind::Error, QMessageBox::Critical, {}, applicationTitle()},
    };
    for (const auto& c : cases) {
        QMessageBox::Icon icon{};
        QString title, text;
        QMessageBox::StandardButtons buttons;
        // Registered before the call because the box blocks until answered; the callback records
        // the box and clicks Ok.
        whenModalShown([&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            buttons = box->standardButtons();
            box->button(QMessageBox::Ok)->click();
        });
        // Lone CR and CRLF line breaks both come out as LF in the box.
        boxes.message(c.kind, "Linha 1\rLinha 2\r\nLinha 3", c.title);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(title, c.expectedTitle);
        EXPECT_EQ(text, QString("Linha 1\nLinha 2\nLinha 3"));
        EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    QString text, details;
    whenModalShown([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        text = box->text();
        details = box->detailedText();
        box->button(QMessageBox::Ok)->click();
    });
    // The details get the same line-break conversion as the text.
    boxes.detailedMessage(MessageKind::Error, "O campo Descrição é obrigatório.", "validation error\r-linha 2");
    EXPECT_EQ(text, QString("O campo Descrição é obrigatório."));
    EXPECT_EQ(details, QString("validation error\n-linha 2")) << "behind the box's own Details button";

    // Yes must give true, No false, and the box must offer exactly those two buttons.
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        QMessageBox::StandardButtons buttons;
        whenModalShown([&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            buttons = box->standardButtons();
            box->button(answer)->click();
        });
        EXPECT_EQ(boxes.question("Deseja excluir?"), answer == QMessageBox::Yes);
        EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
    }
}

// A box is as wide as its title, so the window manager's title bar shows it
// whole; never wider than the screen. The title is the program's, spelled
// right.
TEST(MessageBoxPromptsTest, ABoxIsAsWideAsItsTitleUpToTheScreen) {
    EXPECT_EQ(applicationTitle(), QString("Perfil Profissiográfico Previdenciário"));
    MessageBoxPrompts boxes;
    const QString titles[] = {QString(), QString("Exames médicos e clínicos complementares - PPP 000123"),
                              QString(400, u'M')};
    for (const QString& title : titles) {
        for (const bool asking : {false, true}) {
            SCOPED_TRACE(title.left(20).toStdString() + (asking ? ", question" : ", message"));
            int width = 0, room = 0, screenWidth = 0;
            whenModalShown([&](QWidget* widget) {
                width = widget->width();
                room = titleRoom(widget->windowTitle(), widget->screen());
                screenWidth = widget->screen()->availableGeometry().width();
                auto* box = qobject_cast<QMessageBox*>(widget);
                ASSERT_NE(box, nullptr);
                box->button(asking ? QMessageBox::No : QMessageBox::Ok)->click();
            });
            if (asking)
                boxes.question("Deseja continuar?", title);
            else
                boxes.message(MessageKind::Information, "Feito.", title);
            // Width of the title actually shown, which is the application title when none is
            // given. The room must exceed it only when it is under half the screen; the
            // 400-character title is checked only against the screen.
            const int text = QFontMetrics(QApplication::font()).horizontalAdvance(title.isEmpty() ? applicationTitle()
                                                                                                  : title);
            if (text < screenWidth / 2) {
                EXPECT_GT(room, text);
            }
            EXPECT_GE(width, room);
            EXPECT_LE(width, screenWidth);
        }
    }
}

// After a box the user is back where he was: the same window active, the
// same field with the focus. A date field refused through the real box is
// then checked again when it is left again, whatever was typed in between.
TEST_F(ErrorDisplayTest, ARefusedDateIsCheckedAgainAfterTheRealMessageBox) {
    fb::Connection connection = connect();
    fb::Transaction transaction(connection);
    // A valid date already stored, so any refused value reaching the record would show.
    transaction.executeImmediate("insert into MOV_CAT (CODIGO, DT_EMISSAO) values (1, '2024-03-12')");
    Dataset cat;
    cat.setStatements({"select * from MOV_CAT", {}, "update MOV_CAT set DT_EMISSAO = :DT_EMISSAO where CODIGO = :OLD_CODIGO",
                       {}, {}});
    cat.setTransaction(&transaction);
    cat.open();
    cat.edit();

    MessageBoxPrompts boxes;
    QWidget window;
    auto* date = new TeDBEditData(boxes, &cat, "DT_EMISSAO", &window);
    auto* next = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(date);
    layout->addWidget(next);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QStringList shown;
    const auto answerTheBox = [&] {
        whenModalShown([&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            shown << box->text();
            box->button(QMessageBox::Ok)->click();
        });
    };
    // Focus goes to the next field and back by backtab, so the date field is entered as with the
    // keyboard.
    next->setFocus(Qt::TabFocusReason);
    date->setFocus(Qt::BacktabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return date->hasFocus(); }));
    // Typed as digits, shown as 31/02/2024; 31 February does not exist.
    QTest::keyClicks(date, "31022024");
    // The answer is registered before Tab, whose leaving of the field opens the box.
    answerTheBox();
    QTest::keyClick(date, Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 1 && date->hasFocus(); }));
    EXPECT_TRUE(window.isActiveWindow());

    // A new value typed after the first refusal; the exit check must run again.
    QTest::keyClicks(date, "99999999");
    answerTheBox();
    QTest::keyClick(date, Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 2 && date->hasFocus(); })) << "the second exit was not checked";
    EXPECT_EQ(shown, (QStringList{controlmsg::dataInvalida("31/02/2024"), controlmsg::dataInvalida("99/99/9999")}));
    // The record keeps 12 March 2024; neither refused date was written.
    EXPECT_EQ(cat.value("DT_EMISSAO"), QVariant(QDate(2024, 3, 12))) << "nothing refused reached the record";
}

TEST(MessageBoxPromptsTest, AfterABoxTheWindowAndTheFieldThatHadTheFocusHaveItAgain) {
    MessageBoxPrompts boxes;
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    second->setFocus();
    ASSERT_TRUE(waitUntil([&] { return second->hasFocus(); }));

    // The focus is checked both after a message and after a question answered No.
    whenModalShown([](QWidget* widget) { qobject_cast<QMessageBox*>(widget)->button(QMessageBox::Ok)->click(); });
    boxes.message(MessageKind::Warning, "Atenção");
    EXPECT_TRUE(waitUntil([&] { return window.isActiveWindow() && second->hasFocus(); }));

    whenModalShown([](QWidget* widget) { qobject_cast<QMessageBox*>(widget)->button(QMessageBox::No)->click(); });
    EXPECT_FALSE(boxes.question("Deseja sair?"));
    EXPECT_TRUE(waitUntil([&] { return window.isActiveWindow() && second->hasFocus(); }));
}

TEST(PromptsTest, WithoutAPartOfTheirOwnTheDetailsFollowTheText) {
    // detailedMessage calls the base Prompts version, which folds the details into a single
    // message.
    struct OnlyMessages : ScriptedPrompts {
        using ScriptedPrompts::message;
        void detailedMessage(MessageKind kind, const QString& text, const QString& details,
                             const QString& title = {}) override {
            Prompts::detailedMessage(kind, text, details, title);
        }
    } prompts;
    prompts.detailedMessage(MessageKind::Error, "Texto.", "Do servidor");
    prompts.detailedMessage(MessageKind::Error, "Só o texto.", "");
    // Text, two CRs, "Detalhes:", a CR, then the details; empty details leave the text alone.
    EXPECT_EQ(prompts.texts(), (QStringList{"Texto.\r\rDetalhes:\rDo servidor", "Só o texto."}));
}

TEST(MessageBoxPromptsTest, InputBoxGivesTheTextOrNothingWhenCancelled) {
    MessageBoxPrompts boxes;
    // The box starts with the default text; replaced and accepted, it must be returned. A rejected
    // box gives no value.
    whenModalShown([](QWidget* widget) {
        auto* input = qobject_cast<QInputDialog*>(widget);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->textValue(), QString("inicial"));
        input->setTextValue("digitado");
        input->accept();
    });
    EXPECT_EQ(boxes.inputText("Senha", "Informe a senha", "inicial"), std::optional<QString>("digitado"));

    whenModalShown([](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); });
    EXPECT_EQ(boxes.inputText("Senha", "Informe a senha"), std::nullopt);
}

}  // namespace
