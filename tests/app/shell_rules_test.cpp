// Pure rules of the shell: formats, status texts, the error display's full
// stop, message texts and the payroll folder of a company.
#include "qt_printers.h"

#include "app/company_first_start.h"
#include "app/emblem_widget.h"
#include "app/error_display.h"
#include "app/message_box_prompts.h"
#include "app/program_formats.h"
#include "app/status_panels.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDate>
#include <QMessageBox>
#include <QTranslator>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The translator is installed on the running application; the test removes and deletes it itself
// so later tests in this binary do not run translated.
TEST(ProgramFormats, QtsOwnBoxesAndDialogsSpeakPortuguese) {
    QTranslator* translator = translateQtIntoPortuguese(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "Qt's translations are installed with the other packages";
    // Button texts can only be read once the box has built its buttons; Yes and No carry an
    // accelerator '&', Cancel none.
    QMessageBox box(QMessageBox::Question, "t", "Deseja sair?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString("&Sim"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QString("&Não"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString("Cancelar"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

TEST(ProgramFormats, BrazilianDatesAndNumbersWhateverTheMachineSays) {
    const QLocale locale = programLocale();
    EXPECT_EQ(locale.dateFormat(QLocale::ShortFormat), QString("dd/MM/yyyy"));
    EXPECT_EQ(locale.toString(1234567.5, 'f', 2), QString("1.234.567,50"));
    EXPECT_EQ(locale.toString(QDate(2026, 3, 7), QLocale::ShortFormat), QString("07/03/2026"));

    // The current default is saved and replaced by the C locale, so the check below can only pass
    // if applyProgramFormats itself changed the default; the saved one is restored afterwards.
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    applyProgramFormats();
    // "0,5" shows the comma as the decimal separator on a QLocale built with no arguments.
    EXPECT_EQ(QLocale().toString(0.5, 'f', 1), QString("0,5")) << "the default of every new QLocale";
    QLocale::setDefault(before);
}

TEST(StatusPanels, DatePanelEndsInTheWeekdayFromSundayToSaturday) {
    // 2026-01-04 is a Sunday.
    const char* const weekdays[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};
    // i runs 0 to 6, so the dates run from Sunday 4 to Saturday 10 January and weekdays[i] is the
    // expected abbreviation for each one.
    for (int i = 0; i < 7; ++i) {
        const QDate date(2026, 1, 4 + i);
        EXPECT_EQ(datePanelText(date), date.toString("dd/MM/yyyy") + " - " + QString::fromUtf8(weekdays[i]));
    }
    // A date from another year, also a Saturday, checks that the weekday is computed rather than
    // tied to the loop's dates.
    EXPECT_EQ(datePanelText(QDate(2015, 8, 1)), QString("01/08/2015 - Sáb"));
}

TEST(StatusPanels, TimeShowsSecondsWithoutTimeZone) {
    // For 09:05:07 both minutes and seconds must appear; three letters in a row would mean a
    // time-zone abbreviation had been added.
    const QString text = timePanelText(QTime(9, 5, 7));
    EXPECT_TRUE(text.contains("05") && text.contains("07")) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression("[A-Za-z]{3}"))) << text.toStdString();
}

TEST(ErrorDisplay, AddsAFullStopOnlyAfterACharacterAboveIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"abc", "abc."},   {"abc!", "abc!"}, {"x)", "x)"},     {"9", "9."},   {"", ""},
        {"fim.", "fim."},  {"a b ", "a b "}, {"a-", "a-"},     {"/", "/."},   {"lista:", "lista:."},
        {"São João", "São João."},
        {"violation of FOREIGN KEY constraint \"FK_MOV_SETOR\" on table \"MOV\"\n-Foreign key references are present",
         "violation of FOREIGN KEY constraint \"FK_MOV_SETOR\" on table \"MOV\"\n-Foreign key references are present."},
    };
    // By these cases, a last character above '.' in code gets a full stop: '/', ':', digits and
    // letters do, while '!', ')', '-', a space and '.' do not, and an empty message stays empty.
    for (const auto& c : cases)
        EXPECT_EQ(errorDisplayText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

TEST(ErrorDisplay, MessagesOfEveryKindOfError) {
    // messageOf hands the caught exception to errorMessage as an exception_ptr; "nothing thrown"
    // makes a lambda that fails to throw show up as a mismatch.
    const auto messageOf = [](auto&& thrower) {
        try {
            thrower();
        } catch (...) {
            return errorMessage(std::current_exception());
        }
        return QString("nothing thrown");
    };
    EXPECT_EQ(messageOf([] { throw std::runtime_error("Falha ao gravar"); }), QString("Falha ao gravar"));
    EXPECT_EQ(messageOf([] { throw std::runtime_error("Ação inválida"); }), QString("Ação inválida"));
    // A server message quoting a value in the connection's character set.
    EXPECT_EQ(messageOf([] { throw std::runtime_error("valor 'A\xc7\xc3O'"); }), QString("valor 'AÇÃO'"));
    // An exception that is not a std::exception still gets a message, the generic "Erro
    // desconhecido".
    EXPECT_EQ(messageOf([] { throw 42; }), QString("Erro desconhecido"));
}

TEST(MessageBoxPromptsText, CarriageReturnsBecomeLineBreaks) {
    // A lone '\r' becomes '\n', "\r\n" collapses to a single '\n', and "\r\r" becomes two line
    // breaks.
    EXPECT_EQ(displayText("a\rb"), QString("a\nb"));
    EXPECT_EQ(displayText("a\r\nb\r"), QString("a\nb\n"));
    EXPECT_EQ(displayText("a\nb"), QString("a\nb"));
    EXPECT_EQ(displayText("a\r\rb"), QString("a\n\nb"));
}

TEST(PayrollCompanyFolder, NumberWithoutLeadingZeros) {
    const struct {
        const char* firma;
        const char* folder;
    } cases[] = {{"007", "firma7"}, {"7", "firma7"}, {" 12 ", "firma12"}, {"0", "firma0"}, {"00100", "firma100"}};
    for (const auto& c : cases) EXPECT_EQ(payrollCompanyFolderName(c.firma), QString(c.folder)) << c.firma;

    // Signs are refused even though they could parse as numbers, and so are an inner space and an
    // 11-digit number.
    for (const char* notANumber : {"", "abc", "7a", "-3", "+3", "1 2", "99999999999"})
        EXPECT_THROW(payrollCompanyFolderName(notANumber), std::invalid_argument) << notANumber;
}

TEST(PayrollCompanyFolder, JoinsFirmaWithOneSeparatorWhicheverItUses) {
    const struct {
        const char* firmaIni;
        const char* folder;
    } cases[] = {
        {"/dados/folha/", "/dados/folha/firma7"},
        {"/dados/folha", "/dados/folha/firma7"},
        {"\\dados\\folha\\", "/dados/folha/firma7"},
        {"C:\\vx\\folha", "C:/vx/folha/firma7"},
        {"", "/firma7"},  // no FIRMA: the root, where the payroll program itself would look
    };
    // Backslashes become '/', exactly one separator ends up before the folder, and an empty FIRMA
    // gives "/firma7"; "007" is shortened to 7 as above.
    for (const auto& c : cases) EXPECT_EQ(payrollCompanyFolder(c.firmaIni, "007"), QString(c.folder)) << c.firmaIni;
}

TEST(Emblem, CentredScaledWithItsProportionsNeverEnlarged) {
    const QSizeF design = EmblemWidget::designSize();
    // An area larger than the design gets the design size unchanged, centred at (500, 400), half
    // of 1000 by 800.
    const QRectF roomy = EmblemWidget::pictureRect(QSizeF(1000, 800));
    EXPECT_EQ(roomy.size(), design);
    EXPECT_EQ(roomy.center(), QPointF(500, 400));

    // A narrow area scales the picture down to its full width of 240, keeps the design's aspect
    // ratio and centres it at (120, 300).
    const QRectF narrow = EmblemWidget::pictureRect(QSizeF(240, 600));
    EXPECT_DOUBLE_EQ(narrow.width(), 240);
    EXPECT_DOUBLE_EQ(narrow.width() / narrow.height(), design.width() / design.height());
    EXPECT_EQ(narrow.center(), QPointF(120, 300));
}

}  // namespace
