// What the PPP editor accepts and asks as the user types: the first entry of
// a section opened from the keyboard, dates that cannot be, NITs whose digits
// do not match, and a finalized PPP shown and deleted as such.
#include "ppp_editor_fixture.h"

#include "controls/nit_field.h"
#include "ppp/editor/ppp_texts.h"
#include "ppp/editor/static_caption.h"
#include "ppp/ppp_sections.h"

#include <QScrollArea>

namespace {

// Moves the focus on without requiring it to stay there: a field that
// refuses takes it back.
void leaveFor(QWidget* next) {
    // processEvents runs the focus-out handlers now, including any that pull the focus back to a
    // refused field.
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// --- the first entry of a section ------------------------------------------

struct FirstEntryCase {
    Section section;
    bool importedBlankRow;  // false: the section starts without rows
    Op op;                  // the key pressed on the grid: Insert or Enter
};

// GoogleTest uses this to print a case in failure messages. Every op other than Include prints as
// " Enter".
void PrintTo(const FirstEntryCase& c, std::ostream* os) {
    *os << sectionTable(c.section).table.toStdString() << (c.importedBlankRow ? " blank row" : " empty")
        << (c.op == Op::Include ? " Insert" : " Enter");
}

class FirstEntryTest : public PppEditorTest, public ::testing::WithParamInterface<FirstEntryCase> {};

// The dialog takes the focus from the grid as it opens: the row it edits must
// still be in edit when the user types in it.
TEST_P(FirstEntryTest, WhatIsTypedInTheDialogOpenedFromTheGridIsKept) {
    // The section under test, whether the import's blank row is kept, and the key pressed on that
    // section's grid.
    const Section s = GetParam().section;
    const bool blankRow = GetParam().importedBlankRow;
    const Op op = GetParam().op;
    // A PPP as the payroll import writes it: a placement, and one empty row
    // in each other section.
    run({"insert into mov (codigo, cod_empresa, nome, status, dt_adm) values (700, 1, 'IMPORTADO', 'L', '2020-01-01')",
         "insert into mov_desc (cod_mov, cod_setor, cod_funcao, dt_inicial) values (700, 1, 2, '2020-01-01')",
         "insert into mov_cat (cod_mov) values (700)", "insert into mov_exposicao (cod_mov) values (700)",
         "insert into mov_exame (cod_mov, normal, alterado, estavel, agravamento, ocupacional, n_ocupacional) "
         "values (700, 'F', 'F', 'F', 'F', 'F', 'F')",
         "insert into mov_responsavel (cod_mov) values (700)", "insert into mov_medico (cod_mov) values (700)"});
    const QString table = sectionTable(s).table;
    // The date that the dialog's first date field writes: DT_EMISSAO for CAT, DATA for exams,
    // DT_INICIAL elsewhere.
    const QString dateColumn = s == Section::Cat ? "DT_EMISSAO" : s == Section::Exame ? "DATA" : "DT_INICIAL";
    const QString rowsOf700 = QStringLiteral(" from %1 where cod_mov = 700").arg(table);
    // For the empty case the blank row is deleted and committed with retaining, so the editor
    // reads the section with no rows.
    if (!blankRow) {
        dm->IBTransaction1().executeImmediate("delete" + rowsOf700);
        dm->IBTransaction1().commitRetaining();
    }
    // The blank row's code is read before the editor opens, so it can be compared with the row the
    // dialog fills.
    const QVariant blankCode = committed("select codigo" + rowsOf700);

    openEditor();
    // Section commands are refused outside edit, so the master goes into Edit first.
    editor->navigator()->alter();
    ASSERT_EQ(editor->dsMov().state(), Dataset::State::Edit);
    // Runs when the section dialog opens. After the date and Return, the row must still be in Edit
    // (filling the blank row) or Insert (a new row), with the typed text kept.
    scripts.push_back([&](SectionDialog& d) {
        TeDBEditData* date = d.firstDateField();
        typeDate(date, "02032024");
        QTest::keyClick(date, Qt::Key_Return);
        EXPECT_EQ(d.dataset().state(), blankRow ? Dataset::State::Edit : Dataset::State::Insert)
            << "the row is still being edited";
        EXPECT_EQ(date->text(), "02/03/2024") << "what was typed stays in the field";
        confirma(d);
    });
    SectionGrid* g = grid(s);
    // The grid lies inside the page's scroll area and is scrolled into view before it takes the
    // focus and the key.
    editor->scrollArea()->ensureWidgetVisible(g);
    focusOn(g);
    QTest::keyClick(g, op == Op::Include ? Qt::Key_Insert : Qt::Key_Return);

    // Exactly one dialog opened for the one key pressed.
    ASSERT_EQ(seen.size(), 1u);
    Dataset& rows = section(s);
    // One row in both cases: the blank row is filled in place rather than a second row being
    // added.
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.value(dateColumn).toDate(), QDate(2024, 3, 2));
    if (blankRow) {
        EXPECT_EQ(rows.value("CODIGO"), blankCode) << "the import's empty row, filled in place";
    }

    editor->navigator()->save();
    ASSERT_EQ(editor->dsMov().state(), Dataset::State::Browse);
    // After save there is still one committed row for 700, and it holds the typed date.
    EXPECT_EQ(committed("select count(*)" + rowsOf700).toInt(), 1);
    EXPECT_EQ(committed("select " + dateColumn + rowsOf700).toDate(), QDate(2024, 3, 2));
}

// Five sections, three cases each, fifteen in all: the blank row with Include and with Alter
// (pressed as Return), and the empty section with Include only.
std::vector<FirstEntryCase> firstEntryCases() {
    std::vector<FirstEntryCase> out;
    for (Section s : {Section::Cat, Section::Exposicao, Section::Responsavel, Section::Exame, Section::Medico}) {
        out.push_back({s, true, Op::Include});
        out.push_back({s, true, Op::Alter});
        out.push_back({s, false, Op::Include});
    }
    return out;
}

// Test names are the table name, then _BlankRow or _Empty, then _Insert or _Enter. Alter cases
// take _Enter, matching PrintTo.
INSTANTIATE_TEST_SUITE_P(Sections, FirstEntryTest, ::testing::ValuesIn(firstEntryCases()),
                         [](const auto& info) {
                             const FirstEntryCase& c = info.param;
                             return sectionTable(c.section).table.toStdString() +
                                    (c.importedBlankRow ? "_BlankRow" : "_Empty") +
                                    (c.op == Op::Include ? "_Insert" : "_Enter");
                         });

// --- dates that cannot be --------------------------------------------------

TEST_F(PppEditorTest, BirthAndAdmissionAfterTodayAreRefusedWhereTheyAreTyped) {
    // Tomorrow is worked out once, before the cases, and is used both as typed (ddMMyyyy) and in
    // the expected message (dd/MM/yyyy).
    const QDate tomorrow = QDate::currentDate().addDays(1);
    const struct {
        const char* name;
        // A pointer to member of PppPageControls, so one loop drives both the birth and the
        // admission date fields.
        TeDBEditData* PppPageControls::*field;
        QString column;
        QString typed;
        QString refusal;  // empty: accepted
        QDate stored;
    } cases[] = {
        {"birth with a two-digit year of the next century", &PppPageControls::dtNascimento, "DT_NASCIMENTO",
         "030653", "A data de nascimento 03/06/2053 é posterior à data de hoje.", {}},
        {"birth tomorrow", &PppPageControls::dtNascimento, "DT_NASCIMENTO", tomorrow.toString("ddMMyyyy"),
         "A data de nascimento " + tomorrow.toString("dd/MM/yyyy") + " é posterior à data de hoje.", {}},
        {"birth in the past", &PppPageControls::dtNascimento, "DT_NASCIMENTO", "03061953", {}, {1953, 6, 3}},
        {"admission tomorrow", &PppPageControls::dtAdm, "DT_ADM", tomorrow.toString("ddMMyyyy"),
         "A data de admissão " + tomorrow.toString("dd/MM/yyyy") + " é posterior à data de hoje.", {}},
        {"admission today", &PppPageControls::dtAdm, "DT_ADM", QDate::currentDate().toString("ddMMyyyy"), {},
         QDate::currentDate()},
    };
    openEditor();
    includePpp("JOSE");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so each case sees only the messages it caused.
        prompts.messages.clear();
        TeDBEditData* date = editor->controls().*c.field;
        typeDate(date, c.typed);
        // Leaving the field is what runs the date check.
        leaveFor(editor->controls().regRevezamento);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join('|').toStdString();
            EXPECT_EQ(editor->dsMov().value(c.column).toDate(), c.stored);
        } else {
            EXPECT_EQ(prompts.texts(), QStringList{c.refusal});
            EXPECT_EQ(QApplication::focusWidget(), date) << "the field keeps the focus to be mended";
            EXPECT_TRUE(editor->dsMov().value(c.column).isNull()) << "nothing written";
            // Mended with a date of the past, it is taken.
            typeDate(date, "01011990");
            leaveFor(editor->controls().regRevezamento);
            EXPECT_EQ(editor->dsMov().value(c.column).toDate(), QDate(1990, 1, 1));
            EXPECT_EQ(prompts.messages.size(), 1u);
        }
        // Blanked and left, so the next case on the same field starts from a null column, as the
        // refused cases' null check needs.
        typeDate(date, "");
        leaveFor(editor->controls().regRevezamento);
    }
}

// --- NITs ------------------------------------------------------------------

TEST_F(PppEditorTest, TheWorkersAndTheRepresentativesNitsAreCheckedOnExit) {
    // Each label is paired with the field's member pointer, so one loop covers the worker's and
    // the representative's NIT.
    const std::pair<const char*, DbLineEdit* PppPageControls::*> fields[] = {
        {"6-NIT", &PppPageControls::nit},
        {"20.1-NIT", &PppPageControls::responsavelNit},
    };
    openEditor();
    includePpp("JOSE");
    for (const auto& [name, member] : fields) {
        SCOPED_TRACE(name);
        DbLineEdit* nit = editor->controls().*member;
        // selectAll makes the typing replace the old text. An empty text types nothing, so Delete
        // removes the selection instead.
        const auto leaveWith = [&](const QString& text) {
            focusOn(nit);
            nit->selectAll();
            QTest::keyClicks(nit, text);
            if (text.isEmpty()) QTest::keyClick(nit, Qt::Key_Delete);
            leaveFor(editor->controls().regRevezamento);
        };

        prompts.questionsAsked.clear();
        prompts.questionDefaults.clear();
        prompts.answers = {false};
        // This differs from the accepted 47564696060 only in its last digit, so the check digit
        // fails and kNaoConfere is asked with No as default.
        leaveWith("47564696061");
        EXPECT_EQ(prompts.questionsAsked, QStringList{nitfield::kNaoConfere});
        EXPECT_EQ(prompts.questionDefaults, std::vector{DefaultAnswer::No});
        EXPECT_EQ(QApplication::focusWidget(), nit) << "No: back to the field, to mend it";
        // On No, the field gets the focus back with its text selected, ready to be typed over.
        EXPECT_EQ(nit->selectedText(), "47564696061");

        // Leaving the same wrong NIT again asks again. Yes lets the focus go.
        prompts.answers = {true};
        leaveFor(editor->controls().regRevezamento);
        EXPECT_EQ(prompts.questionsAsked.size(), 2) << "asked again on the next way out";
        EXPECT_NE(QApplication::focusWidget(), nit) << "Yes keeps it";
        // Once a NIT is kept with Yes, passing through the field again without changing it asks
        // nothing.
        focusOn(nit);
        leaveFor(editor->controls().regRevezamento);
        EXPECT_EQ(prompts.questionsAsked.size(), 2) << "a NIT kept is not asked about again";

        prompts.answers = {false};
        // Ten digits also count as a NIT that does not match.
        leaveWith("4756469606");  // ten digits
        EXPECT_EQ(prompts.questionsAsked.size(), 3);
        EXPECT_EQ(QApplication::focusWidget(), nit);
        // The right NIT and a blank field pass without a question, so only three questions are
        // asked per field.
        leaveWith("47564696060");
        leaveWith("");
        EXPECT_EQ(prompts.questionsAsked.size(), 3) << "a right NIT and a blank one pass";
    }
    // Every answer prepared was used by a question, so no question was skipped.
    EXPECT_TRUE(prompts.answers.empty());
}

// --- a finalized PPP -------------------------------------------------------

TEST_F(PppEditorTest, AFinalizedPppSaysSoBesideItsCodeAndItsDeletionAsksWhatIsAtStake) {
    seedFullPpp();
    // Status 'B' marks 500 as finalized; 501 is added with 'L', an open PPP.
    run({"update mov set status = 'B' where codigo = 500",
         "insert into mov (codigo, cod_empresa, nome, status) values (501, 1, 'ANA', 'L')"});
    openEditor();
    StaticCaption* finalizado = editor->controls().finalizado;
    EXPECT_EQ(editor->dsMov().value("CODIGO").toInt(), 500);
    EXPECT_TRUE(finalizado->isVisible());
    EXPECT_EQ(finalizado->text(), "Finalizado");

    editor->navigator()->next();
    EXPECT_FALSE(finalizado->isVisible()) << "an open PPP";
    // An open PPP gets the plain delete question, and No keeps it.
    prompts.answers = {false};
    editor->navigator()->remove();
    EXPECT_EQ(prompts.questionsAsked, QStringList{"Confirma a exclusão deste registro"});

    editor->navigator()->prior();
    EXPECT_TRUE(finalizado->isVisible());
    // On the finalized PPP this remove asks only the finalized question and takes the false. The
    // true is left for the remove further down.
    prompts.answers = {false, true};
    editor->navigator()->remove();
    EXPECT_EQ(prompts.questionsAsked.last(),
              "Este PPP está finalizado. Confirma a exclusão deste PPP e de todos os seus lançamentos?");
    // Both removes so far asked one question each, and each defaulted to No.
    EXPECT_EQ(prompts.questionDefaults, std::vector(2, DefaultAnswer::No)) << "a hasty Enter deletes nothing";
    EXPECT_EQ(committed("select count(*) from mov where codigo = 500").toInt(), 1);

    // The true left over answers this question, so 500 is deleted.
    editor->navigator()->remove();
    EXPECT_EQ(committed("select count(*) from mov where codigo = 500").toInt(), 0);
    // The exam rows of 500 are deleted with it.
    EXPECT_EQ(committed("select count(*) from mov_exame where cod_mov = 500").toInt(), 0) << "its entries went too";
    // After the deletion the navigator stands on 501, which is open, so the caption is hidden.
    EXPECT_EQ(editor->dsMov().value("CODIGO").toInt(), 501);
    EXPECT_FALSE(finalizado->isVisible());

    // Released elsewhere, and read again: the word goes.
    run({"update mov set status = 'B' where codigo = 501"});
    // refresh reads the status again from the database, and the caption follows it both ways.
    editor->navigator()->refresh();
    EXPECT_TRUE(finalizado->isVisible());
    run({"update mov set status = 'L' where codigo = 501"});
    editor->navigator()->refresh();
    EXPECT_FALSE(finalizado->isVisible());
}

}  // namespace
