// The six section dialogs as the PPP editor opens them: what they show,
// what they refuse, what their lists and masks store, and the function
// period's copy of the function's exposures.
#include "modal_windows.h"
#include "ppp_editor_fixture.h"
#include "shown_texts.h"

#include "controls/TEDbComboBox.h"
#include "controls/TeDBExZeroPesquisa.h"
#include "controls/TefrmDbeditPesquisa.h"
#include "controls/search_grid.h"
#include "controls/db_check_box.h"
#include "controls/db_line_edit.h"
#include "controls/field_label.h"
#include "controls/masked_db_edit.h"
#include "data/fb/db_error.h"
#include "data/refusal_messages.h"
#include "ppp/editor/sMovCAT.h"
#include "ppp/editor/sMovExa.h"
#include "ppp/editor/sMovExp.h"
#include "registries/exposure_fields.h"
#include "ppp/editor/section_columns.h"
#include "ppp/editor/ppp_page.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace {

// A saved PPP (code 172, one period of function 2) put back into edit: its
// other sections hold their blank rows.
// A saved PPP, 172, with the empty rows an import gives a new PPP in items
// 12, 15, 16, 17 and 18, in alter.
class SavedPppTest : public PppEditorTest {
protected:
    // Builds PPP 172 with one period of function 2 through the dialog, saves it, writes one blank
    // row per remaining section table straight to the database, reloads each section and puts the
    // editor back into alter. Tests built on it start from a saved PPP whose sections already hold
    // a row each.
    void SetUp() override {
        PppEditorTest::SetUp();
        openEditor();
        includePpp("JOSE");
        addPeriodThroughDialog("2", "01012020");
        editor->navigator()->save();
        // The rows inserted next point at cod_mov 172, so the save must have finished and left the
        // PPP in browse before they are written.
        ASSERT_EQ(editor->dsMov().state(), Dataset::State::Browse);
        // These rows go in by SQL and not through the dialogs, so no dialog is seen opening. The
        // exam row sets its six indication columns to 'F', which TheExamTypeListStoresItsCode
        // later reads back as NORMAL.
        run({"insert into mov_cat (cod_mov) values (172)", "insert into mov_exposicao (cod_mov) values (172)",
             "insert into mov_exame (cod_mov, normal, alterado, estavel, agravamento, ocupacional, n_ocupacional) "
             "values (172, 'F', 'F', 'F', 'F', 'F', 'F')",
             "insert into mov_responsavel (cod_mov) values (172)", "insert into mov_medico (cod_mov) values (172)"});
        // Without this refresh the section datasets would still hold what they loaded before the
        // inserts. Tests that expect the blank row to be filled would then find no row.
        for (Section s : kSections) section(s).refresh();
        // Puts the saved PPP back into edit so the section commands that follow act on it.
        editor->navigator()->alter();
        // Cleared after setup so that checks such as seen.size() == 1 count only the dialogs the
        // test itself opens.
        seen.clear();
    }
};

// --- what the editor shows --------------------------------------------------

// Grids and searches show captions, never a column's name: the editor's
// grids and its consultation, and the search of every lookup field of the
// editor and of its section dialogs.
TEST_F(PppEditorTest, GridsAndSearchesShowCaptionsNeverColumnNames) {
    // The long worker name and the eleven-digit NIT give the Consulta grid wide cell texts for the
    // width checks below.
    seedFullPpp();
    run({"update mov set nome = 'ANTONIO JOSE DE ALBUQUERQUE CAVALCANTI PEREIRA', nti = '12345678901' "
         "where codigo = 500"});
    openEditor();
    // columnNamesAmong keeps only the headings that are raw column names. An empty list therefore
    // means every heading of each section grid is a caption.
    for (Section s : kSections) {
        SCOPED_TRACE(sectionTable(s).table.toStdString());
        EXPECT_EQ(columnNamesAmong(shownHeadings(grid(s))), QStringList{});
    }
    EXPECT_EQ(columnNamesAmong(shownHeadings(editor->controls().atividades)), QStringList{});
    EXPECT_EQ(columnNamesAmong(shownHeadings(editor->consultaGrid())), QStringList{});
    EXPECT_TRUE(shownHeadings(editor->consultaGrid()).contains("Demissão"));
    // The Consulta page shows names, NITs and headings whole.
    QTableView* consulta = editor->consultaGrid();
    // Lets the view finish laying out its columns before their widths are measured.
    QCoreApplication::processEvents();
    ASSERT_GE(consulta->model()->rowCount(), 1);
    for (int c = 0; c < consulta->model()->columnCount(); ++c) {
        const QString text = consulta->model()->index(0, c).data().toString();
        // Each column must be at least as wide as its heading's size hint and strictly wider than
        // the first row's text. For example, the 46-character name must fit without being cut.
        EXPECT_GE(consulta->columnWidth(c), consulta->horizontalHeader()->sectionSizeHint(c)) << c;
        EXPECT_GT(consulta->columnWidth(c), consulta->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    }

    // A new PPP is begun here, before the lookup fields are searched.
    includePpp("JOSE");
    int searches = 0;
    // The search window is modal and would block the key click. The handler is therefore
    // registered before F8: it reads the search grid's headings and rejects the window. Empty
    // headings afterwards mean F8 opened nothing.
    const auto checkSearchOf = [&searches](TeDBExZeroPesquisa* field) {
        SCOPED_TRACE(field->findChild<FieldLink*>()->field().toStdString());
        QStringList headings;
        whenModalShown([&headings](QWidget* w) {
            auto* dialog = qobject_cast<TefrmDbeditPesquisa*>(w);
            ASSERT_NE(dialog, nullptr);
            headings = shownHeadings(dialog->grid());
            dialog->reject();
        });
        focusOn(field);
        QTest::keyClick(field, Qt::Key_F8);
        ASSERT_FALSE(headings.isEmpty()) << "no search opened";
        EXPECT_EQ(columnNamesAmong(headings), QStringList{}) << headings.join(", ").toStdString();
        ++searches;
    };
    // One search from the editor's current sector. Then, for each of three sections, a script
    // presses F8 on every lookup field of the opened dialog and closes it. The expected total of 5
    // is 1 + 2 (Desc) + 1 + 1.
    checkSearchOf(editor->controls().setorAtual);
    for (Section s : {Section::Desc, Section::Responsavel, Section::Medico}) {
        // The script captures by reference and runs only when command opens the section's dialog,
        // while searches is still alive.
        scripts.push_back([&](SectionDialog& d) {
            for (TeDBExZeroPesquisa* field : d.findChildren<TeDBExZeroPesquisa*>()) checkSearchOf(field);
            fechar(d);
        });
        command(s, Op::Include);
    }
    EXPECT_EQ(searches, 5) << "the current sector, the period's sector and function, two professionals";
}

// The editor and its six section dialogs read in correct Portuguese: the
// declaration, captions, hints, headings and lists.
TEST_F(PppEditorTest, TheEditorAndItsDialogsReadInCorrectPortuguese) {
    // The editor's own texts are checked before any PPP is begun. Each dialog is then opened by
    // include, its shown texts are collected and it is closed.
    openEditor();
    EXPECT_EQ(misspellingsIn(shownTexts(editor.get())), QStringList{});
    includePpp("JOSE");
    for (Section s : kSections) {
        SCOPED_TRACE(sectionTable(s).table.toStdString());
        QStringList texts;
        scripts.push_back([&texts](SectionDialog& d) {
            texts = shownTexts(&d);
            fechar(d);
        });
        command(s, Op::Include);
        // An empty list means the script never ran, so no dialog opened for that section.
        ASSERT_FALSE(texts.isEmpty()) << "no dialog opened";
        EXPECT_EQ(misspellingsIn(texts), QStringList{});
    }
}

// Each professional's dialog numbers its fields as the form numbers its item.
TEST_F(PppEditorTest, TheProfessionalDialogsNumberTheirFieldsByTheirItem) {
    openEditor();
    includePpp("JOSE");
    // Each case pairs a professional section with its expected window title and the labels, in
    // order, of its labelled fields.
    const struct {
        Section section;
        const char* caption;
        QStringList labels;
    } cases[] = {
        {Section::Responsavel, "Responsáveis pelos registros ambientais",
         {"16.1-Data Inicial", "16.1-Data Final", "16.4-Profissional Legalmente Habilitado"}},
        {Section::Medico, "Responsável pela monitoração biológica",
         {"18.1-Data Inicial", "18.1-Data Final", "18.4-Profissional Legalmente Habilitado"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        scripts.push_back([&](SectionDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
            QStringList labels;
            // Only labels with a buddy are kept, so headings and free text are left out. The
            // mnemonic '&' and one trailing colon are removed, so "&16.1-Data Inicial:" compares
            // as "16.1-Data Inicial".
            for (const QLabel* label : d.fieldArea()->findChildren<QLabel*>())
                if (label->buddy()) labels << label->text().remove(u'&').remove(QRegularExpression(":$"));
            EXPECT_EQ(labels, c.labels);
            fechar(d);
        });
        command(c.section, Op::Include);
    }
}

// --- the period check ------------------------------------------------------

class PeriodCheckTest : public PppEditorTest, public ::testing::WithParamInterface<Section> {};

// A start of 10/05/2010 against an end of 09/05/2010 must raise exactly one warning, leave the
// dialog open and keep its dataset in Insert. Clearing the end and confirming again must then
// write the row.
TEST_P(PeriodCheckTest, AStartAfterTheEndIsRefusedAndAnOpenEndIsAccepted) {
    const Section s = GetParam();
    openEditor();
    includePpp("JOSE");
    scripts.push_back([&](SectionDialog& d) {
        typeDate(field(d, "DT_INICIAL"), "10052010");
        typeDate(field(d, "DT_FINAL"), "09052010");
        // A period of the Desc section also needs a sector and a function. Without them,
        // confirming would fail on those codes instead of on the dates.
        if (s == Section::Desc) {
            QTest::keyClicks(field<QLineEdit>(d, "COD_SETOR"), "1");
            QTest::keyClicks(field<QLineEdit>(d, "COD_FUNCAO"), "2");
        }
        confirma(d);
        EXPECT_EQ(prompts.texts(), QStringList{"A data inicial é maior que a data final"});
        EXPECT_EQ(prompts.messages.at(0).kind, MessageKind::Warning);
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        EXPECT_EQ(d.dataset().state(), Dataset::State::Insert) << "nothing written";

        // An empty string clears the end date, leaving the period open.
        typeDate(field(d, "DT_FINAL"), "");
        confirma(d);
    });
    command(s, Op::Include);
    Dataset& rows = section(s);
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.value("DT_INICIAL").toDate(), QDate(2010, 5, 10));
    EXPECT_TRUE(rows.value("DT_FINAL").isNull());
    // Still one message: the second confirm raised nothing new.
    EXPECT_EQ(prompts.messages.size(), 1u);
}

// Each instance is named after its section's table, so a failure names the table.
INSTANTIATE_TEST_SUITE_P(PeriodSections, PeriodCheckTest,
                         ::testing::Values(Section::Desc, Section::Exposicao, Section::Responsavel, Section::Medico),
                         [](const auto& info) { return sectionTable(info.param).table.toStdString(); });

// --- a required code left empty -------------------------------------------

TEST_F(PppEditorTest, APeriodWithoutFunctionIsRefusedNamingTheFieldByItsCaption) {
    // The function code is left empty, and confirming is expected to throw fb::DbError.
    // refusalExplanation turns the database's refusal into a sentence. It uses the callback to
    // look up the caption of the table and column it names, which gives "13.5-Função".
    openEditor();
    includePpp("JOSE");
    scripts.push_back([&](SectionDialog& d) {
        QTest::keyClicks(field<QLineEdit>(d, "COD_SETOR"), "1");
        focusOn(field<QLineEdit>(d, "COD_FUNCAO"));
        QString explained;
        try {
            confirma(d);
            ADD_FAILURE() << "a period without function was written";
        } catch (const fb::DbError& e) {
            explained = refusalExplanation(QString::fromUtf8(e.what()), [&d](const QString& table, const QString& column) {
                return fieldLabel(&d, table, column);
            });
        }
        EXPECT_EQ(explained, QString("O campo 13.5-Função é obrigatório."));
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open to mend it";
        // The dataset's COD_FUNCAO stays null after the refusal: no default value is put in its
        // place.
        EXPECT_TRUE(section(Section::Desc).isNull("COD_FUNCAO")) << "no function made up";
        fechar(d);
    });
    command(Section::Desc, Op::Include);
    // Closing the dialog after the refusal leaves the Desc section without any row.
    EXPECT_EQ(section(Section::Desc).recordCount(), 0);
    // fieldLabel gives the numbered caption where the form has an item number, as for NOME, and
    // the plain caption otherwise, as for CEP.
    EXPECT_EQ(fieldLabel(editor.get(), "MOV", "NOME"), QString("4-Nome do Trabalhador"));
    EXPECT_EQ(fieldLabel(editor.get(), "MOV", "CEP"), QString("CEP"));
}

// --- the function period ---------------------------------------------------

class ExposureCopyTest : public SavedPppTest, public ::testing::WithParamInterface<bool> {};

// The parameter is the answer to the copy question. Adding a period of function 1 from 01/05/2021
// to 31/12/2021 asks that question once. A yes fills the blank exposure row and appends two more,
// each with the period's dates. A no leaves only the blank row.
TEST_P(ExposureCopyTest, ANewPeriodOffersTheFunctionsExposuresAndAlteringOneNeverDoes) {
    const bool yes = GetParam();
    prompts.answers = {yes};
    addPeriodThroughDialog("1", "01052021", "31122021");
    EXPECT_EQ(prompts.questionsAsked,
              QStringList{"Deseja cadastrar automaticamente as exposições existentes \r\nnesta função neste PPP?"});
    Dataset& exposicoes = section(Section::Exposicao);
    if (yes) {
        ASSERT_EQ(exposicoes.recordCount(), 3) << "the blank row filled, two appended";
        QStringList fatores;
        for (int r = 0; r < 3; ++r) {
            fatores << exposicoes.valueAt(r, "FATOR_RISCO").toString();
            EXPECT_EQ(exposicoes.valueAt(r, "DT_INICIAL").toDate(), QDate(2021, 5, 1));
            EXPECT_EQ(exposicoes.valueAt(r, "DT_FINAL").toDate(), QDate(2021, 12, 31));
        }
        // Sorted, because the order in which the copied factors land in the dataset is not
        // checked.
        fatores.sort();
        EXPECT_EQ(fatores, QStringList({"CALOR", "FUMOS", "RUIDO"}));
    } else {
        ASSERT_EQ(exposicoes.recordCount(), 1);
        EXPECT_TRUE(exposicoes.value("FATOR_RISCO").isNull()) << "only the blank row";
    }
    Dataset& periodos = section(Section::Desc);
    // Two periods: the one from SetUp for function 2, plus the one just added.
    ASSERT_EQ(periodos.recordCount(), 2);
    EXPECT_EQ(editor->controls().atividades->model()->rowCount(), 2);

    // Altering the new period (even to another function with exposures)
    // asks nothing and copies nothing.
    ASSERT_TRUE(periodos.locate("COD_FUNCAO", 1));
    // A yes is primed here, so if altering did ask, it would also copy. The question count staying
    // at 1 and the row count staying the same show that nothing was asked.
    prompts.answers = {true};
    scripts.push_back([](SectionDialog& d) {
        typeDate(field(d, "DT_FINAL"), "30122021");
        confirma(d);
    });
    command(Section::Desc, Op::Alter);
    EXPECT_EQ(prompts.questionsAsked.size(), 1);
    EXPECT_EQ(exposicoes.recordCount(), yes ? 3 : 1);
    EXPECT_EQ(periodos.value("DT_FINAL").toDate(), QDate(2021, 12, 30));

    // On save, the blank exposure row is written only if the copy filled it. A no therefore
    // commits 0 rows, and a yes commits 3.
    editor->navigator()->save();
    EXPECT_EQ(committed("select count(*) from mov_exposicao where cod_mov = 172").toInt(), yes ? 3 : 0)
        << "an empty row left unused goes with the save";
    EXPECT_EQ(committed("select count(*) from mov_desc where cod_mov = 172").toInt(), 2);
}

// The function's eSocial columns travel with its exposures into the period.
TEST_F(SavedPppTest, ANewPeriodCopiesTheEsocialColumnsOfTheFunctionsExposures) {
    // Sets the eSocial columns on function 1's RUIDO exposure, so the copy into the new period can
    // be checked column by column.
    run({"update funcao_exposicao set cod_agnoc = '02.01.001', tp_aval = '1', int_conc = 87.5, un_med = 4, "
         "tec_medicao = 'NHO 01', utiliz_epi = '2' where cod_funcao = 1 and fator_risco = 'RUIDO'"});
    prompts.answers = {true, false};  // the function's exposures; the open placement stays open
    addPeriodThroughDialog("1", "01052021");
    Dataset& exposicoes = section(Section::Exposicao);
    ASSERT_TRUE(exposicoes.locate("FATOR_RISCO", "RUIDO"));
    EXPECT_EQ(exposicoes.text("COD_AGNOC"), "02.01.001");
    EXPECT_EQ(exposicoes.text("TP_AVAL"), "1");
    EXPECT_DOUBLE_EQ(exposicoes.value("INT_CONC").toDouble(), 87.5);
    EXPECT_EQ(exposicoes.value("UN_MED").toInt(), 4);
    EXPECT_EQ(exposicoes.text("TEC_MEDICAO"), "NHO 01");
    EXPECT_EQ(exposicoes.text("UTILIZ_EPI"), "2");
    editor->navigator()->save();
    // One committed row with the agent code shows that the copied columns survive the save.
    EXPECT_EQ(committed("select count(*) from mov_exposicao where cod_mov = 172 and cod_agnoc = '02.01.001'").toInt(),
              1);
}

// Names the two instances Yes and No after the answer given.
INSTANTIATE_TEST_SUITE_P(Answers, ExposureCopyTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

// --- blank rows, lists and masks ------------------------------------------

TEST_F(SavedPppTest, TheFirstCatFillsTheBlankRowTypedThroughTheCatMask) {
    // Focus starts in the empty emission date. The 13 digits typed into the number field show
    // through the CAT mask as 1234.567890-1/23.
    scripts.push_back([](SectionDialog& d) {
        auto& cat = dynamic_cast<TfrmMovCAT&>(d);
        EXPECT_EQ(QApplication::focusWidget(), cat.dtEmissao()) << "the empty first date gets the focus";
        typeDate(cat.dtEmissao(), "02032024");
        focusOn(cat.numero());
        QTest::keyClicks(cat.numero(), "1234567890123");
        EXPECT_EQ(cat.numero()->displayText(), "1234.567890-1/23");
        confirma(d);
    });
    command(Section::Cat, Op::Include);
    ASSERT_EQ(seen.size(), 1u);
    // State Edit means the dialog filled SetUp's blank CAT row rather than inserting a second one.
    EXPECT_EQ(seen[0].state, Dataset::State::Edit) << "the blank row, not a new one";
    Dataset& cat = section(Section::Cat);
    ASSERT_EQ(cat.recordCount(), 1);
    // Trimmed before comparing. Only the 13 digits are stored, without the dots, hyphen and slash
    // the mask shows.
    EXPECT_EQ(cat.value("NUMERO").toString().trimmed(), "1234567890123") << "the mask's literals are not stored";
    EXPECT_EQ(cat.value("DT_EMISSAO").toDate(), QDate(2024, 3, 2));
}

class ExamListsTest : public SavedPppTest,
                      public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// Each case picks an exam type by its shown text and expects the code before " - " in TIPO, e.g.
// "M - Mudança de Função" gives "M". "S-Sequencial" likewise stores "S".
TEST_P(ExamListsTest, TheExamTypeListStoresItsCode) {
    const auto [item, code] = GetParam();
    scripts.push_back([item = QString::fromUtf8(item)](SectionDialog& d) {
        auto& exame = dynamic_cast<TfrmMovExa&>(d);
        // findText returns -1 for text not in the list, and index -1 leaves the combo without a
        // selection. TIPO would then not match the expected code.
        exame.tipo()->setCurrentIndex(exame.tipo()->findText(item));
        exame.exame()->setCurrentIndex(exame.exame()->findText("S-Sequencial"));
        QTest::keyClicks(exame.natureza(), "AUDIOMETRIA");
        EXPECT_EQ(exame.descricaoLabel()->toolTip(),
                  "Este Campo não é obrigatório para a impressão do PPP; é apenas para efeito de cadastro");
        confirma(d);
    });
    command(Section::Exame, Op::Include);
    Dataset& exames = section(Section::Exame);
    ASSERT_EQ(exames.recordCount(), 1) << "the blank exam row was filled";
    EXPECT_EQ(exames.text("TIPO"), code);
    EXPECT_EQ(exames.text("EXAME"), "S");
    // No indication was ticked, so NORMAL keeps the 'F' that SetUp's blank row was given.
    EXPECT_EQ(exames.text("NORMAL"), "F");
    editor->navigator()->save();
    EXPECT_EQ(committed(QString("select count(*) from mov_exame where cod_mov = 172 and tipo = '%1' "
                                "and natureza = 'AUDIOMETRIA'")
                            .arg(code)).toInt(),
              1);
}

// Three entries of the type list, covering both digit codes and a letter code.
INSTANTIATE_TEST_SUITE_P(Types, ExamListsTest,
                         ::testing::Values(std::make_pair("1 - Periódico Anual", "1"),
                                           std::make_pair("2 - Periódico Bienal", "2"),
                                           std::make_pair("M - Mudança de Função", "M")));

// --- the eSocial data of an exam ------------------------------------------

// The S-2220's part of an exam: the procedure and the signing doctor are
// lookup fields, the ASO date starts with the exam's, the result indications
// are ticked; everything reaches the database and comes back.
TEST_F(PppEditorTest, AnExamTakesItsProcedureAsoAndResultIndications) {
    // The procedure is stored as '0281' with a leading zero. Typing "281" must find it and store
    // "0281". The doctor gets a CRM and state, as the signing doctor chosen below.
    run({"insert into procedimento (codigo, nome) values ('0281', 'AUDIOMETRIA TONAL')",
         "update medico set nr_crm = '45678', uf_crm = 'SP' where codigo = 1"});
    openEditor();
    includePpp("JOSE");
    addPeriodThroughDialog("2", "01012020");
    scripts.push_back([](SectionDialog& d) {
        auto& exame = dynamic_cast<TfrmMovExa&>(d);
        typeDate(exame.dataExame(), "10022023");
        focusOn(exame.procedimento());
        QTest::keyClicks(exame.procedimento(), "281");
        focusOn(exame.dataAso());
        // On entering the ASO date field, it already holds the exam's date before anything is
        // typed.
        EXPECT_EQ(exame.dataAso()->text(), "10/02/2023") << "starts with the exam's date";
        typeDate(exame.dataAso(), "11022023");
        // Index 0 of the ASO result list is read back below as "1 - Apto" and is committed as
        // res_aso 1.
        exame.resultadoAso()->setCurrentIndex(0);
        focusOn(exame.medicoAso());
        QTest::keyClicks(exame.medicoAso(), "1");
        focusOn(exame.resultado(1));
        EXPECT_TRUE(exame.resultado(1)->isVisible());
        // Ticking the second indication makes ALTERADO 'T' and leaves NORMAL 'F', which the
        // committed string ends with as "TF".
        QTest::keyClick(exame.resultado(1), Qt::Key_Space);
        confirma(d);
    });
    command(Section::Exame, Op::Include);
    Dataset& exames = section(Section::Exame);
    ASSERT_EQ(exames.recordCount(), 1);
    EXPECT_EQ(exames.text("COD_PROCEDIMENTO"), "0281") << "the code keeps its zero";
    editor->navigator()->save();
    ASSERT_EQ(editor->dsMov().state(), Dataset::State::Browse);
    // The fields are joined with '|' into one string, so a single comparison checks the procedure,
    // the ASO date, the result, the doctor and the two indications.
    EXPECT_EQ(committed("select cod_procedimento || '|' || dt_aso || '|' || res_aso || '|' || cod_medico_aso || "
                        "'|' || alterado || normal from mov_exame")
                  .toString(),
              "0281|2023-02-11|1|1|TF");

    // The PPP is reopened in alter, and the exam dialog must show every stored value again,
    // including the ticked box and the unticked one.
    editor->navigator()->alter();
    scripts.push_back([](SectionDialog& d) {
        auto& exame = dynamic_cast<TfrmMovExa&>(d);
        EXPECT_EQ(exame.procedimento()->text(), "0281");
        EXPECT_EQ(exame.dataAso()->text(), "11/02/2023");
        EXPECT_EQ(exame.resultadoAso()->currentText(), "1 - Apto");
        EXPECT_EQ(exame.medicoAso()->text().toInt(), 1);
        EXPECT_TRUE(exame.resultado(1)->isChecked());
        EXPECT_FALSE(exame.resultado(0)->isChecked());
        fechar(d);
    });
    command(Section::Exame, Op::Alter);
}

// --- the exposure dialog ----------------------------------------------------

TEST_F(PppEditorTest, TheExposureDialogAppliesTheCaRuleForTheEditorsCompany) {
    // The rule is meant for one company only; its name comes from the
    // editor's own company query.
    run({"update empresa set nome = 'ZORIM METALURGICA'"});
    // A CA number is typed and focus then moves on to the technique field. After that, the first
    // five requirement fields read N, N, S, S, S. The first and last of these land in C15_9_A and
    // C15_9_E.
    openEditor();
    includePpp("JOSE");
    scripts.push_back([](SectionDialog& d) {
        ExposureFields* fields = dynamic_cast<TfrmMovExp&>(d).fields();
        focusOn(fields->caEpi());
        QTest::keyClicks(fields->caEpi(), "12345");
        focusOn(fields->tecnica());
        QStringList flags;
        for (int i = 0; i < 5; ++i) flags << fields->requisito(i)->text();
        EXPECT_EQ(flags, QStringList({"N", "N", "S", "S", "S"}));
        confirma(d);
    });
    command(Section::Exposicao, Op::Include);
    Dataset& exposicoes = section(Section::Exposicao);
    ASSERT_EQ(exposicoes.recordCount(), 1);
    EXPECT_EQ(exposicoes.text("CA_EPI"), "12345");
    EXPECT_EQ(exposicoes.text("C15_9_A"), "N");
    EXPECT_EQ(exposicoes.text("C15_9_E"), "S");
    ASSERT_EQ(seen.size(), 1u);
    // The single dialog opened for this section carries the caption "Exposição".
    EXPECT_EQ(seen[0].caption, "Exposição");
}

// --- edit masks (no database) -----------------------------------------------

TEST(EditMaskTest, StoresWhatTheMaskSaysAndShowsWhatWasStored) {
    // Masks are written as pattern;flag;blank character. With flag 1 the stored text keeps the
    // literals, as the CEP keeps its hyphen. With 0 only the digits are stored. A mask showing
    // nothing but blanks stores an empty string.
    const struct {
        const char* mask;
        QString shown;
        QString stored;
    } cases[] = {
        {"99999-999;1;_", "12345-678", "12345-678"},  // the CEP keeps its hyphen
        {"99999-999;1;_", "_____-___", ""},
        {"9999.999999-9/99;0;_", "1234.567890-1/23", "1234567890123"},  // the CAT number does not
        {"9999.999999-9/99;0;_", "____.______-_/__", ""},
    };
    for (const auto& c : cases) {
        const EditMask mask{QString(c.mask)};
        EXPECT_EQ(mask.stored(c.shown), c.stored) << c.mask << " " << c.shown.toStdString();
        // The round trip from stored text back to shown text is checked only for non-empty stored
        // values.
        if (!c.stored.isEmpty()) {
            EXPECT_EQ(mask.shown(c.stored), c.shown) << c.mask;
        }
    }
    // The Qt form of the mask turns each 9 into 0 and drops the middle flag, keeping the blank
    // character.
    EXPECT_EQ(EditMask(QString("9999.999999-9/99;0;_")).qtMask(), "0000.000000-0/00;_");
    // catNumberText shows a stored CAT number through the mask, and the trailing spaces of the
    // stored text do not reach the shown text.
    EXPECT_EQ(catNumberText(QString("1234567890123   ")), "1234.567890-1/23");
}

}  // namespace
