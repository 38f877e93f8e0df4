// The PPP editor through its navigator, its fields and its section grids,
// on a real company database: what the user does on the screen reaches the
// rules of PppEditorData and comes back as the messages and rows they give.
#include "ppp_editor_fixture.h"

#include "controls/cpf_db_edit.h"
#include "controls/db_line_edit.h"

#include "controls/TDBCheckDocEdit.h"
#include "controls/TEDbComboBox.h"
#include "controls/TeDBEditData.h"
#include "controls/TeDBEditZero.h"
#include "controls/TeDBExZeroPesquisa.h"
#include "controls/db_line_edit.h"
#include "controls/db_text_edit.h"
#include "data/ini_file.h"
#include "funciona_fixture.h"
#include "payroll/sUtiConsVXFolha.h"
#include "ppp/editor/coloured_label.h"
#include "ppp/editor/date_exit_edit.h"
#include "ppp/editor/ppp_texts.h"
#include "ppp/editor/static_caption.h"

#include <QDir>
#include <QHelpEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolTip>
#include <optional>

namespace {

// The cell's display-role data as text, read straight from the grid's model.
QString cell(QAbstractItemView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

// The message expected when a PPP is saved with no function period.
const QString kObrigatorioFuncao =
    QStringLiteral("É obrigatório o preenchimento do campo: 13.5-Função, que está nesta tela.");

TEST_F(PppEditorTest, ANewPppIsRefusedWithoutAFunctionPeriodAndSavedWithOneAndNoEmptyRows) {
    openEditor();
    includePpp("JOSE");
    Dataset& mov = editor->dsMov();
    // Including a PPP shows 172, the code reserved for it.
    EXPECT_EQ(mov.value("CODIGO").toInt(), 172) << "entering item 4 shows the code reserved for the PPP";

    std::optional<std::string> error;
    // Save shows the missing-function message and then throws. Catching the exception lets the
    // test check the message, its kind, and that the PPP stays in Insert with nothing committed.
    try {
        editor->navigator()->save();
    } catch (const std::exception& e) {
        error = e.what();
    }
    EXPECT_EQ(error, std::optional<std::string>("Erro ao gravar o registro")) << "goes on to the error display";
    EXPECT_EQ(prompts.texts(), QStringList{kObrigatorioFuncao});
    EXPECT_EQ(prompts.messages.at(0).kind, MessageKind::Error);
    EXPECT_EQ(mov.state(), Dataset::State::Insert);
    EXPECT_TRUE(editor->navigator()->nbGravar()->isEnabled());
    EXPECT_EQ(committed("select count(*) from mov").toInt(), 0);

    // One period for function 2, added through its dialog (TfrmMovDESC in Insert).
    addPeriodThroughDialog("2");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].className, "TfrmMovDESC");
    EXPECT_EQ(seen[0].state, Dataset::State::Insert);
    // The activities grid gains a row from the new period.
    EXPECT_EQ(editor->controls().atividades->model()->rowCount(), 1) << "item 14 follows the periods";

    editor->navigator()->save();
    EXPECT_EQ(mov.state(), Dataset::State::Browse);
    // Still only the first message: the second save raised nothing.
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(committed("select count(*) from mov where codigo = 172 and nome = 'JOSE'").toInt(), 1);
    EXPECT_EQ(committed("select count(*) from mov_desc where cod_mov = 172 and cod_funcao = 2").toInt(), 1);
    // None of the other five sections writes an empty row for the new PPP.
    for (const char* table : {"mov_cat", "mov_exposicao", "mov_exame", "mov_responsavel", "mov_medico"})
        EXPECT_EQ(committed(QString("select count(*) from %1 where cod_mov = 172").arg(table)).toInt(), 0) << table;
    for (Section s : {Section::Cat, Section::Exposicao, Section::Responsavel, Section::Exame, Section::Medico})
        EXPECT_EQ(grid(s)->model()->rowCount(), 0);
}

// Insert, then Esc in the dialog, in every section: on a new PPP and on an
// imported one whose sections hold the import's empty rows. Nothing is left
// behind once the PPP is saved.
TEST_F(PppEditorTest, InsertThenEscInASectionLeavesNoRowBehind) {
    // PPP 500 as an import writes it: one placement and one empty row in each other section.
    run({"insert into mov (codigo, cod_empresa, nome, status) values (500, 1, 'IMPORTADO', 'L')",
         "insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (500, '2020-01-01', 1, 2)",
         "insert into mov_cat (cod_mov) values (500)", "insert into mov_exposicao (cod_mov) values (500)",
         "insert into mov_exame (cod_mov, normal, alterado, estavel, agravamento, ocupacional, n_ocupacional) "
         "values (500, 'F', 'F', 'F', 'F', 'F', 'F')",
         "insert into mov_responsavel (cod_mov) values (500)", "insert into mov_medico (cod_mov) values (500)"});
    openEditor();
    const Section sections[] = {Section::Cat, Section::Exposicao, Section::Responsavel, Section::Exame,
                                Section::Medico};
    // Each script is used by the dialog that one Insert opens. An empty script list afterwards
    // shows that every Insert opened exactly one dialog.
    const auto insertThenEsc = [&] {
        for (Section s : sections) {
            scripts.push_back([](SectionDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
            grid(s)->setFocus();
            QTest::keyClick(grid(s), Qt::Key_Insert);
        }
        EXPECT_TRUE(scripts.empty());
    };
    // The imported PPP: Esc leaves the empty rows as they were, and saving
    // it takes them away.
    editor->navigator()->alter();
    insertThenEsc();
    editor->navigator()->save();
    // A new one.
    includePpp("JOSE");
    addPeriodThroughDialog("2");
    insertThenEsc();
    editor->navigator()->save();

    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join("; ").toStdString();
    // Two PPPs saved, without messages, and none of the five section tables holds a row.
    EXPECT_EQ(committed("select count(*) from mov").toInt(), 2);
    for (const char* table : {"mov_cat", "mov_exposicao", "mov_exame", "mov_responsavel", "mov_medico"})
        EXPECT_EQ(committed(QString("select count(*) from %1").arg(table)).toInt(), 0) << table;
}

// Passing through a code field with Tab claims nothing: no payroll employee
// 00001, no sector 00001 that may not exist.
TEST_F(PppEditorTest, CodeFieldsPassedThroughMakeNoCodeUp) {
    openEditor();
    includePpp("JOSE");
    for (QLineEdit* field : {static_cast<QLineEdit*>(editor->controls().setorAtual),
                             static_cast<QLineEdit*>(editor->controls().codFuncFo)}) {
        // Focus enters and leaves each code field without typing, which must leave the column
        // null.
        focusOn(field);
        focusOn(editor->controls().nome);
    }
    Dataset& mov = editor->dsMov();
    EXPECT_TRUE(mov.isNull("SETOR_ATUAL"));
    EXPECT_TRUE(mov.isNull("COD_FUNC_FO"));

    // In the placement dialog, Tab passes through COD_SETOR and only the function code 2 is typed.
    scripts.push_back([](SectionDialog& d) {
        focusOn(field<QLineEdit>(d, "COD_SETOR"));
        QTest::keyClick(field<QLineEdit>(d, "COD_SETOR"), Qt::Key_Tab);
        QTest::keyClicks(field<QLineEdit>(d, "COD_FUNCAO"), "2");
        confirma(d);
    });
    command(Section::Desc, Op::Include);
    EXPECT_TRUE(section(Section::Desc).isNull("COD_SETOR"));

    editor->navigator()->save();
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join("; ").toStdString();
    // Both PPP code columns and the period's sector are committed as null.
    EXPECT_EQ(committed("select count(*) from mov where codigo = 172 and setor_atual is null "
                        "and cod_func_fo is null").toInt(), 1);
    EXPECT_EQ(committed("select count(*) from mov_desc where cod_mov = 172 and cod_setor is null").toInt(), 1);
}

TEST_F(PppEditorTest, ClosingWithAPendingIncludeAsksAndNoKeepsItYesDiscardsEverything) {
    openEditor();
    includePpp("JOSE");
    addPeriodThroughDialog("2");

    // No keeps the editor open, with the include and its period still pending.
    prompts.answers = {false};
    editor->close();
    EXPECT_EQ(prompts.questionsAsked, QStringList{"Deseja sair, sem gravar as informações"});
    EXPECT_EQ(prompts.questionDefaults, std::vector{DefaultAnswer::No}) << "a hasty Enter keeps the typing";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->dsMov().state(), Dataset::State::Insert);
    EXPECT_EQ(section(Section::Desc).recordCount(), 1);

    // Yes closes the editor and drops the include. Neither the PPP nor the period had been
    // committed, so both counts are zero.
    prompts.answers = {true};
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(committed("select count(*) from mov").toInt(), 0);
    EXPECT_EQ(committed("select count(*) from mov_desc").toInt(), 0) << "the period went with the include";
}

TEST_F(PppEditorTest, SectionCommandsOutsideEditAreRefusedFromTheMenuAndIgnoredFromTheKeyboard) {
    seedFullPpp();
    openEditor();
    SectionGrid* cat = grid(Section::Cat);

    // In browse mode the menu command and a double click on the first cell each show the
    // not-in-edit message.
    command(Section::Cat, Op::Include);
    QTest::mouseDClick(cat->viewport(), Qt::LeftButton, {}, cat->visualRect(cat->model()->index(0, 0)).center());
    EXPECT_EQ(prompts.texts(),
              QStringList({"O cadastro não está no modo de edição", "O cadastro não está no modo de edição"}));
    // Insert, Return and Delete on the grid show nothing and open no dialog.
    for (Qt::Key key : {Qt::Key_Insert, Qt::Key_Return, Qt::Key_Delete}) QTest::keyClick(cat, key);
    EXPECT_EQ(prompts.messages.size(), 2u) << "the keys say nothing";
    EXPECT_TRUE(seen.empty());

    // While the PPP is altered the keys open the dialog, each for its operation.
    editor->navigator()->alter();
    // Insert opens the dialog on a new row, Return on the current row, and Delete on the current
    // row with its fields disabled.
    const struct {
        Qt::Key key;
        Dataset::State state;
        bool fieldsEnabled;
    } keys[] = {{Qt::Key_Insert, Dataset::State::Insert, true},
                {Qt::Key_Return, Dataset::State::Edit, true},
                {Qt::Key_Delete, Dataset::State::Browse, false}};
    for (const auto& k : keys) {
        seen.clear();
        // fechar closes each dialog without confirming, so the section keeps its one row.
        scripts.push_back(fechar);
        QTest::keyClick(cat, k.key);
        ASSERT_EQ(seen.size(), 1u) << k.key;
        EXPECT_EQ(seen[0].className, "TfrmMovCAT");
        EXPECT_EQ(seen[0].state, k.state) << k.key;
        EXPECT_EQ(seen[0].fieldsEnabled, k.fieldsEnabled) << k.key;
    }
    EXPECT_EQ(section(Section::Cat).recordCount(), 1) << "Fechar left the section as it was";
    EXPECT_EQ(section(Section::Cat).state(), Dataset::State::Browse);
}

TEST_F(PppEditorTest, DeletingARowAsksInItsDialogWhereFecharKeepsItAndConfirmaDeletesIt) {
    seedFullPpp();
    openEditor();
    editor->navigator()->alter();
    const struct {
        Section section;
        const char* dialog;
        QString caption;
    } cases[] = {
        {Section::Cat, "TfrmMovCAT", "CAT - Comunicação de Acidente do Trabalho"},
        {Section::Desc, "TfrmMovDESC", "Descrição Profissiográfica"},
        {Section::Exposicao, "TfrmMovExp", "Exposição"},
        {Section::Responsavel, "TfrmMovResponsavel", "Responsáveis pelos registros ambientais"},
        {Section::Exame, "TfrmMovExa", "Exames médicos e clínicos complementares"},
        {Section::Medico, "TfrmMovMedico", "Responsável pela monitoração biológica"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        seen.clear();
        // The question opens on Fechar: a hasty Enter deletes nothing.
        scripts.push_back([](SectionDialog& d) {
            EXPECT_EQ(d.focusWidget(), d.fecharButton());
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            if (d.isVisible()) d.fecha();
        });
        command(c.section, Op::Delete);
        EXPECT_EQ(section(c.section).recordCount(), 1);
        // confirma on the second delete removes the row from the section.
        scripts.push_back(confirma);
        command(c.section, Op::Delete);
        EXPECT_EQ(section(c.section).recordCount(), 0);
        // Two dialogs per section, both in the delete caption with the fields disabled.
        ASSERT_EQ(seen.size(), 2u);
        for (const SeenDialog& s : seen) {
            EXPECT_EQ(s.className, c.dialog);
            EXPECT_EQ(s.caption, c.caption + "  *** Confirma a Exclusão deste registro? ***");
            EXPECT_FALSE(s.fieldsEnabled);
        }
    }
    // Deletions stay in the editor's datasets until the PPP is saved. Cancelar brings every
    // deleted row back.
    EXPECT_EQ(committed("select count(*) from mov_medico where cod_mov = 500").toInt(), 1) << "nothing saved yet";
    editor->navigator()->cancel();
    for (const auto& c : cases) EXPECT_EQ(section(c.section).recordCount(), 1) << "Cancelar brings back " << c.dialog;
}

// Section 13 shows what each placement was recorded with; the other
// sections show their codes' registry values, and follow a re-read registry.
TEST_F(PppEditorTest, GridsShowThePlacementsRecordedValuesAndTheRegistryValuesOfTheCodes) {
    seedFullPpp();
    openEditor();
    QTableView* desc = grid(Section::Desc);
    QStringList shown;
    // Columns 2 to 7 of the first placement, as stored with the placement.
    for (int c = 2; c < 8; ++c) shown << cell(desc, 0, c);
    EXPECT_EQ(shown, QStringList({"11.222.333/0001-81", "SOLDA", "SOLDADOR II", "SOLDADOR", "010105", "04"}));
    const struct {
        Section section;
        QStringList values;
    } professionals[] = {{Section::Responsavel, {"55566677788", "CREA 987", "ENG PAULA"}},
                         {Section::Medico, {"11122233344", "CRM 1234", "DR CARLOS"}}};
    for (const auto& p : professionals)
        EXPECT_EQ(QStringList({cell(grid(p.section), 0, 2), cell(grid(p.section), 0, 3), cell(grid(p.section), 0, 4)}),
                  p.values);
    // The CAT grid's column 1 and the activity description come from the seeded rows.
    EXPECT_EQ(cell(grid(Section::Cat), 0, 1), "1234.567890-1/23");
    EXPECT_EQ(cell(editor->controls().atividades, 0, 2), "Solda as peças da linha de montagem");

    // Renames the sector and the responsible in the registry while the editor is open.
    run({"update setor set nome = 'SOLDAGEM' where codigo = 1",
         "update responsavel set nome = 'ENG PAULA SOUZA' where codigo = 1"});
    // The placement grid still shows the name it read until its dataset is refreshed.
    EXPECT_EQ(cell(desc, 0, 3), "SOLDA") << "as it was read";
    // Refreshing the responsible query shows the new name. Refreshing the placements then shows
    // the new sector name for the open placement.
    editor->data().ibqResponsavel.refresh();
    EXPECT_EQ(cell(grid(Section::Responsavel), 0, 4), "ENG PAULA SOUZA");
    editor->data().ibdMovDesc.refresh();
    EXPECT_EQ(cell(desc, 0, 3), "SOLDAGEM") << "the open placement took the new name";
}

// --- the dismissal date ----------------------------------------------------

class DismissalDateTest : public PppEditorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DismissalDateTest, LeavingTheDateWhileEditingOffersToCloseTheOpenPeriods) {
    // Runs once with Yes and once with No to the dismissal question.
    const bool yes = GetParam();
    seedFullPpp();
    // Adds a period already closed in 2019 beside the seeded open period from 2020-01-01.
    run({"insert into mov_desc (cod_mov, dt_inicial, dt_final, cod_setor, cod_funcao) "
         "values (500, '2019-01-01', '2019-06-30', 1, 2)"});
    openEditor();
    DateExitEdit* demissao = editor->controls().dtDemissao;

    // In browse mode, passing through the dismissal date asks nothing.
    focusOn(demissao);
    focusOn(editor->controls().obs);
    EXPECT_TRUE(prompts.questionsAsked.isEmpty()) << "not while browsing";

    editor->navigator()->alter();
    // A dismissal date typed while editing asks kPerguntaDemissao when the field is left.
    typeDate(demissao, "31082024");
    prompts.answers = {yes};
    focusOn(editor->controls().obs);
    EXPECT_EQ(prompts.questionsAsked, QStringList{ppptext::kPerguntaDemissao});

    // Yes closes the open periods on the dismissal date. No leaves their end date null.
    const QDate expected = yes ? QDate(2024, 8, 31) : QDate();
    // The open period from 2020-01-01 in each of these four sections is checked; exams are not
    // among them.
    for (Section s : {Section::Desc, Section::Exposicao, Section::Responsavel, Section::Medico}) {
        Dataset& d = section(s);
        d.locate("DT_INICIAL", QDate(2020, 1, 1));
        EXPECT_EQ(d.value("DT_FINAL").toDate(), expected) << sectionTable(s).table.toStdString();
    }
    // Row 0 of the placements is the 2019 period; its own end date is kept whatever the answer.
    EXPECT_EQ(section(Section::Desc).valueAt(0, "DT_FINAL").toDate(), QDate(2019, 6, 30)) << "a closed period stays";

    // Leaving it again asks again; an empty date asks nothing.
    typeDate(demissao, "");
    focusOn(editor->controls().obs);
    EXPECT_EQ(prompts.questionsAsked.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, DismissalDateTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

// --- item 4 ----------------------------------------------------------------

TEST_F(PppEditorTest, AnEmptyFunctionRegistryClosesTheEditorOnEnteringTheWorkerName) {
    // With no functions in the registry, including a PPP is refused.
    run({"delete from funcao_exposicao", "delete from funcao"});
    openEditor();
    // The message is informational, the master goes back to Browse, and the editor closes.
    // QTRY_VERIFY polls, because the close is not immediate.
    editor->navigator()->include();
    EXPECT_EQ(prompts.texts(), QStringList{"Não existe Função cadastrada.\rÉ aconselhável que primeiro cadastre uma "
                                           "Função,\rpois o campo Função é obrigatório."});
    EXPECT_EQ(prompts.messages.at(0).kind, MessageKind::Information);
    EXPECT_EQ(editor->dsMov().state(), Dataset::State::Browse);
    QTRY_VERIFY(!editor->isVisible());
    EXPECT_TRUE(prompts.questionsAsked.isEmpty()) << "the edit was already discarded";
}

// --- F8 on "Funcionário na Folha" -----------------------------------------

struct PayrollCase {
    // Name of the case. The next two values go to the company's integrado_fo and caminho_fo.
    const char* name;
    const char* integrado;
    const char* caminho;
    // Whether the payroll table is written under the payroll folder before the editor opens.
    bool tableWritten;
    std::optional<bool> answer;  // to "Deseja importar os dados da folha?"
    // Whether the connection error is expected.
    bool error;
    // Whether the lookup is expected to run.
    bool lookup;
};

class PayrollPullTest : public PppEditorTest, public ::testing::WithParamInterface<PayrollCase> {
protected:
    // Writes both payroll columns for every company row and commits with retaining. It then points
    // the ini file's IMPORTACAO/FIRMA entry at the temporary payroll root.
    void integrate(const char* integrado, const char* caminho) {
        fb::Statement company(dm->IBTransaction1(), "update empresa set integrado_fo = :i, caminho_fo = :c");
        company.setParameter("i", QString(integrado));
        company.setParameter("c", QString(caminho));
        company.execute();
        dm->IBTransaction1().commitRetaining();
        IniFile ini(dm->pppIniPath());
        ini.setValue("IMPORTACAO", "FIRMA", firma());
        ini.save();
    }
    // The payroll root under the test's temporary directory; it ends in a slash, and
    // writeEmployees appends firma7 to it.
    QString firma() const { return dir.path() + "/folha/"; }
    // Three employees: 42 is the one searched for, and 142 was admitted first but is not matched
    // by "42" as a prefix.
    void writeEmployees() {
        QDir().mkpath(firma() + "firma7");
        funciona_fixture::writeFunciona(firma() + "firma7",
                                        {{.codigo = 7, .nome = "ANA", .admissao = "20150101"},
                                         {.codigo = 42, .nome = "JOSE DA SILVA", .admissao = "20100301", .secao = 1,
                                          .funcao = 1},
                                         {.codigo = 142, .nome = "PAULO", .admissao = "20090101"}});
    }
};

TEST_P(PayrollPullTest, F8ReachesThePayrollOnlyForAnIntegratedCompany) {
    const PayrollCase& c = GetParam();
    seedFullPpp();
    integrate(c.integrado, c.caminho);
    if (c.tableWritten) writeEmployees();
    openEditor();
    std::optional<QString> searchedFor;
    // Replaces showing the lookup: the runner only records what the search field holds when the
    // lookup would open.
    editor->setPayrollLookupRunner([&](TfrmUtiConsVXFolha& lookup) { searchedFor = lookup.Edit1()->text(); });
    TeDBEditZero* codFuncFo = editor->controls().codFuncFo;

    // F8 in browse mode asks nothing.
    QTest::keyClick(codFuncFo, Qt::Key_F8);
    EXPECT_TRUE(prompts.questionsAsked.isEmpty()) << "not while browsing";

    editor->navigator()->alter();
    focusOn(codFuncFo);
    QTest::keyClicks(codFuncFo, "42");
    // An answer is prepared only for the cases that expect the question.
    if (c.answer) prompts.answers = {*c.answer};
    QTest::keyClick(codFuncFo, Qt::Key_F8);

    // N, or a blank path, gives neither a question nor the lookup. No stops after the question. A
    // missing folder gives a connection error. An open table runs the lookup searching for 42.
    EXPECT_EQ(prompts.questionsAsked, c.answer ? QStringList{"Deseja importar os dados da folha?"} : QStringList{});
    EXPECT_EQ(prompts.texts(), c.error ? QStringList{"Erro ao tentar se conectar com a Folha de Pagto"} : QStringList{});
    if (c.error) {
        EXPECT_EQ(prompts.messages.at(0).kind, MessageKind::Error);
    }
    EXPECT_EQ(searchedFor.has_value(), c.lookup);
    if (searchedFor) {
        EXPECT_EQ(*searchedFor, "42");
    }
    // Whatever the case, the master stays in Edit.
    EXPECT_EQ(editor->dsMov().state(), Dataset::State::Edit);
}

// Each test is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Companies, PayrollPullTest,
    ::testing::Values(PayrollCase{"NotIntegrated", "N", "firma7", true, std::nullopt, false, false},
                      PayrollCase{"WithoutPayrollFolder", "S", "  ", true, std::nullopt, false, false},
                      PayrollCase{"UserSaysNo", "S", "firma7", true, false, false, false},
                      PayrollCase{"MissingFolder", "S", "firma7", false, true, true, false},
                      PayrollCase{"TableOpened", "S", "firma7", true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PayrollPullTest, TheEmployeeConfirmedInTheLookupFillsTheNewPppOnTheScreen) {
    integrate("S", "firma7");
    writeEmployees();
    openEditor();
    includePpp("X");
    TeDBEditZero* codFuncFo = editor->controls().codFuncFo;
    focusOn(codFuncFo);
    QTest::keyClicks(codFuncFo, "42");
    prompts.answers = {true};
    std::optional<int> rowShown;
    editor->setPayrollLookupRunner([&](TfrmUtiConsVXFolha& lookup) {
        lookup.show();
        lookup.activateWindow();
        // A dialog shares its parent's activation: wait for its own.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &lookup; }));
        EXPECT_EQ(lookup.windowTitle(), "Consulta na Folha de Pagamento");
        EXPECT_TRUE(lookup.Edit1()->hasFocus());
        // Searched at once, in admission-date order: 142 was admitted
        // first, but its code does not begin with 42.
        rowShown = lookup.DBGrid1()->currentIndex().row();
        EXPECT_EQ(lookup.DBGrid1()->model()->index(0, 0).data().toString(), "142");
        // F3 confirms the current row and closes the lookup.
        QTest::keyClick(lookup.Edit1(), Qt::Key_F3);
        EXPECT_FALSE(lookup.isVisible());
    });
    QTest::keyClick(codFuncFo, Qt::Key_F8);

    // Row 1 is 42, because 142 sorts first by admission date.
    EXPECT_EQ(rowShown, std::optional<int>(1));
    // The confirmed employee fills the name, one placement, three exposures and one activity. The
    // PPP is still in Insert, not saved.
    EXPECT_EQ(editor->controls().nome->text(), "JOSE DA SILVA");
    EXPECT_EQ(codFuncFo->text(), "42");
    EXPECT_EQ(grid(Section::Desc)->model()->rowCount(), 1);
    EXPECT_EQ(grid(Section::Exposicao)->model()->rowCount(), 3);
    EXPECT_EQ(editor->controls().atividades->model()->rowCount(), 1);
    EXPECT_EQ(editor->dsMov().state(), Dataset::State::Insert);
    EXPECT_TRUE(prompts.texts().isEmpty());
}

// The payroll fill gives the PPP the worker's CPF, digits only, and the
// registration; a CPF whose check digits fail is told and left out.
TEST_F(PayrollPullTest, TheEmployeeGivesThePppHisCpfAndRegistration) {
    integrate("S", "firma7");
    QDir().mkpath(firma() + "firma7");
    // A valid CPF is stored as digits only. One with a failing check digit leaves the PPP's CPF
    // blank and shows a message.
    for (const auto& [cpf, stored] : {std::pair<const char*, const char*>{"529.982.247-25", "52998224725"},
                                      std::pair<const char*, const char*>{"529.982.247-26", ""}}) {
        SCOPED_TRACE(cpf);
        funciona_fixture::writeFunciona(firma() + "firma7",
                                        {{.codigo = 42, .nome = "JOSE DA SILVA", .admissao = "20100301", .secao = 1,
                                          .funcao = 1, .cpf = cpf}},
                                        true);
        openEditor();
        includePpp("X");
        TeDBEditZero* codFuncFo = editor->controls().codFuncFo;
        focusOn(codFuncFo);
        QTest::keyClicks(codFuncFo, "42");
        prompts.answers = {true};
        prompts.messages.clear();
        editor->setPayrollLookupRunner([&](TfrmUtiConsVXFolha& lookup) {
            lookup.show();
            // The lookup searches on its own. F3 is pressed only once the grid holds the one
            // employee.
            ASSERT_TRUE(QTest::qWaitFor([&] { return lookup.DBGrid1()->model()->rowCount() == 1; }));
            QTest::keyClick(lookup.Edit1(), Qt::Key_F3);
        });
        QTest::keyClick(codFuncFo, Qt::Key_F8);
        // MATRICULA takes the payroll code, 42.
        EXPECT_EQ(editor->dsMov().text("CPF"), QString::fromLatin1(stored));
        EXPECT_EQ(editor->dsMov().text("MATRICULA"), "42");
        // Which message is expected depends on whether the case gives a value to store.
        EXPECT_EQ(prompts.texts(), *stored ? QStringList{}
                                           : QStringList{"O CPF \"529.982.247-26\" da folha não confere (dígitos "
                                                         "verificadores); o CPF do PPP ficou em branco."});
        // Cancelled and destroyed, so the next CPF case opens a fresh editor.
        editor->navigator()->cancel();
        editor.reset();
    }
}

// The worker's CPF is checked by the program's CPF rule on leaving it; the
// registration starts with the payroll code without its zeros.
TEST_F(PppEditorTest, TheWorkersCpfIsCheckedAndTheRegistrationStartsWithThePayrollCode) {
    openEditor();
    includePpp("JOSE");
    const PppPageControls& c = editor->controls();
    focusOn(c.codFuncFo);
    // Typing 42 as the payroll code makes the registration field show 42 when it is entered.
    QTest::keyClicks(c.codFuncFo, "42");
    focusOn(c.matricula);
    EXPECT_EQ(c.matricula->text(), "42");

    focusOn(c.cpf);
    // A CPF whose check digits fail shows kCpfInvalido after Tab.
    QTest::keyClicks(c.cpf, "52998224726");
    QTest::keyClick(c.cpf, Qt::Key_Tab);
    // The short wait lets the check run after the focus change and pull the focus back.
    QTest::qWait(20);
    EXPECT_EQ(prompts.texts(), QStringList{CpfDbEdit::kCpfInvalido});
    EXPECT_TRUE(c.cpf->hasFocus()) << "the focus comes back to the wrong number";
    c.cpf->selectAll();
    // The corrected CPF passes with no second message.
    QTest::keyClicks(c.cpf, "52998224725");
    QTest::keyClick(c.cpf, Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(prompts.texts().size(), 1);
    addPeriodThroughDialog("2", "01012020");
    editor->navigator()->save();
    ASSERT_EQ(editor->dsMov().state(), Dataset::State::Browse);
    // Both values are committed together: the CPF as digits only, the registration as 42.
    EXPECT_EQ(committed("select cpf || '|' || matricula from mov").toString(), "52998224725|42");
}

// Items 6 and 9 of the form in force stand with the administrative items,
// the previous model's NIT and CTPS beside them; the representative's CPF
// (18.1 of the form in force) beside his NIT (20.1 of the previous one).
TEST_F(PppEditorTest, TheCpfsAndTheMatriculaStandWithTheItemsTheyAre) {
    openEditor();
    const PppPageControls& c = editor->controls();
    // Returns the text of the first label that has the field as its buddy, or an empty string when
    // none does.
    const auto captionOf = [&](QWidget* field) {
        for (QLabel* label : editor->findChildren<QLabel*>())
            if (label->buddy() == field) return label->text();
        return QString();
    };
    EXPECT_EQ(captionOf(c.cpf), "6-CPF:");
    EXPECT_EQ(captionOf(c.nit), "NIT (modelo anterior):");
    EXPECT_EQ(captionOf(c.matricula), "9-Matrícula no eSocial:");
    EXPECT_EQ(captionOf(c.numCarteira), "CTPS (modelo anterior):");
    EXPECT_EQ(captionOf(c.responsavelCpf), "CPF:");
    EXPECT_EQ(c.responsavelCpf->toolTip(), ppptext::kHintRepresentanteCpf);
    // In the order of the form: 5, then 6 and the NIT, then 7.
    QList<QWidget*> chain;
    // Walks the focus chain from brPdh to dtNascimento and keeps only the widgets that take Tab
    // focus. The 20-widget limit stops the walk if the chain never reaches dtNascimento.
    for (QWidget* w = c.brPdh->nextInFocusChain(); w != c.dtNascimento && chain.size() < 20; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) chain << w;
    EXPECT_EQ(chain, (QList<QWidget*>{c.cpf, c.nit}));
    // On screen, 6-CPF stands above the registration, and the registration above the admission
    // date.
    EXPECT_LT(c.cpf->mapTo(editor.get(), QPoint()).y(), c.matricula->mapTo(editor.get(), QPoint()).y());
    EXPECT_LT(c.matricula->mapTo(editor.get(), QPoint()).y(), c.dtAdm->mapTo(editor.get(), QPoint()).y());

    // A new PPP takes the company's representative with his CPF, which is
    // checked as it is left and saved with the PPP.
    run({"update empresa set cpf_representante = '11144477735'"});
    includePpp("JOSE");
    EXPECT_EQ(c.responsavelCpf->text(), "111.444.777-35");
    focusOn(c.responsavelCpf);
    c.responsavelCpf->selectAll();
    // The representative's CPF is checked on leaving, like the worker's, and only the corrected
    // number is committed.
    QTest::keyClicks(c.responsavelCpf, "52998224726");
    QTest::keyClick(c.responsavelCpf, Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(prompts.texts(), QStringList{CpfDbEdit::kCpfInvalido});
    EXPECT_TRUE(c.responsavelCpf->hasFocus());
    c.responsavelCpf->selectAll();
    QTest::keyClicks(c.responsavelCpf, "52998224725");
    QTest::keyClick(c.responsavelCpf, Qt::Key_Tab);
    addPeriodThroughDialog("2", "01012020");
    editor->navigator()->save();
    ASSERT_EQ(editor->dsMov().state(), Dataset::State::Browse);
    EXPECT_EQ(committed("select responsavel_cpf from mov").toString(), "52998224725");
}

// --- the page --------------------------------------------------------------

TEST_F(PppEditorTest, ThePageKeepsTheFormsCaptionsHintsAndReadOnlyItems) {
    seedFullPpp();
    openEditor();
    EXPECT_EQ(editor->windowTitle(), "PPP");
    // The editor opens maximized.
    EXPECT_TRUE(editor->windowState().testFlag(Qt::WindowMaximized));

    // Preparing the screen puts colons after labels, never after headings.
    QStringList headings;
    // Headings are StaticCaption widgets, so a trailing colon added to labels shows up here if it
    // reaches a heading.
    for (const StaticCaption* s : editor->findChildren<StaticCaption*>()) headings << s->text();
    for (const QString& h : {ppptext::kTitulo, QString("I Seção de Dados Administrativos"),
                             QString("II SEÇÃO DE REGISTROS AMBIENTAIS"), QString("12-CAT REGISTRADA"),
                             QString("20-REPRESENTANTE LEGAL DA EMPRESA"), QString("(Carimbo)"), QString(32, u'_')})
        EXPECT_TRUE(headings.contains(h)) << h.toStdString();
    // The declaration text has seven lines.
    EXPECT_EQ(editor->controls().declaracao->toPlainText().split(u'\n').size(), 7);
    EXPECT_TRUE(editor->controls().declaracao->toPlainText().contains("a prestação de informações falsas"));

    QLabel* rua = nullptr;
    for (QLabel* l : editor->findChildren<QLabel*>())
        if (l->text() == "Rua, nº:") rua = l;
    ASSERT_NE(rua, nullptr);
    EXPECT_EQ(rua->toolTip(), ppptext::kHintCadastro);
    // The street label has the cadastre hint and the colour of a field that is not required.
    EXPECT_EQ(rua->palette().color(QPalette::Window), kCampoNaoObrigatorio);
    EXPECT_EQ(editor->controls().codFuncFo->toolTip(), "Digite F8 p/ puxar os dados da Folha de Pagamento");
    EXPECT_EQ(grid(Section::Exame)->toolTip(), SectionGrid::kHint);
    EXPECT_EQ(editor->controls().atividades->verticalHeader()->defaultSectionSize(), 41);

    // Item 1 comes from the company row and cannot be edited.
    EXPECT_EQ(editor->controls().cnpj->text(), "86.420.975/0001-94") << "item 1 comes from the company row";
    EXPECT_FALSE(editor->controls().cnpj->isEnabled());
    editor->navigator()->alter();
    // Alter puts the focus on the name field. The code, the item 19 date and the company name stay
    // read-only.
    EXPECT_TRUE(editor->controls().nome->hasFocus());
    EXPECT_FALSE(editor->controls().nome->isReadOnly());
    EXPECT_TRUE(editor->controls().codigo->isReadOnly()) << "the code is never typed";
    EXPECT_TRUE(editor->controls().dtEmissao->isReadOnly()) << "item 19 is filled on printing";
    EXPECT_TRUE(editor->controls().nomeEmpresa->isReadOnly());

    QTableView* consulta = editor->consultaGrid();
    // The search grid has 25 columns, with the worker's name in column 1.
    EXPECT_EQ(consulta->model()->columnCount(), 25);
    EXPECT_EQ(cell(consulta, 0, 1), "JOSE DA SILVA");
}

// A cell shows its text as a tip only when the text does not fit; over
// every other cell the grid's own hint shows.
TEST_F(PppEditorTest, GridHintsShowOverCellsWhoseTextFits) {
    seedFullPpp();
    // A function description long enough not to fit its activity cell.
    run({"update funcao set requisitos_atividade = 'Solda as pecas da linha de montagem, confere as "
         "soldas, limpa a bancada, guarda as ferramentas, preenche o relatorio do turno e avisa o encarregado "
         "de cada defeito encontrado nas pecas que chegam da linha anterior' where codigo = 1"});
    openEditor();
    // Hides any tip and waits until it is gone, so an old tip is not read. It then scrolls the
    // cell into view, sends a tooltip help event at its centre, and returns the tip shown, or an
    // empty string.
    const auto tipAt = [](QTableView* g, int row, int column) {
        QToolTip::hideText();
        static_cast<void>(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        g->scrollTo(g->model()->index(row, column));
        const QPoint at = g->visualRect(g->model()->index(row, column)).center();
        QHelpEvent help(QEvent::ToolTip, at, g->viewport()->mapToGlobal(at));
        QApplication::sendEvent(g->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The first cell of every section grid fits its text and has no tooltip data of its own, so
    // the grid's own hint shows.
    for (Section s : kSections) {
        SectionGrid* g = grid(s);
        ASSERT_GT(g->model()->rowCount(), 0) << sectionTable(s).table.toStdString();
        EXPECT_FALSE(g->model()->index(0, 0).data(Qt::ToolTipRole).isValid());
        EXPECT_EQ(tipAt(g, 0, 0), SectionGrid::kHint) << sectionTable(s).table.toStdString();
    }
    QTableView* atividades = editor->controls().atividades;
    EXPECT_EQ(tipAt(atividades, 0, 0), ppptext::kHintAutomatico);
    // The long activity description shows whole as the tip.
    EXPECT_TRUE(tipAt(atividades, 0, kActivityDescriptionColumn).endsWith("da linha anterior"))
        << "a description cut off at the cell's bottom shows whole";

    SectionGrid* exposicoes = grid(Section::Exposicao);
    // The column must be Interactive for setColumnWidth to hold. At 20 pixels "RUIDO" no longer
    // fits, so the cell text becomes the tip.
    exposicoes->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Interactive);
    exposicoes->setColumnWidth(3, 20);
    EXPECT_EQ(tipAt(exposicoes, 0, 3), QString("RUIDO")) << "a text that does not fit its cell";
}

TEST_F(PppEditorTest, SearchesFindPppsByCodeAndByName) {
    seedFullPpp();
    run({"insert into mov (codigo, cod_empresa, nome, status) values (501, 1, 'MARIA JOANA', 'L')"});
    openEditor();
    // Inputs are used in order: "501" by the code search, "jose" by the name search. The
    // lower-case name finds JOSE DA SILVA.
    prompts.inputs = {QString("501"), QString("jose")};
    editor->navigator()->searchByCode();
    EXPECT_EQ(editor->dsMov().value("CODIGO").toInt(), 501);
    // The sections follow the master: 501 has no placement, and 500 has its one placement back.
    EXPECT_EQ(editor->data().CodigoMestreDetalhe(), 501) << "the sections follow";
    EXPECT_EQ(section(Section::Desc).recordCount(), 0);
    editor->navigator()->searchByName();
    EXPECT_EQ(editor->dsMov().value("CODIGO").toInt(), 500);
    EXPECT_EQ(section(Section::Desc).recordCount(), 1);
    EXPECT_TRUE(editor->navigator()->nbPesquisa()->isEnabled());
}

}  // namespace
