// The listing dialogs driven through their widgets: start values, the code
// boxes with their lookups and checks, where a refusal sends the focus, the
// two buttons listing the same, and the real preview saving each format.
#include "export_readers.h"
#include "listing_fixture.h"
#include "modal_windows.h"

#include "controls/lookup_window.h"
#include "controls/masked_line_edit.h"
#include "printing/listings/choice_group.h"
#include "printing/date_box.h"
#include "printing/listings/listing_texts.h"
#include "printing/report/printer_output.h"
#include "printing/report/report_preview.h"
#include "printing/listings/sImpExamesVencto.h"
#include "printing/listings/sImpFunc.h"
#include "printing/listings/sImpFuncao.h"
#include "printing/listings/sImpSetor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Holds one live dialog at a time and counts the runs of each output hook. A refused click leaves
// both counts unchanged; a listing that ran raises one of them.
class ListingDialogTest : public ListingTest {
public:
    void TearDown() override {
        // The dialog is released first, while the data module it was built on still exists.
        dialog.reset();
        ListingTest::TearDown();
    }

    // Builds the dialog on the test's data module and waits until it is the active window. It then
    // replaces both output hooks, so preview and print only lay out the pages into the fixture's
    // pages and return their count.
    template <class Dialog>
    Dialog& open() {
        auto* d = new Dialog(*dm);
        // Resetting the holder deletes any dialog opened earlier in the same test, so one test can
        // open several kinds in turn.
        dialog.reset(d);
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        // Keep the pages instead of showing them.
        d->previewOutput = [this](report::Report& r) -> std::optional<int> {
            ++previews;
            pages = report::generatePages(r);
            // Each run overwrites pages, so body() always reads the latest run.
            return int(pages.size());
        };
        d->printOutput = [this](report::Report& r) -> std::optional<int> {
            ++prints;
            pages = report::generatePages(r);
            return int(pages.size());
        };
        return *d;
    }

    static void type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        // Because the text was selected first, the typed keys replace the box's content instead of
        // adding to it.
        QTest::keyClicks(field, text);
    }
    static void leave(QLineEdit* field) {
        // Tab takes the focus away, and that starts the field's code check. Processing events lets
        // any queued prompt or focus change run before the test looks.
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static void click(QAbstractButton* button) {
        // The click goes through mouse events as a user's would, then pending events are handled.
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Typed as the common base so the holder can own any of the four dialog kinds.
    std::unique_ptr<ListingDialog> dialog;
    int previews = 0, prints = 0;
};

}  // namespace

// Each dialog opens with its own caption and defaults. The exams dialog's defaults depend on
// today's date.
TEST_F(ListingDialogTest, EachDialogOpensWithItsCaptionAndStartValues) {
    TfrmImpSetor& setor = open<TfrmImpSetor>();
    EXPECT_EQ(setor.windowTitle(), listingtext::kSetorCaption);
    EXPECT_EQ(setor.ordem()->currentText(), listingtext::kCodigo);
    EXPECT_TRUE(setor.setorInicial()->text().isEmpty());
    EXPECT_EQ(setor.imprimir()->text(), QStringLiteral("Im&primir"));
    EXPECT_EQ(setor.visualiza()->text(), QStringLiteral("&Visualiza"));
    EXPECT_EQ(setor.fechar()->text(), QStringLiteral("&Fechar"));
    // The dialog is checked by its visibility, since the holder still owns it after Esc.
    QTest::keyClick(&setor, Qt::Key_Escape);
    EXPECT_FALSE(setor.isVisible()) << "Esc closes";

    TfrmImpFuncao& funcao = open<TfrmImpFuncao>();
    EXPECT_EQ(funcao.windowTitle(), listingtext::kFuncaoCaption);
    EXPECT_EQ(funcao.ordem()->currentText(), listingtext::kCodigo);
    EXPECT_EQ(funcao.tipo()->currentText(), listingtext::kAnalitico);
    EXPECT_FALSE(funcao.cboVazio()->isChecked());
    EXPECT_EQ(funcao.cboVazio()->text(), listingtext::kCboVazio);

    TfrmImpFunc& func = open<TfrmImpFunc>();
    EXPECT_EQ(func.windowTitle(), listingtext::kFuncCaption);
    EXPECT_EQ(func.imprimirSelecao()->currentText(), listingtext::kTodos);
    EXPECT_EQ(func.ordem()->currentText(), listingtext::kAlfabetica);
    EXPECT_EQ(func.tipo()->currentText(), listingtext::kSintetico);
    EXPECT_FALSE(func.lotacao()->isChecked());
    EXPECT_FALSE(func.dataDemissao()->isVisible());

    TfrmImpExamesVencto& exames = open<TfrmImpExamesVencto>();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(exames.windowTitle(), listingtext::kExamesCaption);
    // The period starts as the current month, from its first day to its last. In a leap-year
    // February that is 01/02 to 29/02.
    EXPECT_EQ(exames.dataInicial()->text(), QDate(today.year(), today.month(), 1).toString("dd/MM/yyyy"));
    EXPECT_EQ(exames.dataFinal()->text(),
              QDate(today.year(), today.month(), today.daysInMonth()).toString("dd/MM/yyyy"));
}

TEST_F(ListingDialogTest, TheWorkerListsStartAgainWheneverTheDialogBecomesActive) {
    const int ana = worker(QStringLiteral("ANA"));
    TfrmImpFunc& d = open<TfrmImpFunc>();
    // Moving every group away from its default, and ticking lotacao, gives the next activation
    // something to reset.
    d.imprimirSelecao()->button(int(FuncSelecao::Demitidos))->click();
    EXPECT_TRUE(d.dataDemissao()->isVisible()) << "the date shows with \"Todos os demitidos\"";
    EXPECT_TRUE(d.dataDemissaoLabel()->isVisible());
    d.ordem()->button(0)->click();
    d.tipo()->button(0)->click();
    click(d.lotacao());

    // A lookup takes the focus and gives it back.
    d.setLookupRunner([&](LookupWindow& lookup) {
        whenModalShown([&](QWidget*) {
            EXPECT_FALSE(d.isActiveWindow());
            lookup.searchFor(QString::number(ana));
            lookup.BtnFecharClick();
        });
        lookup.exec();
    });
    d.pppInicial()->edit()->setFocus();
    QTest::keyClick(d.pppInicial()->edit(), Qt::Key_F8);
    ASSERT_EQ(d.pppInicial()->text(), QString::number(ana));
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Once the dialog is active again, each choice group is back at its start value and the
    // dismissal date is hidden.
    EXPECT_EQ(d.imprimirSelecao()->currentText(), listingtext::kTodos);
    EXPECT_EQ(d.ordem()->currentText(), listingtext::kAlfabetica);
    EXPECT_EQ(d.tipo()->currentText(), listingtext::kSintetico);
    EXPECT_FALSE(d.dataDemissao()->isVisible());
    EXPECT_TRUE(d.lotacao()->isChecked()) << "the check box is no list: it keeps its tick";

    // So does the preview.
    d.pppFinal()->edit()->setText(QString::number(ana));
    d.tipo()->button(0)->click();
    whenModalShown([](QWidget* preview) { preview->close(); });
    // This preview hook opens a real modal window parented to the dialog, which whenModalShown
    // closes at once. Running the listing then takes the activation away and gives it back.
    d.previewOutput = [this](report::Report& r) -> std::optional<int> {
        ++previews;
        QDialog window(dialog.get());
        window.exec();
        return int(report::generatePages(r).size());
    };
    click(d.visualiza());
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(previews, 1);
    // The type picked before previewing reads kSintetico again once the dialog is reactivated.
    EXPECT_EQ(d.tipo()->currentText(), listingtext::kSintetico);
}

TEST_F(ListingDialogTest, CodeBoxesCheckTheirCodeAndPickFromTheirLookup) {
    TfrmImpSetor& d = open<TfrmImpSetor>();
    // The code box takes digits only, so "9a" keeps "9".
    type(d.setorInicial()->edit(), QStringLiteral("9a"));
    EXPECT_EQ(d.setorInicial()->text(), QStringLiteral("9")) << "digits only";
    leave(d.setorInicial()->edit());
    // Sector 9 is not registered (the fixture has sectors 1 to 3), so leaving the box gives
    // exactly one "Item não cadastrado" prompt.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Item não cadastrado")});
    QApplication::processEvents();
    EXPECT_TRUE(d.setorInicial()->edit()->hasFocus()) << "the focus returns";
    click(d.visualiza());
    // While the wrong code stays in the box, Visualiza runs no preview.
    EXPECT_EQ(previews, 0) << "the buttons wait for the code to be put right";

    QStringList shown;
    // Every lookup records its title, searches for sector 2 and closes with it picked. Both F8 in
    // the start box and the end box's button go through this runner, so two titles are recorded.
    d.setLookupRunner([&](LookupWindow& lookup) {
        shown << lookup.windowTitle();
        lookup.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&lookup));
        lookup.searchFor(QStringLiteral("2"));
        lookup.BtnFecharClick();
    });
    QTest::keyClick(d.setorInicial()->edit(), Qt::Key_F8);
    EXPECT_EQ(d.setorInicial()->text(), QStringLiteral("2"));
    click(d.setorFinal()->lookupButton());
    EXPECT_EQ(d.setorFinal()->text(), QStringLiteral("2"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Consulta de setores"), QStringLiteral("Consulta de setores")}));
    prompts.messages.clear();
    click(d.visualiza());
    EXPECT_EQ(previews, 1);
    // With both ends at 2, only sector 2 is listed. Its code is padded to six digits, and its
    // texts are joined left to right by " | ".
    EXPECT_EQ(body(), QStringList{QStringLiteral("000002 | MANUTENÇÃO INDUSTRIAL | 12.345.678/0001-95")});
    EXPECT_TRUE(prompts.messages.empty());

    // Leaving a wrong code for "Fechar" is leaving the window.
    type(d.setorFinal()->edit(), QStringLiteral("99"));
    // Giving Fechar the focus by tab, with a wrong code left in the end box, must bring up no
    // prompt.
    d.fechar()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ListingDialogTest, ARefusalTakesTheFocusToItsField) {
    TfrmImpFunc& d = open<TfrmImpFunc>();
    // Only the end box is filled. The refusal is an error with kInformeSetores, and the focus goes
    // to the empty start box, not to the box that was typed in.
    type(d.setorFinal()->edit(), QStringLiteral("2"));
    click(d.imprimir());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(prompts.messages[0].text, listingtext::kInformeSetores);
    EXPECT_TRUE(d.setorInicial()->edit()->hasFocus());
    EXPECT_EQ(prints, 0);

    prompts.messages.clear();
    d.imprimirSelecao()->button(int(FuncSelecao::Demitidos))->click();
    // 30 February does not exist. With Demitidos selected, this date is refused with a warning,
    // and the focus goes to the date's line edit.
    d.dataDemissao()->lineEdit()->setText(QStringLiteral("30/02/2020"));
    click(d.visualiza());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(d.dataDemissao()->lineEdit()->hasFocus());
}

TEST_F(ListingDialogTest, PreviewAndPrintListTheSameOverdueExams) {
    const int jose = worker(QStringLiteral("JOSÉ"));
    exam(jose, QDate(2014, 1, 10), QStringLiteral("1"), QStringLiteral("Audiometria anual."));
    TfrmImpExamesVencto& d = open<TfrmImpExamesVencto>();
    // The row holds the code padded to six digits, the name, "nature - type - type text", the exam
    // date and the due date. Type "1" falls due a year later: 10/01/2014 gives 10/01/2015.
    const QString entry =
        QString::number(jose).rightJustified(6, u'0') + " | JOSÉ | AUDIOMETRIA - 1 - Periódico Anual | 10/01/2014 | 10/01/2015";
    struct Case {
        const char* from;
        const char* to;
        QStringList body;
    };
    const Case cases[] = {
        {"10/01/2015", "10/01/2015", {entry, QStringLiteral("Audiometria anual.")}},
        {"05/01/2015", "09/01/2015", {}},  // 360 days after the exam: not yet due
    };
    // Each case runs both buttons, and they must list the same body, so two cases make two
    // previews and two prints.
    for (const Case& c : cases) {
        d.dataInicial()->lineEdit()->setText(QString::fromLatin1(c.from));
        d.dataFinal()->lineEdit()->setText(QString::fromLatin1(c.to));
        click(d.visualiza());
        EXPECT_EQ(body(), c.body) << c.from << ": preview";
        click(d.imprimir());
        EXPECT_EQ(body(), c.body) << c.from << ": print";
    }
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(prints, 2);

    // The printer dialog cancelled: nothing is said, the dialog stays.
    d.printOutput = [this](report::Report& r) { return report::printReport(r, prompts); };
    prompts.printerAnswers = {false};
    click(d.imprimir());
    // The answer list being used up shows that the printer dialog was asked for.
    EXPECT_TRUE(prompts.printerAnswers.empty()) << "the printer dialog was shown";
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(d.isVisible());

    // An empty start date refuses the next preview with kInformePeriodo and puts the focus on that
    // date.
    d.dataInicial()->lineEdit()->clear();
    click(d.visualiza());
    EXPECT_EQ(prompts.texts(), QStringList{listingtext::kInformePeriodo});
    EXPECT_TRUE(d.dataInicial()->lineEdit()->hasFocus());
}

TEST_F(ListingDialogTest, TheListingsPreviewSavesEveryFormat) {
    TfrmImpSetor& d = open<TfrmImpSetor>();
    d.previewOutput = [&](report::Report& r) -> std::optional<int> {
        // This hook runs the real preview window, parented to the dialog and given the PPP ini
        // path.
        return report::previewReport(r, prompts, &d, dm->pppIniPath());
    };
    // The second order button is picked. The HTML check below expects ALMOXARIFADO ahead of
    // PRODUÇÃO.
    d.ordem()->button(1)->click();
    QString title;
    // Four picks of the same base name without an extension. The files checked below are
    // setores.pdf, .html, .rtf and .txt, so each save adds its own extension.
    prompts.pickedPaths = {dir.filePath("setores"), dir.filePath("setores"), dir.filePath("setores"),
                           dir.filePath("setores")};
    // Inside the preview's modal loop, each export button is clicked in turn. Esc then closes the
    // preview so that click(visualiza) returns.
    whenModalShown([&](QWidget* window) {
        auto* preview = qobject_cast<report::ReportPreview*>(window);
        ASSERT_TRUE(preview);
        title = preview->windowTitle();
        for (const char* button : {"Salvar PDF", "Página da Web", "Formato RichText", "Impressora Matricial"}) {
            ASSERT_TRUE(preview->button(QString::fromUtf8(button))) << button;
            QTest::mouseClick(preview->button(QString::fromUtf8(button)), Qt::LeftButton);
        }
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    click(d.visualiza());
    EXPECT_EQ(title, QStringLiteral("Visualização - ") + listingtext::kSetorTitulo);
    // Named by what they hold, the first in the documents folder, the others where the first went.
    EXPECT_EQ(prompts.savePickerStarts, (QStringList{QDir(report::SaveFolder().folder()).filePath("Setores.pdf"),
                                                     QDir(dir.path()).filePath("Setores.html"),
                                                     QDir(dir.path()).filePath("Setores.rtf"),
                                                     QDir(dir.path()).filePath("Setores.txt")}));

    // Each export is read back by a reader that did not write it: HTML gives the title and the
    // order, RTF the nesting and a paragraph.
    const exported::Html html = exported::html(dir.filePath("setores.html"));
    EXPECT_EQ(html.title, listingtext::kSetorTitulo);
    EXPECT_LT(html.text.indexOf(QStringLiteral("ALMOXARIFADO")), html.text.indexOf(QStringLiteral("PRODUÇÃO")));
    const exported::Rtf rtf = exported::rtf(dir.filePath("setores.rtf"));
    EXPECT_TRUE(rtf.wellFormed);
    EXPECT_TRUE(rtf.paragraphs.contains(QStringLiteral("MANUTENÇÃO INDUSTRIAL")));
    const QList<QStringList> text = exported::textPages(dir.filePath("setores.txt"));
    // The three sectors fit one printer page. The columns are separated by spaces, so the pattern
    // allows runs of spaces between code, name and number.
    ASSERT_EQ(text.size(), 1);
    EXPECT_TRUE(text[0].join(u'\n').contains(QRegularExpression(QStringLiteral("000003 +ALMOXARIFADO +12.345"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("setores.pdf")));
}
