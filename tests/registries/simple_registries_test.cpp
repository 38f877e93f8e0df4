// The sector, CBO, doctor and responsible-professional registries, driven
// through their screens over a real company database.
#include "company_db.h"
#include "qt_printers.h"
#include "scripted_prompts.h"

#include "controls/TEDbComboBox.h"
#include "controls/TeDBEditZero.h"
#include "controls/TeDBNavegador.h"
#include "controls/field_link.h"
#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/sDM.h"
#include "registries/sCadCBO.h"
#include "registries/sCadMedico.h"
#include "registries/sCadResponsavel.h"
#include "registries/sCadProcedimento.h"
#include "registries/sCadSetor.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

// Readable failures.

namespace {

using Factory = std::function<std::unique_ptr<RegistryScreen>(TfrmDM&)>;

// Turns a screen type into a Factory, so the case tables below can list screens as data and build
// each one only when its case runs, on that case's own data module.
template <class Screen>
Factory make() {
    // The lambda captures nothing; each call builds a fresh screen on the dm passed in and hands
    // ownership to the caller through the unique_ptr.
    return [](TfrmDM& dm) { return std::make_unique<Screen>(dm); };
}

// The control bound to `column`, found through the link every data-aware
// control owns.
template <class W = QWidget>
W* control(const QWidget& screen, const QString& column) {
    // Searches every FieldLink under the screen, at any depth, and compares column names without
    // regard to case, so "codigo" and "CODIGO" find the same control. The first match wins, and
    // its link's parent is cast to W, so a control of another type yields nullptr just as an
    // unbound column does.
    for (FieldLink* link : screen.findChildren<FieldLink*>())
        if (link->field().compare(column, Qt::CaseInsensitive) == 0) return qobject_cast<W*>(link->parent());
    // Callers read nullptr either as a failed lookup or, in the first test, as "this screen has no
    // such control", where the if-blocks simply skip the check.
    return nullptr;
}

// Holds one open screen at a time, and every helper acts on `screen`, so open must come before
// bar, field, type or pickNext.
class SimpleRegistriesTest : public DataModuleDbTest {
public:  // the tables of cases act on the fixture from lambdas
    // The screen was built from *dm, so it is released before the base tear-down runs, never
    // after.
    void TearDown() override {
        screen.reset();
        DataModuleDbTest::TearDown();
    }

    // Each case of a table on a database of its own.
    void startOver(int caseNumber) {
        // Reuses the whole tear-down, screen included, so the cases of one table can run one after
        // another inside a single test.
        TearDown();
        // Fresh prompts, so the answers and messages of the previous case cannot leak into this
        // case's expectations.
        prompts = ScriptedPrompts();
        // Each case gets its own copy, named by its number: case 3 works on "case3.gdb" in the
        // fixture's directory, so rows written by one case are never seen by the next.
        dbPath = copyCompanyDatabase(dir.path(), QString("case%1.gdb").arg(caseNumber));
        // Runs only after dbPath names the new copy.
        startDataModule();
    }

    // Replaces and so destroys any screen already open, then shows the new one and waits until it
    // is the active window, because focus-driven steps such as type and the NIT check on exit need
    // keyboard focus to land.
    RegistryScreen& open(const Factory& factory) {
        screen = factory(*dm);
        screen->show();
        screen->activateWindow();
        // EXPECT rather than ASSERT: a window that never becomes active is reported, but the
        // screen is still returned and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        return *screen;
    }

    // The navigator with the include, alter, save, cancel and delete buttons used below; it may be
    // called only while a screen is open.
    TeDBNavegador& bar() { return *screen->navigator(); }
    // A real mouse click, so the button reacts just as it does for the user.
    void click(QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    template <class W = QWidget>
    W* field(const QString& column) {
        W* w = control<W>(*screen, column);
        // The failure message names the missing column, which the bare lookup cannot do; the
        // nullptr is still returned.
        EXPECT_NE(w, nullptr) << column.toStdString();
        return w;
    }
    // Types as a user does: focus, select all, then one key click per character, so the typed text
    // replaces what the field held and the field's key handling runs for each character. Typing
    // "2" into a NIVEL that holds "1" leaves "2".
    void type(const QString& column, const QString& text) {
        auto* edit = field<QLineEdit>(column);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Picks the next item of a list with the keyboard, as the user does.
    void pickNext(const QString& column) {
        auto* list = field<TEDbComboBox>(column);
        list->setFocus();
        // One Down arrow moves from the current item to the next; on STATUS that goes from "Ativo"
        // to "Inativo", which stores "I" in place of "A" in the third test.
        QTest::keyClick(list, Qt::Key_Down);
    }

    // The open screen; it is reset in TearDown and at the end of each loop that opens one screen
    // after another.
    std::unique_ptr<RegistryScreen> screen;
};

// What the user sees of each screen and how its codes are formed.
TEST_F(SimpleRegistriesTest, EachScreenShowsItsFieldsGridAndCodeSettings) {
    // One row of a registry's form: the label text, the bound column and the exact class name
    // expected of its control.
    struct Field {
        const char* label;
        const char* column;
        const char* control;
    };
    // What each registry should show: caption, the navigator's code settings, the generator named
    // in the definition (empty for CBO, whose code is typed), the form rows in order, and the grid
    // headings.
    const struct {
        const char* name;
        Factory factory;
        const char* caption;
        RegistryCodeSettings code;
        const char* generator;
        std::vector<Field> fields;
        QStringList headings;
    } screens[] = {
        {"setor", make<TfrmCadSetor>(), "Cadastro de Setor", {nDbInteger, 5, "99999", false}, "GEN_SETOR_ID",
         {{"Código:", "CODIGO", "DbLineEdit"}, {"Descrição:", "NOME", "DbLineEdit"},
          {"CNPJ/CEI:", "CPF_CNPJ", "DbLineEdit"}},
         {"Código", "Nome", "CNPJ/CEI"}},
        {"cbo", make<TfrmCadCBO>(), "Cadastro de CBO", {nDbStrzero, 6, "999999", true}, "",
         {{"Código:", "CODIGO", "TeDBEditZero"}, {"Descrição:", "NOME", "DbLineEdit"},
          {"Nível:", "NIVEL", "DbLineEdit"}},
         {"Código", "Descrição", "Nível"}},
        {"medico", make<TfrmCadMedico>(), "Cadastro de Médico", {nDbInteger, 5, "99999", false}, "GEN_MEDICO_ID",
         {{"Código:", "CODIGO", "DbLineEdit"}, {"Nome:", "NOME", "DbLineEdit"}, {"NIT:", "NIT", "DbLineEdit"},
          {"Conselho de Classe:", "COSELHO_CLASSE", "DbLineEdit"}, {"Status:", "STATUS", "TEDbComboBox"}},
         {"Código", "Nome", "Status", "Conselho de Classe", "NIT", "CPF"}},
        {"responsavel", make<TfrmCadResponsavel>(), "Cadastro de Responsáveis", {nDbInteger, 5, "99999", false},
         "GEN_RESPONSAVEL_ID",
         {{"Código:", "CODIGO", "DbLineEdit"}, {"Nome:", "NOME", "DbLineEdit"}, {"NIT:", "NIT", "DbLineEdit"},
          {"Conselho de Classe:", "CONSELHO_CLASSE", "DbLineEdit"}, {"Status:", "STATUS", "TEDbComboBox"}},
         {"Código", "Nome", "Status", "Conselho de Classe", "NIT", "CPF"}},
    };
    // All four registries are opened in turn on the same database, and the screen is reset at the
    // end of each pass so the next open starts clean.
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        RegistryScreen& r = open(s.factory);
        EXPECT_EQ(r.windowTitle(), QString(s.caption));
        EXPECT_EQ(r.size(), QSize(800, 500)) << "the designed size after the screen preparation";
        EXPECT_EQ(r.definition().generator, QString(s.generator));

        TeDBNavegador& nav = bar();
        EXPECT_EQ(nav.nDbCodigoTipo(), s.code.tipo);
        EXPECT_EQ(nav.nDbCodigoTamanho(), s.code.tamanho);
        EXPECT_EQ(nav.nDbCodigoMascara(), s.code.mascara);
        EXPECT_EQ(nav.nDbCodigoEdita(), s.code.edita);
        EXPECT_EQ(nav.codeField(), QString("CODIGO"));
        EXPECT_EQ(nav.nameField(), QString("NOME"));
        // Every screen is expected to grant all four kinds of access.
        EXPECT_TRUE(nav.nAcessoIncluir() && nav.nAcessoAlterar() && nav.nAcessoExcluir() && nav.nAcessoConsulta());

        // Only the first QFormLayout found under the Cadastro page is checked.
        auto* form = r.cadastroPage()->findChild<QFormLayout*>();
        ASSERT_NE(form, nullptr);
        // Doctors and responsibles end with their eSocial group, a row of its own.
        const bool esocial = QString(s.name) == u"medico" || QString(s.name) == u"responsavel";
        // Only medico and responsavel carry the extra row, so for them the count is their fields
        // plus one: 5 + 1 = 6.
        ASSERT_EQ(form->rowCount(), int(s.fields.size()) + (esocial ? 1 : 0));
        if (esocial) {
            // The group must be the widget spanning the last row, after all the field rows.
            auto* group = qobject_cast<QGroupBox*>(form->itemAt(form->rowCount() - 1, QFormLayout::SpanningRole)->widget());
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->title(), QString("eSocial"));
        }
        // Rows are matched by position: row i must carry the label of field i and the very control
        // bound to its column, and that control's class name must match the expected text exactly.
        for (int i = 0; i < int(s.fields.size()); ++i) {
            const Field& f = s.fields[size_t(i)];
            QWidget* w = form->itemAt(i, QFormLayout::FieldRole)->widget();
            auto* label = qobject_cast<QLabel*>(form->itemAt(i, QFormLayout::LabelRole)->widget());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), QString::fromUtf8(f.label));
            EXPECT_EQ(w, control(r, f.column)) << f.column;
            EXPECT_STREQ(w->metaObject()->className(), f.control) << f.column;
        }
        // Only the CBO screen has a TeDBEditZero code; its width of 6 agrees with the six-digit
        // code size and mask in the table.
        if (auto* zero = control<TeDBEditZero>(r, "CODIGO")) {
            EXPECT_EQ(zero->eTamanhoCampo(), 6);
        }
        // Only the professionals' screens have STATUS; items and stored values pair by position,
        // so "Ativo" stores "A".
        if (auto* status = control<TEDbComboBox>(r, "STATUS")) {
            EXPECT_EQ(status->Items(), (QStringList{"Ativo", "Inativo"}));
            EXPECT_EQ(status->Values(), (QStringList{"A", "I"}));
        }

        // The headings are read from the grid's model in column order, so an extra, missing or
        // reordered column fails the comparison.
        QStringList headings;
        for (int c = 0; c < r.grid()->model()->columnCount(); ++c)
            headings << r.grid()->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(headings, s.headings);
        screen.reset();
    }
}

// The Consulta page shows every name, NIT and heading whole: each column is
// as wide as its heading and its texts.
TEST_F(SimpleRegistriesTest, ConsultaColumnsAreAsWideAsTheirTexts) {
    // Each case inserts a single record whose name is long, so a column sized only to its heading
    // would cut the name.
    const struct {
        const char* name;
        Factory factory;
        const char* insert;
    } cases[] = {
        {"medico", make<TfrmCadMedico>(),
         "insert into medico (codigo, nome, coselho_classe, nit, status) values (1, "
         "'ANTONIO JOSE DE ALBUQUERQUE CAVALCANTI', 'CRM 12345', '12345678901', 'A')"},
        {"responsavel", make<TfrmCadResponsavel>(),
         "insert into responsavel (codigo, nome, conselho_classe, nit, status) values (1, "
         "'MARIA DAS GRACAS WANDERLEY ALBUQUERQUE', 'CREA 1234', '98765432109', 'A')"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A database per case; the check below for exactly one grid row depends on it.
        startOver(++n);
        run(c.insert);
        RegistryScreen& r = open(c.factory);
        r.pageControl()->setCurrentWidget(r.consultaPage());
        QTableView* grid = r.grid();
        ASSERT_EQ(grid->model()->rowCount(), 1);
        // Lets pending events, such as those of the page switch, be handled before the widths are
        // read.
        QCoreApplication::processEvents();
        for (int col = 0; col < grid->model()->columnCount(); ++col) {
            const QString heading = grid->model()->headerData(col, Qt::Horizontal).toString();
            const QString text = grid->model()->index(0, col).data().toString();
            SCOPED_TRACE(heading.toStdString());
            // Two bounds per column: at least the header's size hint, so the heading shows whole,
            // and strictly wider than the text's advance in the grid's font, leaving room beyond
            // the bare glyphs.
            EXPECT_GE(grid->columnWidth(col), grid->horizontalHeader()->sectionSizeHint(col));
            EXPECT_GT(grid->columnWidth(col), grid->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        }
        screen.reset();
    }
}

// Every statement of every registry, through the buttons: include, alter
// and delete, each committed at once.
TEST_F(SimpleRegistriesTest, IncludeAlterAndDeleteReachTheDatabase) {
    // One registry's round trip. `stored` joins the row's columns with '|' in SQL, so a whole row
    // compares as one string.
    struct Case {
        const char* name;
        Factory factory;
        const char* table;
        std::function<void(SimpleRegistriesTest&)> fill;    // a new record
        const char* stored;                                 // select list, as "|"-joined text
        const char* expectedAfterInsert;
        std::function<void(SimpleRegistriesTest&)> change;  // an alteration
        const char* expectedAfterUpdate;
    };
    const Case cases[] = {
        {"setor", make<TfrmCadSetor>(), "SETOR",
         [](SimpleRegistriesTest& t) {
             t.type("NOME", "SOLDA");
             t.type("CPF_CNPJ", "12.abc.345/0001-88");  // a CNPJ's letters go in upper case
         },
         "NOME || '|' || CPF_CNPJ", "SOLDA|12.ABC.345/0001-88",
         [](SimpleRegistriesTest& t) { t.type("CPF_CNPJ", "123.456.789-09"); }, "SOLDA|123.456.789-09"},
        {"cbo", make<TfrmCadCBO>(), "CBO",
         [](SimpleRegistriesTest& t) {
             // The CBO code is typed; "12" is stored padded to six digits, "000012", as
             // expectedAfterInsert shows.
             t.type("CODIGO", "12");
             t.type("NOME", "OCUPACAO DE TESTE");
             t.type("NIVEL", "1");
         },
         "CODIGO || '|' || NOME || '|' || NIVEL", "000012|OCUPACAO DE TESTE|1",
         [](SimpleRegistriesTest& t) { t.type("NIVEL", "2"); }, "000012|OCUPACAO DE TESTE|2"},
        {"medico", make<TfrmCadMedico>(), "MEDICO",
         [](SimpleRegistriesTest& t) {
             t.type("NOME", "DRA. ANA LIMA");
             t.type("NIT", "12345678900");
             t.type("COSELHO_CLASSE", "CRM 45678");
             t.type("CPF", "52998224725");
             t.type("NR_CRM", "45678");
         },
         "NOME || '|' || NIT || '|' || COSELHO_CLASSE || '|' || STATUS || '|' || CPF || '|' || NR_CRM",
         "DRA. ANA LIMA|12345678900|CRM 45678|A|52998224725|45678",
         [](SimpleRegistriesTest& t) { t.pickNext("STATUS"); },
         "DRA. ANA LIMA|12345678900|CRM 45678|I|52998224725|45678"},
        {"responsavel", make<TfrmCadResponsavel>(), "RESPONSAVEL",
         [](SimpleRegistriesTest& t) {
             t.type("NOME", "ENG. CARLOS SOUZA");
             t.type("NIT", "10987654320");
             t.type("CONSELHO_CLASSE", "CREA 9876");
             t.type("CPF", "01234567890");
             t.type("NR_OC", "9876");
         },
         "NOME || '|' || NIT || '|' || CONSELHO_CLASSE || '|' || STATUS || '|' || CPF || '|' || NR_OC",
         "ENG. CARLOS SOUZA|10987654320|CREA 9876|A|01234567890|9876",
         [](SimpleRegistriesTest& t) { t.pickNext("STATUS"); },
         "ENG. CARLOS SOUZA|10987654320|CREA 9876|I|01234567890|9876"},
        // The procedures of Table 27: the official code, typed by the user.
        {"procedimento", make<TfrmCadProcedimento>(), "PROCEDIMENTO",
         [](SimpleRegistriesTest& t) {
             // "281" comes back as "0281", padded to four digits.
             t.type("CODIGO", "281");
             t.type("NOME", "AUDIOMETRIA TONAL");
         },
         "CODIGO || '|' || NOME", "0281|AUDIOMETRIA TONAL",
         [](SimpleRegistriesTest& t) { t.type("NOME", "AUDIOMETRIA TONAL LIMIAR"); },
         "0281|AUDIOMETRIA TONAL LIMIAR"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver(++number);
        open(c.factory);
        // Counted before the include, to compare with the count after the delete.
        const int rowsBefore = screen->dataset()->recordCount();
        click(bar().nbIncluir());
        c.fill(*this);
        click(bar().nbGravar());
        // ASSERT: if the dataset did not return to Browse, the save failed and the rest of the
        // case would test nothing.
        ASSERT_EQ(screen->dataset()->state(), Dataset::State::Browse);
        // Read after the save, so it is the code the record ended with, whether assigned by the
        // database or padded. It is quoted in the where clause, so one clause serves text codes
        // such as "000012" as well as integer codes.
        const QString code = screen->dataset()->text("CODIGO");
        const QString where = QString(" from %1 where CODIGO = '%2'").arg(c.table, code);
        // The row is read back by a query, not from the screen's controls.
        EXPECT_EQ(committed(QString("select ") + c.stored + where).toString(), QString(c.expectedAfterInsert));

        click(bar().nbAlterar());
        c.change(*this);
        click(bar().nbGravar());
        EXPECT_EQ(committed(QString("select ") + c.stored + where).toString(), QString(c.expectedAfterUpdate));

        // The delete asks for confirmation; the scripted yes answers it.
        prompts.answers = {true};
        click(bar().nbExcluir());
        // The same where clause must now find nothing, and the dataset must be back to its count
        // from before the include.
        EXPECT_EQ(committed("select count(*)" + where).toInt(), 0);
        EXPECT_EQ(screen->dataset()->recordCount(), rowsBefore);
        // No message at all may appear anywhere in the round trip.
        EXPECT_TRUE(prompts.messages.empty());
    }
}

TEST_F(SimpleRegistriesTest, ASectorOnAnEmptyTableShowsOneThenTheGeneratorsNextValueAndSavesTheTriggersCode) {
    // A restart at 41 makes the sequence's next value 42, as the expectation below states.
    run("alter sequence GEN_SETOR_ID restart with 41");
    open(make<TfrmCadSetor>());
    ASSERT_TRUE(screen->dataset()->isEmpty());
    auto* code = field<QLineEdit>("CODIGO");
    auto* name = field<QLineEdit>("NOME");
    QStringList shown;
    // Collects each non-empty text the code field shows, to see the order in which codes appear.
    QObject::connect(code, &QLineEdit::textChanged, [&](const QString& t) {
        if (!t.isEmpty()) shown << t;
    });

    click(bar().nbIncluir());
    EXPECT_EQ(shown, (QStringList{"1", "42"})) << "1 on the empty table, then, on entering the name, 41 + 1";
    EXPECT_TRUE(name->hasFocus());
    // The code field is disabled, so the user cannot type a code that the trigger would replace.
    EXPECT_FALSE(code->isEnabled()) << "the trigger gives the code";

    QTest::keyClicks(name, "ALMOXARIFADO");
    click(bar().nbGravar());
    // After the save the field shows the code the database kept, not the 1 first shown.
    EXPECT_EQ(code->text(), QString("42"));
    EXPECT_EQ(committed("select NOME from SETOR where CODIGO = 42").toString(), QString("ALMOXARIFADO"));
}

TEST_F(SimpleRegistriesTest, TheCboCodeIsTypedPaddedAndMayBeCorrected) {
    open(make<TfrmCadCBO>());
    auto* code = field<TeDBEditZero>("CODIGO");
    click(bar().nbIncluir());
    // Follows from the copied database's data: its highest CBO code plus one.
    EXPECT_EQ(code->text(), QString("992226")) << "the last code plus one";
    EXPECT_TRUE(code->hasFocus());

    // A code that exists: explained, then the server's error goes on, and
    // the new entry waits to be corrected.
    code->selectAll();
    QTest::keyClicks(code, "10105");
    // Leaving with Tab pads to six digits: "10105" becomes "010105".
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->text(), QString("010105"));
    type("NOME", "REPETIDO");
    // A duplicate code makes the click throw fb::DbError after exactly one explanation; the
    // dataset stays in Insert with Gravar enabled, so the user can correct it.
    EXPECT_THROW(click(bar().nbGravar()), fb::DbError);
    EXPECT_EQ(prompts.texts(), QStringList{"Erro!\rJá existe um CBO cadastrado com este código"});
    EXPECT_EQ(screen->dataset()->state(), Dataset::State::Insert);
    EXPECT_TRUE(bar().nbGravar()->isEnabled());

    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, "7");
    QTest::keyClick(code, Qt::Key_Tab);
    // The single digit "7" pads to "000007".
    EXPECT_EQ(code->text(), QString("000007"));
    click(bar().nbGravar());
    EXPECT_EQ(committed("select NOME from CBO where CODIGO = '000007'").toString(), QString("REPETIDO"));

    // The update is keyed by the old code, so the code itself can change.
    Dataset& cbo = *screen->dataset();
    // Edited through the dataset directly rather than through the bar.
    cbo.edit();
    cbo.setValue("CODIGO", "000008");
    click(bar().nbGravar());
    // No row is left under the old code; the same record now lives under the new one.
    EXPECT_EQ(committed("select count(*) from CBO where CODIGO = '000007'").toInt(), 0);
    EXPECT_EQ(committed("select NOME from CBO where CODIGO = '000008'").toString(), QString("REPETIDO"));

    // ...unless a function uses it.
    prompts = ScriptedPrompts();
    // A FUNCAO row now refers to "000008", so changing that code must be refused.
    run("insert into FUNCAO (NOME, CBO) values ('SOLDADOR', '000008')");
    cbo.edit();
    cbo.setValue("CODIGO", "000009");
    EXPECT_THROW(click(bar().nbGravar()), fb::DbError);
    EXPECT_EQ(prompts.texts(), QStringList{"Erro!\rVerifique se este CBO está cadastrado"});
    // Still in Edit after the refusal; Cancel then leaves the record under "000008" untouched.
    EXPECT_EQ(cbo.state(), Dataset::State::Edit);
    click(bar().nbCancelar());
    EXPECT_EQ(committed("select NOME from CBO where CODIGO = '000008'").toString(), QString("REPETIDO"));
}

// A record still referred to stays; only the sector and the CBO code have
// an explanation of their own, the others show the server's error alone.
TEST_F(SimpleRegistriesTest, DeletingARecordInUseIsRefusedAndTheRecordStays) {
    // Each case holds the code as it must appear in SQL (CBO's text code in quotes, the others
    // bare), the rows that refer to it, and the messages expected before the server's error.
    const struct {
        const char* name;
        Factory factory;
        const char* table;
        const char* code;
        QStringList setup;
        QStringList explanation;
    } cases[] = {
        {"sector named as a PPP's current sector", make<TfrmCadSetor>(), "SETOR", "6",
         {"insert into SETOR (NOME) values ('ALMOXARIFADO')",
          "insert into MOV (CODIGO, COD_EMPRESA, SETOR_ATUAL) values (1, 1, 6)"},
         {"Erro!\rVerifique se não existe nenhum PPP com o campo: Setor Atual, referenciando-se a este Setor"}},
        {"doctor of a PPP's item 18", make<TfrmCadMedico>(), "MEDICO", "4",
         {"insert into MEDICO (NOME, STATUS) values ('DR. JOSE', 'A')",
          "insert into MOV (CODIGO, COD_EMPRESA) values (1, 1)",
          "insert into MOV_MEDICO (COD_MOV, COD_MEDICO) values (1, 4)"},
         {}},
        {"responsible of a PPP's item 16", make<TfrmCadResponsavel>(), "RESPONSAVEL", "2",
         {"insert into RESPONSAVEL (NOME, STATUS) values ('ENG. MARIA', 'A')",
          "insert into MOV (CODIGO, COD_EMPRESA) values (1, 1)",
          "insert into MOV_RESPONSAVEL (COD_MOV, COD_RESPONSAVEL) values (1, 2)"},
         {}},
        {"CBO code of a function", make<TfrmCadCBO>(), "CBO", "'010105'",
         {"insert into FUNCAO (NOME, CBO) values ('OFICIAL', '010105')"},
         {"Erro!\rVerifique se não existe nenhuma Função cadastrada com este código de CBO"}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver(++number);
        // The company comes first, since the MOV rows of the setup name COD_EMPRESA 1.
        run("insert into EMPRESA (CODIGO, NOME) values (1, 'ACME')");
        for (const QString& sql : c.setup) run(sql);
        open(c.factory);
        // Quotes are stripped for locate, so "'010105'" is looked up as 010105; the ASSERT
        // confirms the setup row carries the case's code.
        ASSERT_TRUE(screen->dataset()->locate("CODIGO", QString(c.code).remove('\'')));
        const int rows = screen->dataset()->recordCount();
        const int row = screen->dataset()->row();

        // Confirms the delete, so the refusal comes from the database and not from the user.
        prompts.answers = {true};
        EXPECT_THROW(click(bar().nbExcluir()), fb::DbError) << "the server's error goes on";
        // Empty for the doctor and the responsible: no message at all, only the thrown error.
        EXPECT_EQ(prompts.texts(), c.explanation);
        EXPECT_EQ(screen->dataset()->recordCount(), rows);
        // Count and current row unchanged: the record stays where it was in the grid.
        EXPECT_EQ(screen->dataset()->row(), row);
        EXPECT_EQ(committed(QString("select count(*) from %1 where CODIGO = %2").arg(c.table, c.code)).toInt(), 1);
        // Delete stays enabled after the refusal.
        EXPECT_TRUE(bar().nbExcluir()->isEnabled());
    }
}

TEST_F(SimpleRegistriesTest, ANewDoctorOrResponsibleStartsActive) {
    const struct {
        const char* name;
        Factory factory;
        const char* table;
    } cases[] = {{"medico", make<TfrmCadMedico>(), "MEDICO"},
                 {"responsavel", make<TfrmCadResponsavel>(), "RESPONSAVEL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No startOver here: both cases share one database and write to different tables.
        run(QString("insert into %1 (NOME, STATUS) values ('ANTIGO', 'I')").arg(c.table));
        open(c.factory);
        auto* status = field<TEDbComboBox>("STATUS");
        // The record shown is the inactive one, so the "Ativo" after including comes from the
        // include itself and is not carried over from that record.
        EXPECT_EQ(status->currentText(), QString("Inativo")) << "the record shown";

        click(bar().nbIncluir());
        EXPECT_EQ(status->currentText(), QString("Ativo"));
        type("NOME", "NOVO");
        click(bar().nbGravar());
        const QString code = screen->dataset()->text("CODIGO");
        EXPECT_EQ(committed(QString("select STATUS from %1 where CODIGO = %2").arg(c.table, code)).toString(),
                  QString("A"));
        // Column 2 of the grid is Status, per the headings of the first test; the new record's row
        // shows "A" there.
        EXPECT_EQ(screen->grid()->model()->data(screen->grid()->model()->index(screen->dataset()->row(), 2)).toString(),
                  QString("A"));
        screen.reset();
    }
}

// "Conselho de Classe" keeps a registration with its state whole; typing
// beyond what the column keeps stops at its length, so nothing is cut
// unseen when it is saved.
TEST_F(SimpleRegistriesTest, TheCouncilRegistrationIsKeptWholeAndTheFieldTakesNoMoreThanItsColumn) {
    const struct {
        const char* name;
        Factory factory;
        const char* table;
        const char* column;
    } cases[] = {{"medico", make<TfrmCadMedico>(), "MEDICO", "COSELHO_CLASSE"},
                 {"responsavel", make<TfrmCadResponsavel>(), "RESPONSAVEL", "CONSELHO_CLASSE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.factory);
        click(bar().nbIncluir());
        type("NOME", "NOVO");
        // The whole registration, state included, 14 characters, must be saved unchanged.
        type(c.column, "CREA 123456/MG");
        click(bar().nbGravar());
        const QString where = QString(" from %1 where CODIGO = %2").arg(c.table, screen->dataset()->text("CODIGO"));
        EXPECT_EQ(committed(QString("select ") + c.column + where).toString(), QString("CREA 123456/MG"));

        click(bar().nbAlterar());
        // Thirty-five characters typed, 30 kept: the field stops taking characters at the column's
        // length.
        type(c.column, QString(35, u'X'));
        EXPECT_EQ(field<QLineEdit>(c.column)->text(), QString(30, u'X'));
        click(bar().nbGravar());
        EXPECT_EQ(committed(QString("select ") + c.column + where).toString(), QString(30, u'X'));
        // No message may appear, so the save neither warns nor cuts.
        EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join("; ").toStdString();
        screen.reset();
    }
}

// A mistyped NIT is caught as the field is left; the user decides.
TEST_F(SimpleRegistriesTest, TheProfessionalsNitIsCheckedOnExit) {
    const struct {
        const char* name;
        Factory factory;
    } cases[] = {{"medico", make<TfrmCadMedico>()}, {"responsavel", make<TfrmCadResponsavel>()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh prompts per case, so questionsAsked counts only this case's questions.
        prompts = ScriptedPrompts();
        open(c.factory);
        click(bar().nbIncluir());
        type("NOME", "NOVO");
        // This NIT differs from the one accepted below only in its last digit.
        type("NIT", "39825979192");
        // "No" to the question of whether to keep the NIT.
        prompts.answers = {false};
        // Moving focus out of NIT triggers the check; processEvents lets the focus-out handling
        // run before the checks.
        field("NOME")->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts.questionsAsked,
                  QStringList{"O NIT informado não confere com os dígitos verificadores. Deseja mantê-lo?"});
        EXPECT_EQ(prompts.questionDefaults, std::vector{DefaultAnswer::No});
        // Answering No sends focus back to the NIT field.
        EXPECT_EQ(QApplication::focusWidget(), field("NIT")) << "No: back to the NIT";

        type("NIT", "39825979191");
        field("NOME")->setFocus();
        QCoreApplication::processEvents();
        // Still one question: the second NIT raised none.
        EXPECT_EQ(prompts.questionsAsked.size(), 1) << "a right NIT passes";
        // Cancel drops the unsaved record before the screen is reset.
        click(bar().nbCancelar());
        screen.reset();
    }
}

}  // namespace
