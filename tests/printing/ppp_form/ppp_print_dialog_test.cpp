// The print dialog driven through its widgets: labels, fields and their exit
// checks, the buttons, the real preview window and its PDF export.
#include "modal_windows.h"
#include "pdf_text.h"
#include "ppp_print_fixture.h"

#include "controls/masked_line_edit.h"
#include "data/ini_file.h"
#include "printing/date_box.h"
#include "printing/ppp_form/ppp_print_texts.h"
#include "printing/report/report_preview.h"
#include "printing/ppp_form/sImpPPPNova.h"
#include "ppp/checks/sMovVerifica.h"
#include "controls/lookup_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// Fixture that owns at most one print dialog at a time: open() builds and shows it, the helpers
// drive its widgets the way a user would, and TearDown disposes of it.
class PppPrintDialogTest : public PppPrintTest {
public:
    // The dialog is built on *dm, so it is destroyed first, before the base class's teardown runs.
    void TearDown() override {
        dialog.reset();
        PppPrintTest::TearDown();
    }

    // Assigning a new dialog destroys any earlier one, so a test can reopen and get a dialog that
    // reads its settings afresh. The wait for activation lets focus and key clicks reach its
    // fields; it uses EXPECT, so the dialog is returned even if activation times out.
    TfrmImpPPPNova& open() {
        dialog = std::make_unique<TfrmImpPPPNova>(*dm);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }

    // Selecting all first makes the typed text replace what the field holds rather than append to
    // it, e.g. "3" typed over "1" leaves "3", not "13".
    void type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Tab moves the focus off the field, which runs its exit check. processEvents lets queued
    // handlers finish, such as a message or the focus coming back, before the test inspects the
    // result.
    void leave(QLineEdit* field) {
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Null until open() is called; reset by tests that need a fresh dialog.
    std::unique_ptr<TfrmImpPPPNova> dialog;
};

}  // namespace

TEST_F(PppPrintDialogTest, TheModeRelabelsTheCodeAndShowsTheFinalSector) {
    TfrmImpPPPNova& d = open();
    EXPECT_EQ(d.windowTitle(), pppprint::kCaption);
    EXPECT_EQ(d.imprimirPPP()->currentText(), pppprint::kIndividual);
    EXPECT_EQ(d.codigoLabel()->text(), QStringLiteral("Código do PPP:"));
    EXPECT_FALSE(d.setorFinal()->isVisible());
    EXPECT_FALSE(d.setorFinalLabel()->isVisible());
    EXPECT_EQ(d.emissao()->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))) << "starts today";

    // Text is typed before the mode switches so the last check can show that the switch keeps it.
    type(d.codigo(), QStringLiteral("1"));
    // Index 1 is the sector mode and index 0 the individual mode, as the labels checked after each
    // switch show.
    d.imprimirPPP()->setCurrentIndex(1);
    EXPECT_EQ(d.codigoLabel()->text(), QStringLiteral("Setor Inicial:"));
    EXPECT_TRUE(d.setorFinal()->isVisible());
    EXPECT_EQ(d.setorFinalLabel()->text(), QStringLiteral("Setor final:"));
    d.imprimirPPP()->setCurrentIndex(0);
    EXPECT_EQ(d.codigoLabel()->text(), QStringLiteral("Código do PPP:"));
    EXPECT_FALSE(d.setorFinal()->isVisible());
    EXPECT_EQ(d.codigo()->text(), QStringLiteral("1")) << "the typed text stays";
}

TEST_F(PppPrintDialogTest, LeavingACodeFieldChecksItInItsTable) {
    const int ppp = filled(QStringLiteral("JOSÉ CARLOS DA SILVA"));
    TfrmImpPPPNova& d = open();

    // In individual mode the exit check looks the code up among PPPs, so a code that exists only
    // as a sector is reported as not registered.
    type(d.codigo(), QStringLiteral("3"));  // sector 3 exists, PPP 3 does not
    leave(d.codigo());
    ASSERT_EQ(prompts.texts(), QStringList{QStringLiteral("Item não cadastrado")});
    QApplication::processEvents();
    EXPECT_TRUE(d.codigo()->hasFocus()) << "the focus returns";
    EXPECT_EQ(d.codigo()->text(), QStringLiteral("3"));
    // The click takes the focus off the field, so its exit check runs a second time; that makes
    // two messages in total, and the button itself adds none.
    click(d.visualiza());
    EXPECT_EQ(prompts.messages.size(), 2u) << "leaving again says it again; the button adds nothing";

    prompts.messages.clear();
    // In sector mode the same "3" is checked against sectors and passes, so only the final
    // sector's check speaks.
    d.imprimirPPP()->setCurrentIndex(1);
    d.codigo()->setFocus();
    leave(d.codigo());
    type(d.setorFinal(), QString::number(ppp));  // a PPP code, no sector
    leave(d.setorFinal());
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Item não cadastrado")}) << "only the final sector";
    QApplication::processEvents();
    EXPECT_TRUE(d.setorFinal()->hasFocus());
}

TEST_F(PppPrintDialogTest, VisualizaShowsThePagesAndWritesTheEmissionDate) {
    const int ppp = filled(QStringLiteral("JOSÉ CARLOS DA SILVA"));
    TfrmImpPPPNova& d = open();
    type(d.codigo(), QString::number(ppp));
    // Typed over today's date as a user does: Tab selects it, a two-digit year.
    d.emissao()->lineEdit()->setFocus(Qt::TabFocusReason);
    // The date field takes six digits, and the two-digit year is read as 2024.
    QTest::keyClicks(d.emissao()->lineEdit(), QStringLiteral("200524"));
    QTest::keyClick(d.emissao()->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(d.emissao()->text(), QStringLiteral("20/05/2024")) << "left, it shows the year it was read as";

    // The file the first save produces: the picked path "salvo" with .pdf added.
    const QString pdf = dir.filePath(QStringLiteral("salvo.pdf"));
    // The first save starts in the documents folder, the next where the first went.
    prompts.pickedPaths = {dir.filePath(QStringLiteral("salvo")), std::nullopt};
    prompts.answers = {true};  // the sample PPP has errors: issue it anyway
    QString firstLabel, afterPageDown, title;
    int pageCount = 0;
    bool datePendingWhileOpen = false;
    // Runs once the preview is shown modally. Every observation is taken inside the callback, and
    // Escape closes the preview, which ends the modal run the click below started.
    whenModalShown([&](QWidget* window) {
        auto* preview = qobject_cast<report::ReportPreview*>(window);
        ASSERT_TRUE(preview);
        title = preview->windowTitle();
        pageCount = preview->pageCount();
        firstLabel = preview->pageLabel()->text();
        QTest::keyClick(preview, Qt::Key_PageDown);
        afterPageDown = preview->pageLabel()->text();
        EXPECT_FALSE(preview->shownImage().isNull());
        // Recorded while the preview is still open, to show that the emission date is not yet
        // written.
        datePendingWhileOpen = emissao(ppp).isNull();
        QTest::mouseClick(preview->button(QStringLiteral("Salvar PDF")), Qt::LeftButton);
        // The second save gets the nullopt answer, so it writes nothing; it is still recorded, and
        // the start it got shows the folder of the first save.
        QTest::mouseClick(preview->button(QStringLiteral("Salvar PDF")), Qt::LeftButton);
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    click(d.visualiza());

    EXPECT_EQ(title, QStringLiteral("Visualização - Impressão de PPP"));
    // The code is padded to six digits with zeros, e.g. code 7 gives "PPP 000007 JOSÉ CARLOS DA
    // SILVA.pdf".
    const QString name = QStringLiteral("PPP %1 JOSÉ CARLOS DA SILVA.pdf").arg(ppp, 6, 10, QChar(u'0'));
    EXPECT_EQ(prompts.savePickerStarts,
              (QStringList{QDir(report::SaveFolder().folder()).filePath(name), QDir(dir.path()).filePath(name)}));
    EXPECT_EQ(QDir(IniFile(dm->pppIniPath()).value(QStringLiteral("IMPRESSAO"), QStringLiteral("PastaArquivos"))),
              QDir(dir.path()))
        << "kept in VxPPP.ini for the next session";
    EXPECT_EQ(pageCount, 2);
    EXPECT_EQ(firstLabel, QStringLiteral("Página 1 de 2"));
    EXPECT_EQ(afterPageDown, QStringLiteral("Página 2 de 2"));
    EXPECT_TRUE(datePendingWhileOpen) << "committed when the preview closes";
    EXPECT_EQ(emissao(ppp), QVariant(QDate(2024, 5, 20)));
    EXPECT_EQ(prompts.pickersShown, (QStringList{QStringLiteral("Salvar PDF"), QStringLiteral("Salvar PDF")}));
    EXPECT_EQ(pdf::pageCount(pdf), 2) << "the preview's pages, saved with .pdf added";
    EXPECT_TRUE(pdf::text(pdf).contains(QStringLiteral("20/05/2024")));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PppPrintDialogTest, ImprimirCancelledAtThePrinterDialogEndsQuietly) {
    const int ppp = filled(QStringLiteral("JOSÉ CARLOS DA SILVA"));
    TfrmImpPPPNova& d = open();
    type(d.codigo(), QString::number(ppp));
    prompts.answers = {true};  // the sample PPP has errors: issue it anyway
    // A false answer cancels the printer dialog. Because the answer is consumed, the test can
    // prove that the dialog was shown.
    prompts.printerAnswers = {false};
    click(d.imprimir());
    EXPECT_TRUE(prompts.printerAnswers.empty()) << "the printer dialog was shown";
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(emissao(ppp).isNull());
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
}

TEST_F(PppPrintDialogTest, ASelectionWithErrorsIsPrintedOnlyWhenTheUserSaysSo) {
    const int ppp = filled(QStringLiteral("JOSÉ CARLOS DA SILVA"));
    run(QStringLiteral("update MOV set CPF = null where CODIGO = %1").arg(ppp));  // item 6 of the model in force
    TfrmImpPPPNova& d = open();
    type(d.codigo(), QString::number(ppp));

    // No to the question about errors: nothing is printed and no printer dialog is reached.
    prompts.answers = {false};
    click(d.imprimir());
    ASSERT_EQ(prompts.questionsAsked.size(), 1);
    EXPECT_TRUE(prompts.questionsAsked[0].startsWith(QStringLiteral("O PPP selecionado tem ")));
    EXPECT_TRUE(prompts.questionsAsked[0].endsWith(QStringLiteral("Deseja imprimir assim mesmo?")));
    EXPECT_EQ(prompts.questionDefaults[0], DefaultAnswer::No) << "Enter does not issue a wrong PPP";
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(emissao(ppp).isNull()) << "no emission date for what was not printed";

    // The second run asks again and takes Yes; the false printer answer then stops it at the
    // printer dialog.
    prompts.answers = {true};
    prompts.printerAnswers = {false};
    click(d.imprimir());
    EXPECT_TRUE(prompts.printerAnswers.empty()) << "Yes goes on to the printer dialog";
    EXPECT_EQ(prompts.questionsAsked.size(), 2) << "asked once per run";
}

TEST_F(PppPrintDialogTest, VerificarListsTheFindingsOfTheSelection) {
    const int ppp = filled(QStringLiteral("JOSÉ CARLOS DA SILVA"));
    run(QStringLiteral("update MOV set CPF = null where CODIGO = %1").arg(ppp));  // item 6 of the model in force
    // This PPP lies outside the range 1 to 1 chosen below, so the findings must list only the
    // first PPP.
    filled(QStringLiteral("OUTRO SETOR"), 2);
    TfrmImpPPPNova& d = open();

    // With no code typed, Verificar stops with the same message as the print buttons.
    click(d.verificar());
    EXPECT_EQ(prompts.texts(), QStringList{pppprint::kInformeCodigo}) << "the same checks as the buttons";

    prompts.messages.clear();
    d.imprimirPPP()->setCurrentIndex(1);
    type(d.codigo(), QStringLiteral("1"));
    type(d.setorFinal(), QStringLiteral("1"));
    std::vector<PppCheckResult> listed;
    whenModalShown([&](QWidget* window) {
        auto* findings = qobject_cast<TfrmMovVerifica*>(window);
        ASSERT_TRUE(findings);
        listed = findings->results();
    });
    click(d.verificar());
    ASSERT_EQ(listed.size(), 1u) << "only the PPPs of sector 1";
    EXPECT_EQ(listed[0].codigo, ppp);
    EXPECT_GT(listed[0].count(FindingLevel::Erro), 0);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(emissao(ppp).isNull()) << "checking issues nothing";
}

TEST_F(PppPrintDialogTest, WhatIsMissingTakesTheFocusToItsField) {
    TfrmImpPPPNova& d = open();
    // With the date cleared, the missing-date message comes before any check of the code.
    d.emissao()->lineEdit()->clear();
    click(d.visualiza());
    QApplication::processEvents();
    EXPECT_TRUE(d.emissao()->lineEdit()->hasFocus());
    EXPECT_EQ(prompts.texts(), QStringList{pppprint::kInformeEmissao});

    d.emissao()->setDate(QDate(2024, 1, 2));
    // Sector mode with only the initial sector filled: the error names both sectors, and the focus
    // goes to the empty final sector.
    d.imprimirPPP()->setCurrentIndex(1);
    type(d.codigo(), QStringLiteral("1"));
    prompts.messages.clear();
    click(d.imprimir());
    QApplication::processEvents();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(prompts.messages[0].text, pppprint::kInformeSetores);
    EXPECT_TRUE(d.setorFinal()->hasFocus());
}

TEST_F(PppPrintDialogTest, TheSearchButtonsAndF8PickAPppOrASectorFromTheirLookups) {
    const int ppp = filled(QStringLiteral("JOSÉ CARLOS DA SILVA"));
    TfrmImpPPPNova& d = open();
    QStringList shown;
    QString pick;
    // Replaces how the dialog runs a lookup, so the test can record each lookup's title, search
    // for the wanted code and confirm it without a modal loop.
    d.lookupRunner = [&](LookupWindow& lookup) {
        shown << lookup.windowTitle();
        lookup.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lookup));
        lookup.searchFor(pick);
        lookup.BtnFecharClick();  // "F3 - Confirma"
    };

    pick = QString::number(ppp);
    QTest::mouseClick(d.codigoLookup(), Qt::LeftButton);
    EXPECT_EQ(d.codigo()->text(), QString::number(ppp));
    EXPECT_EQ(d.focusWidget(), d.codigo()) << "the field takes the focus";
    // In individual mode there is no final sector, so its search button stays hidden.
    EXPECT_FALSE(d.setorFinalLookup()->isVisible());

    d.imprimirPPP()->setCurrentIndex(1);
    pick = QStringLiteral("2");
    QTest::mouseClick(d.codigoLookup(), Qt::LeftButton);
    EXPECT_EQ(d.codigo()->text(), QStringLiteral("2"));
    pick = QStringLiteral("3");
    d.setorFinal()->setFocus();
    // F8 opens the lookup for the field that has the focus, here the final sector.
    QTest::keyClick(d.setorFinal(), Qt::Key_F8);
    EXPECT_EQ(d.setorFinal()->text(), QStringLiteral("3"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Consulta de PPP"), QStringLiteral("Consulta de setores"),
                                  QStringLiteral("Consulta de setores")}));
    EXPECT_TRUE(prompts.messages.empty()) << "picked codes pass their exit checks";
}

// The model in force is the default; the user's last choice is kept in
// VxPPP.ini for the next opening (and for "Verificar" in the editor); the
// physician's part prints on the previous model, and the dialog says why.
TEST_F(PppPrintDialogTest, TheModelInForceUnlessTheUserChoseTheOtherOneLastTime) {
    const int ppp = filled(QStringLiteral("JOSÉ CARLOS DA SILVA"));
    // Sends the preview's pages into the fixture's pages instead of a window. Two Yes answers
    // cover the question about errors on either model.
    const auto preview = [this](TfrmImpPPPNova& d) {
        d.previewOutput = [this](report::Report& form) -> std::optional<int> {
            pages = report::generatePages(form);
            return int(pages.size());
        };
        prompts.answers = {true, true};  // the sample has errors on the previous model: issue it anyway
        click(d.visualiza());
    };
    // Reads the choice as it is stored in the INI file, so each check sees what the next opening
    // would load.
    const auto kept = [this] { return IniFile(dm->pppIniPath()).value(QStringLiteral("IMPRESSAO"), QStringLiteral("ModeloPPP")); };

    {
        TfrmImpPPPNova& d = open();
        EXPECT_EQ(d.modelo()->currentText(), QStringLiteral("Modelo vigente (IN 128/2022)"));
        EXPECT_EQ(d.modelo()->count(), 2);
        EXPECT_TRUE(d.modelo()->isEnabled());
        EXPECT_FALSE(d.modeloNota()->isVisible());
        type(d.codigo(), QString::number(ppp));
        preview(d);
        // Item 6 on the model in force prints the CPF, and on the previous model it prints the
        // NIT, so these counts tell which model the pages came from.
        EXPECT_EQ(pages::count(pages, QStringLiteral("6-CPF")), 1);
        EXPECT_EQ(pages::count(pages, QStringLiteral("6-NIT")), 0);

        d.modelo()->setFocus();
        // Down selects the second entry, the previous model, and the choice is written to the INI
        // file at once, before any printing.
        QTest::keyClick(d.modelo(), Qt::Key_Down);
        EXPECT_EQ(d.model(), PppFormModel::Anterior);
        EXPECT_EQ(kept(), QStringLiteral("anterior"));
        preview(d);
        EXPECT_EQ(pages::count(pages, QStringLiteral("6-NIT")), 1);
        EXPECT_EQ(pages::count(pages, QStringLiteral("6-CPF")), 0);
        // Destroyed so the next block opens a new dialog that reads the stored choice.
        dialog.reset();
    }
    {
        TfrmImpPPPNova& d = open();
        EXPECT_EQ(d.model(), PppFormModel::Anterior) << "the choice of the last time";
        d.modelo()->setFocus();
        // Up returns to the model in force, stored as "2022".
        QTest::keyClick(d.modelo(), Qt::Key_Up);
        EXPECT_EQ(kept(), QStringLiteral("2022"));
        dialog.reset();
    }

    // Built by hand instead of through open() so that PPPemPartes is set before the dialog is
    // shown. The wait is for exposure only, not activation.
    dialog = std::make_unique<TfrmImpPPPNova>(*dm);
    dialog->PPPemPartes = u'M';
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // With 'M' the dialog forces the previous model and disables the choice, whatever the INI file
    // holds.
    EXPECT_EQ(dialog->model(), PppFormModel::Anterior);
    EXPECT_EQ(dialog->modelo()->currentText(), QStringLiteral("Modelo anterior (IN 77/2015)"));
    EXPECT_FALSE(dialog->modelo()->isEnabled());
    EXPECT_TRUE(dialog->modeloNota()->isVisible());
    EXPECT_EQ(dialog->modeloNota()->text(), pppprint::kMedicoSoModeloAnterior);
    EXPECT_EQ(kept(), QStringLiteral("2022")) << "the physician's part changes no choice";
}
