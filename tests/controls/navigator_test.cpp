/*
 * Tests TeDBNavegador, the record toolbar: its fixed layout, the rules that enable its buttons,
 * and what each button does to a real SETOR or CBO table. Host builds a screen with Cadastro and
 * Consulta pages, a code edit, a name edit and a grid, all wired to the bar. NavigatorTest owns
 * the connection, transaction, dataset and host, and tears them down host first. Case tables call
 * startOver so each case runs on its own copy of the company database with fresh prompts. Prompt
 * answers and inputs are scripted before the click that asks for them.
 */
#include "company_db.h"
#include "qt_printers.h"
#include "scripted_prompts.h"

#include "controls/TeDBNavegador.h"
#include "controls/db_line_edit.h"
#include "data/dataset/dataset.h"
#include "data/dataset/dataset_model.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

// Readable failures.

namespace {

// Scripted prompts that also keep the titles the bar gives its questions.
class TitledPrompts : public ScriptedPrompts {
public:
    // One title per question or input box, in call order, across both kinds.
    QStringList titles;
    bool question(const QString& text, const QString& title = {},
                  DefaultAnswer defaultAnswer = DefaultAnswer::Yes) override {
        titles << title;
        return ScriptedPrompts::question(text, title, defaultAnswer);
    }
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     const QString& initial = {}) override {
        titles << title;
        return ScriptedPrompts::inputText(title, prompt, initial);
    }
};

// Drops the access-key ampersands, so "&Incluir" compares as "Incluir".
QString plain(QString caption) { return caption.remove(u'&'); }

// Lists the captions in the bar's own order, so expected lists must be written in that order too.
QStringList enabledButtons(const TeDBNavegador& bar) {
    QStringList out;
    for (const QToolButton* b : bar.buttons())
        if (b->isEnabled()) out << plain(b->text());
    return out;
}

// Focus checks need an active window, because Qt reports no focus in an inactive one.
void showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// The SETOR insert omits CODIGO, so the code comes from the trigger; update and delete are keyed
// by OLD_CODIGO.
DatasetStatements setorStatements() {
    return {"select * from SETOR order by CODIGO",
            "insert into SETOR\n  (NOME, CPF_CNPJ)\nvalues\n  (:NOME, :CPF_CNPJ)",
            "update SETOR\nset\n  NOME = :NOME,\n  CPF_CNPJ = :CPF_CNPJ\nwhere\n  CODIGO = :OLD_CODIGO",
            "delete from SETOR\nwhere\n  CODIGO = :OLD_CODIGO",
            {}};
}

// CBO writes CODIGO itself on insert and update, because that code is typed and padded rather than
// generated.
DatasetStatements cboStatements() {
    return {"select * from CBO order by CODIGO",
            "insert into CBO\n  (CODIGO, NOME, NIVEL)\nvalues\n  (:CODIGO, :NOME, :NIVEL)",
            "update CBO\nset\n  CODIGO = :CODIGO,\n  NOME = :NOME,\n  NIVEL = :NIVEL\nwhere\n  CODIGO = :OLD_CODIGO",
            "delete from CBO\nwhere\n  CODIGO = :OLD_CODIGO",
            {}};
}

// A window holding the bar the way a screen does: the bar, the pages, a code
// and a name field on "Cadastro" and a grid on "Consulta".
struct Host {
    QWidget window;
    TeDBNavegador* bar;
    QTabWidget* pages;
    QWidget* cadastro;
    QWidget* consulta;
    DbLineEdit* code;
    DbLineEdit* name;
    QTableView* grid;

    // The grid shows the same dataset as the two edits, so the bar's moves show in both.
    Host(Prompts& prompts, Dataset* dataset, const QString& codeField, const QString& nameField) {
        auto* layout = new QVBoxLayout(&window);
        bar = new TeDBNavegador(prompts, &window);
        pages = new QTabWidget(&window);
        cadastro = new QWidget;
        consulta = new QWidget;
        pages->addTab(cadastro, "a");
        pages->addTab(consulta, "b");
        auto* fields = new QVBoxLayout(cadastro);
        code = new DbLineEdit(dataset, codeField, cadastro);
        name = new DbLineEdit(dataset, nameField, cadastro);
        fields->addWidget(code);
        fields->addWidget(name);
        grid = new QTableView(consulta);
        // The grid shows the code and name fields under the captions Código and Nome.
        grid->setModel(new DatasetModel(dataset, {{codeField, "Código"}, {nameField, "Nome"}}, grid));
        layout->addWidget(bar);
        layout->addWidget(pages);

        bar->setNPageControl(pages);
        bar->setNTabSheetCadastro(cadastro);
        bar->setNTabSheetConsulta(consulta);
        bar->setNDbGridConsulta(grid);
        bar->setNDbEditCodigo(code);
        bar->setNDbEditNome(name);
        bar->setDataSource(dataset);
    }
};

// The members are public so that the lambdas in the case tables can reach them.
class NavigatorTest : public CompanyDbTest {
public:  // the tables of cases act on the fixture from lambdas
    void SetUp() override {
        CompanyDbTest::SetUp();
        conn = connect();
        tx = std::make_unique<fb::Transaction>(conn);
    }
    // The host goes before the dataset its widgets point at, and the dataset goes before the
    // transaction and the connection.
    void TearDown() override {
        host.reset();
        dataset.reset();
        tx.reset();
        conn.close();
    }

    // For tables of cases: each case on a database of its own, with the
    // scripted prompts cleared.
    void startOver(int caseNumber) {
        // The old host, dataset and transaction are dropped before the connection is replaced.
        // Each case copies the database to its own file, so one case's inserts and deletes never
        // reach the next.
        TearDown();
        prompts = TitledPrompts();
        dbPath = copyCompanyDatabase(dir.path(), QString("case%1.gdb").arg(caseNumber));
        conn = connect();
        tx = std::make_unique<fb::Transaction>(conn);
    }

    void addSetores(const QStringList& names) {
        fb::Statement insert(*tx, "insert into SETOR (NOME) values (:NOME)");
        for (const QString& n : names) {
            insert.setParameter("NOME", n);
            insert.execute();
        }
    }

    // Sector codes come from the trigger: 6, 7, 8... in a new database.
    void openSetor(const QStringList& names = {}) {
        addSetores(names);
        open(setorStatements(), "CODIGO", "NOME");
        // Integer codes locked against typing, as a screen with generated codes has.
        host->bar->setNDbCodigoTipo(nDbInteger);
        host->bar->setNDbCodigoEdita(false);
    }

    // Zero-padded codes of width 6 under the mask 999999, matching the six-digit CBO codes.
    void openCbo() {
        open(cboStatements(), "CODIGO", "NOME");
        host->bar->setNDbCodigoTipo(nDbStrzero);
        host->bar->setNDbCodigoTamanho(6);
        host->bar->setNDbCodigoMascara("999999");
    }

    void open(const DatasetStatements& statements, const QString& codeField, const QString& nameField) {
        dataset = std::make_unique<Dataset>();
        dataset->setStatements(statements);
        dataset->setTransaction(tx.get());
        dataset->open();
        host = std::make_unique<Host>(prompts, dataset.get(), codeField, nameField);
    }

    TeDBNavegador& bar() { return *host->bar; }
    void click(QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    fb::Connection conn;
    std::unique_ptr<fb::Transaction> tx;
    std::unique_ptr<Dataset> dataset;
    TitledPrompts prompts;
    std::unique_ptr<Host> host;
};

// Each button is 44 by 44 at top 2, and most stand 45 apart starting at left 3, so 3 + 45 = 48.
// Primeiro is the exception, standing 47 after Cancelar (183 to 230). Tab order follows the table.
TEST(NavigatorBar, ButtonsStandInTheirPlacesWithTheirCaptionsHintsAndTabOrder) {
    ScriptedPrompts prompts;
    TeDBNavegador bar(prompts);
    const struct {
        const char* caption;
        const char* hint;
        int left;
    } expected[] = {
        {"&Incluir", "Inclui um novo registro", 3},
        {"&Alterar", "Altera o registro", 48},
        {"&Gravar", "Grava o registro ", 93},
        {"&Excluir", "Exclui o registro", 138},
        {"&Cancelar", "Cancela a Inclusão ou Alteração do registro", 183},
        {"P&rimeiro", "Avança para o primeiro registro", 230},
        {"Anteri&or", "Avança para o registro anterior", 275},
        {"&Próximo", "Avança para o próximo registro", 320},
        {"Últi&mo", "Avança para o último registro", 365},
        {"A&tualizar", "Atualiza os registros", 410},
        {"Código", "Permite fazer uma pesquisa por código", 455},
        {"Nome", "Permite fazer uma pesquisa por nome", 500},
        {"Genérica", "Permite fazer uma pesquisa genérica", 545},
        {"&Fechar", "Fecha o formulário", 590},
    };
    EXPECT_EQ(bar.height(), 48);
    ASSERT_EQ(bar.buttons().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const QToolButton* b = bar.buttons()[i];
        EXPECT_EQ(b->text(), QString(expected[i].caption));
        EXPECT_EQ(b->toolTip(), QString(expected[i].hint)) << expected[i].caption;
        EXPECT_EQ(b->geometry(), QRect(expected[i].left, 2, 44, 44)) << expected[i].caption;
        EXPECT_FALSE(b->icon().isNull()) << expected[i].caption;
        if (i + 1 < std::size(expected)) {
            EXPECT_EQ(b->nextInFocusChain(), bar.buttons()[i + 1]) << "tab order after " << expected[i].caption;
        }
    }
    EXPECT_EQ(bar.nbIncluir(), bar.buttons().front());
    EXPECT_EQ(bar.nbFechar(), bar.buttons().back());
}

// Defaults: the code is zero-padded to 5 with mask 99999. Without a dataset only Código, Nome and
// Fechar are enabled. Genérica joins them once access to it is granted, and closing needs no
// question.
TEST(NavigatorBar, DefaultSettingsAndNoDatasetLeaveOnlyTheSearchesAndClosing) {
    ScriptedPrompts prompts;
    TeDBNavegador bar(prompts);
    EXPECT_TRUE(bar.nAcessoIncluir());
    EXPECT_TRUE(bar.nAcessoAlterar());
    EXPECT_TRUE(bar.nAcessoExcluir());
    EXPECT_TRUE(bar.nAcessoConsulta());
    EXPECT_FALSE(bar.nAcessoPesquisa());
    EXPECT_EQ(bar.nDbCodigoTipo(), nDbStrzero);
    EXPECT_EQ(bar.nDbCodigoTamanho(), 5);
    EXPECT_EQ(bar.nDbCodigoMascara(), QString("99999"));
    EXPECT_TRUE(bar.nDbCodigoEdita());
    EXPECT_EQ(enabledButtons(bar), (QStringList{"Código", "Nome", "Fechar"}));

    bar.setNAcessoPesquisa(true);
    EXPECT_TRUE(bar.nbPesquisa()->isEnabled());
    EXPECT_TRUE(bar.canClose()) << "nothing to lose without a dataset";
}

// The enabling rules, from buttons clicked on real tables.
TEST_F(NavigatorTest, EnablingFollowsThePositionAndTheState) {
    const QStringList always{"Código", "Nome", "Fechar"};
    const QStringList editing = QStringList{"Gravar", "Cancelar"} + always;
    const struct {
        const char* name;
        int rows;
        std::function<void(NavigatorTest&)> act;
        QStringList enabled;
    } cases[] = {
        {"empty table", 0, nullptr, QStringList{"Incluir", "Atualizar"} + always},
        {"one row", 1, nullptr, QStringList{"Incluir", "Alterar", "Excluir", "Atualizar"} + always},
        {"first row", 3, nullptr,
         QStringList{"Incluir", "Alterar", "Excluir", "Próximo", "Último", "Atualizar"} + always},
        {"middle row", 3, [](NavigatorTest& t) { t.click(t.bar().nbProximo()); },
         QStringList{"Incluir", "Alterar", "Excluir", "Primeiro", "Anterior", "Próximo", "Último", "Atualizar"} +
             always},
        {"last row", 3, [](NavigatorTest& t) { t.click(t.bar().nbUltimo()); },
         QStringList{"Incluir", "Alterar", "Excluir", "Primeiro", "Anterior", "Atualizar"} + always},
        {"back to the first by Anterior", 2,
         [](NavigatorTest& t) {
             t.click(t.bar().nbProximo());
             t.click(t.bar().nbAnterior());
         },
         QStringList{"Incluir", "Alterar", "Excluir", "Próximo", "Último", "Atualizar"} + always},
        {"inserting into an empty table", 0, [](NavigatorTest& t) { t.click(t.bar().nbIncluir()); }, editing},
        {"inserting", 3, [](NavigatorTest& t) { t.click(t.bar().nbIncluir()); }, editing},
        {"altering the middle row", 3,
         [](NavigatorTest& t) {
             t.click(t.bar().nbProximo());
             t.click(t.bar().nbAlterar());
         },
         editing},
        {"after cancelling an alteration", 3,
         [](NavigatorTest& t) {
             t.click(t.bar().nbAlterar());
             t.click(t.bar().nbCancelar());
         },
         QStringList{"Incluir", "Alterar", "Excluir", "Próximo", "Último", "Atualizar"} + always},
        {"without the access flags", 3,
         [](NavigatorTest& t) {
             t.bar().setNAcessoIncluir(false);
             t.bar().setNAcessoAlterar(false);
             t.bar().setNAcessoExcluir(false);
             t.bar().setNAcessoPesquisa(true);
             t.click(t.bar().nbProximo());
         },
         QStringList{"Primeiro", "Anterior", "Próximo", "Último", "Atualizar", "Código", "Nome", "Genérica",
                     "Fechar"}},
        {"closed dataset", 3, [](NavigatorTest& t) { t.dataset->close(); }, always},
    };
    // Numbers each case's database file.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver(++n);
        QStringList names;
        for (int i = 0; i < c.rows; ++i) names << QString("SETOR %1").arg(i + 1);
        openSetor(names);
        if (c.act) c.act(*this);
        EXPECT_EQ(enabledButtons(bar()), c.enabled);
    }
}

// Codes 6 and 7 exist, so Incluir proposes 8 and stores it as a number. The page turns to Cadastro
// and the grid is disabled. With the code locked, the name takes the focus. After Cancelar and
// setNDbCodigoEdita(true), the code is enabled and focused.
TEST_F(NavigatorTest, IncludeProposesTheNextCodeAndFocusesByWhetherTheCodeIsTyped) {
    openSetor({"A", "B"});  // codes 6 and 7
    showActive(host->window);
    host->pages->setCurrentWidget(host->consulta);
    click(bar().nbIncluir());
    EXPECT_EQ(dataset->state(), Dataset::State::Insert);
    EXPECT_EQ(dataset->value("CODIGO").toLongLong(), 8) << "stored as a number in an integer column";
    EXPECT_EQ(host->code->text(), QString("8"));
    EXPECT_EQ(host->pages->currentWidget(), host->cadastro);
    EXPECT_FALSE(host->grid->isEnabled());
    EXPECT_FALSE(host->code->isEnabled());
    EXPECT_TRUE(host->name->hasFocus());

    click(bar().nbCancelar());
    EXPECT_EQ(dataset->recordCount(), 2);
    EXPECT_TRUE(host->grid->isEnabled());
    bar().setNDbCodigoEdita(true);
    click(bar().nbIncluir());
    EXPECT_TRUE(host->code->isEnabled());
    EXPECT_TRUE(host->code->hasFocus());
    EXPECT_FALSE(host->code->isReadOnly());
}

// The proposal is the last code plus one, padded to six, and is selected whole as by Tab. Typing
// over it under 999999 drops the letter and the digits after the sixth, so "12a3456789" leaves
// "123456".
TEST_F(NavigatorTest, IncludeOnAZeroPaddedRegistryProposesTheLastCodePlusOnePadded) {
    openCbo();
    showActive(host->window);
    click(bar().nbIncluir());
    EXPECT_EQ(dataset->text("CODIGO"), QString("992226"));
    EXPECT_EQ(host->code->text(), QString("992226"));
    EXPECT_TRUE(host->code->hasFocus());
    ASSERT_NE(host->code->validator(), nullptr) << "the code takes the bar's mask";
    EXPECT_EQ(host->code->selectedText(), QString("992226")) << "entered as by Tab";
    QTest::keyClicks(host->code, "12a3456789");
    EXPECT_EQ(host->code->text(), QString("123456")) << "typed over the proposal; a letter or a seventh digit do not fit 999999";
}

// Without a code control, include() starts no insert and leaves the grid enabled.
TEST_F(NavigatorTest, IncludeWithoutACodeControlDoesNothing) {
    openSetor({"A"});
    bar().setNDbEditCodigo(nullptr);
    bar().include();
    EXPECT_EQ(dataset->state(), Dataset::State::Browse);
    EXPECT_TRUE(host->grid->isEnabled());
}

// Alterar on the last row, B, enters edit on Cadastro with the code locked and the name focused
// and selected. End then X gives "BX". Gravar posts it, re-enables the grid and moves the focus to
// Incluir.
TEST_F(NavigatorTest, AlterEditsTheCurrentRecordFromTheNameWithTheCodeLocked) {
    openSetor({"A", "B"});
    showActive(host->window);
    host->pages->setCurrentWidget(host->consulta);
    click(bar().nbUltimo());
    click(bar().nbAlterar());
    EXPECT_EQ(dataset->state(), Dataset::State::Edit);
    EXPECT_EQ(dataset->text("NOME"), QString("B"));
    EXPECT_EQ(host->pages->currentWidget(), host->cadastro);
    EXPECT_FALSE(host->grid->isEnabled());
    EXPECT_FALSE(host->code->isEnabled());
    EXPECT_TRUE(host->name->hasFocus());
    EXPECT_EQ(host->name->selectedText(), QString("B")) << "entered as by Tab";

    QTest::keyClick(host->name, Qt::Key_End);
    QTest::keyClicks(host->name, "X");
    click(bar().nbGravar());
    EXPECT_EQ(dataset->state(), Dataset::State::Browse);
    EXPECT_EQ(dataset->text("NOME"), QString("BX"));
    EXPECT_TRUE(host->grid->isEnabled());
    EXPECT_TRUE(bar().nbIncluir()->hasFocus());
}

// Último sends the focus to Anterior and Primeiro sends it to Próximo, the button that leads back.
// The same happens when first() and last() are called while the focus is elsewhere.
TEST_F(NavigatorTest, FirstAndLastMoveTheFocusOnToTheWayBack) {
    openSetor({"A", "B", "C"});
    showActive(host->window);
    click(bar().nbUltimo());
    EXPECT_EQ(dataset->text("NOME"), QString("C"));
    EXPECT_TRUE(bar().nbAnterior()->hasFocus());
    click(bar().nbAnterior());
    EXPECT_EQ(dataset->text("NOME"), QString("B"));
    click(bar().nbPrimeiro());
    EXPECT_EQ(dataset->text("NOME"), QString("A"));
    click(bar().nbProximo());
    EXPECT_EQ(dataset->text("NOME"), QString("B"));

    // From elsewhere, as an access key presses them without taking the focus.
    host->name->setFocus();
    bar().first();
    EXPECT_TRUE(bar().nbProximo()->hasFocus());
    host->name->setFocus();
    bar().last();
    EXPECT_TRUE(bar().nbAnterior()->hasFocus());
}

TEST_F(NavigatorTest, AccessKeysPressTheButtons) {
    openSetor({"A", "B"});
    showActive(host->window);
    // A button pressed by its access key shows the press before it clicks.
    QTest::keyClick(&host->window, Qt::Key_M, Qt::AltModifier);  // Últi&mo
    EXPECT_TRUE(QTest::qWaitFor([&] { return dataset->text("NOME") == "B"; }));
    QTest::keyClick(&host->window, Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dataset->state() == Dataset::State::Insert; }));
    QTest::keyClick(&host->window, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dataset->state() == Dataset::State::Browse; }));
}

// The question defaults to No. Answering No keeps all three rows and B, though the page still
// turns to Cadastro. Yes deletes B from the table itself and leaves C current. C is the last row,
// so Próximo and Último go disabled.
TEST_F(NavigatorTest, DeleteAsksAndRemovesOnlyOnYes) {
    openSetor({"A", "B", "C"});
    host->pages->setCurrentWidget(host->consulta);
    click(bar().nbProximo());

    prompts.answers = {false};
    click(bar().nbExcluir());
    EXPECT_EQ(prompts.questionsAsked, QStringList{"Confirma a exclusão deste registro"});
    EXPECT_EQ(prompts.questionDefaults, std::vector{DefaultAnswer::No}) << "a hasty Enter deletes nothing";
    EXPECT_EQ(dataset->recordCount(), 3);
    EXPECT_EQ(dataset->text("NOME"), QString("B"));
    EXPECT_EQ(host->pages->currentWidget(), host->cadastro);

    prompts.answers = {true};
    click(bar().nbExcluir());
    EXPECT_EQ(dataset->recordCount(), 2);
    EXPECT_EQ(dataset->text("NOME"), QString("C"));
    fb::Statement gone(*tx, "select count(*) from SETOR where NOME = 'B'");
    gone.execute();
    gone.fetch();
    EXPECT_EQ(gone.value(0).toInt(), 0);
    EXPECT_EQ(enabledButtons(bar()),
              (QStringList{"Incluir", "Alterar", "Excluir", "Primeiro", "Anterior", "Atualizar", "Código", "Nome",
                           "Fechar"}))
        << "the last row is current after deleting the middle one of three";
}

// The row added after open is not in the dataset until Atualizar reopens it.
TEST_F(NavigatorTest, RefreshShowsRowsWrittenElsewhere) {
    openSetor({"A"});
    addSetores({"B"});
    EXPECT_EQ(dataset->recordCount(), 1);
    EXPECT_FALSE(bar().nbProximo()->isEnabled());
    click(bar().nbAtualiza());
    EXPECT_EQ(dataset->recordCount(), 2);
    EXPECT_TRUE(bar().nbProximo()->isEnabled());
}

// The search finds the first row in code order whose name begins with the text, ignoring case.
// With MARIA, JOSE and Joana, "jo" finds JOSE because it comes earlier. "ana" finds ANA, not
// JOANA. Starting from the last row shows that a miss stays on MARIA.
TEST_F(NavigatorTest, SearchByNameFindsTheFirstInCodeOrderWhoseNameBeginsWithTheTextInAnyCase) {
    const struct {
        const char* name;
        QStringList rows;  // in code order
        QString typed;
        QString found;
    } cases[] = {
        {"JOSE before Joana", {"MARIA", "JOSE", "Joana"}, "jo", "JOSE"},
        {"Joana before JOSE", {"MARIA", "Joana", "JOSE"}, "jo", "Joana"},
        {"upper case typed", {"ANA", "Joana"}, "JOA", "Joana"},
        {"nothing matches: stays", {"ANA", "MARIA"}, "PEDRO", "MARIA"},
        {"the text is a prefix, not a part", {"ANA", "MARIA", "JOANA"}, "ana", "ANA"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver(++n);
        openSetor(c.rows);
        bar().last();
        prompts.inputs = {c.typed};
        click(bar().nbPesquisaNome());
        EXPECT_EQ(dataset->text("NOME"), c.found);
        EXPECT_EQ(prompts.questionsAsked, QStringList{"Digite o nome a pesquisar:"});
        EXPECT_EQ(prompts.titles, QStringList{"Pesquisa por nome"});
    }
}

TEST_F(NavigatorTest, SearchByCodeFindsTheExactCodeAndKeepsTheRecordOtherwise) {
    openSetor({"A", "B", "C"});  // 6, 7, 8
    // The inputs are a found 7, an absent 70 and a cancelled box; after the first, each leaves B
    // current.
    prompts.inputs = {QString("7"), QString("70"), std::nullopt};
    click(bar().nbPesquisaCodigo());
    EXPECT_EQ(dataset->text("NOME"), QString("B"));
    EXPECT_TRUE(bar().nbPrimeiro()->isEnabled()) << "buttons follow the found record";
    click(bar().nbPesquisaCodigo());
    EXPECT_EQ(dataset->text("NOME"), QString("B")) << "no such code";
    click(bar().nbPesquisaCodigo());
    EXPECT_EQ(dataset->text("NOME"), QString("B")) << "cancelled";
    EXPECT_EQ(prompts.titles, QStringList(3, "Pesquisa por código"));
    EXPECT_EQ(prompts.questionsAsked, QStringList(3, "Digite o código a pesquisar:"));
}

// "10110" is padded to "010110" before the search. "abc" throws std::runtime_error while
// converting and moves nothing.
TEST_F(NavigatorTest, SearchByCodeOnAZeroPaddedRegistryPadsWhatIsTyped) {
    openCbo();
    prompts.inputs = {QString("10110"), QString("abc")};
    click(bar().nbPesquisaCodigo());
    EXPECT_EQ(dataset->text("CODIGO"), QString("010110"));
    EXPECT_EQ(dataset->text("NOME"), QString("OFICIAL GENERAL DO EXERCITO"));
    EXPECT_THROW(click(bar().nbPesquisaCodigo()), std::runtime_error) << "a non-number fails to convert";
    EXPECT_EQ(dataset->text("CODIGO"), QString("010110")) << "and locates nothing";
}

// Each handler set on the bar replaces the built-in search, and no input box is shown.
TEST_F(NavigatorTest, TheScreensOwnSearchesReplaceTheBuiltInOnes) {
    openSetor({"A"});
    QStringList called;
    bar().OnePesquisaCodigo = [&] { called << "codigo"; };
    bar().OnePesquisaNome = [&] { called << "nome"; };
    bar().OnePesquisaGenerica = [&] { called << "generica"; };
    bar().setNAcessoPesquisa(true);
    click(bar().nbPesquisaCodigo());
    click(bar().nbPesquisaNome());
    click(bar().nbPesquisa());
    EXPECT_EQ(called, (QStringList{"codigo", "nome", "generica"}));
    EXPECT_TRUE(prompts.questionsAsked.isEmpty()) << "no input box of the bar's own";
}

// While editing, both searches return without asking and the record stays unchanged.
TEST_F(NavigatorTest, SearchesWaitWhileARecordIsEdited) {
    openSetor({"A", "B"});
    click(bar().nbAlterar());
    click(bar().nbPesquisaNome());  // an input box would throw: none is scripted
    click(bar().nbPesquisaCodigo());
    EXPECT_EQ(dataset->state(), Dataset::State::Edit);
    EXPECT_EQ(dataset->text("NOME"), QString("A"));
}

// While editing, focus that enters the bar from outside is sent to Gravar, but focus moved within
// the bar stays where it was sent. Two Backtabs from the name pass the locked code and the page
// and arrive at the bar, landing on Gravar.
TEST_F(NavigatorTest, EnteringTheBarWhileEditingGoesToGravar) {
    openSetor({"A"});
    showActive(host->window);
    host->bar->nbFechar()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(bar().nbFechar()->hasFocus()) << "browsing: the focus goes where it was sent";

    click(bar().nbIncluir());
    ASSERT_TRUE(host->name->hasFocus());
    bar().nbFechar()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(bar().nbGravar()->hasFocus());
    bar().nbCancelar()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(bar().nbCancelar()->hasFocus()) << "moving within the bar is not entering it";

    host->name->setFocus(Qt::TabFocusReason);
    QTest::keyClick(host->name, Qt::Key_Backtab);  // back past the locked code, out of the page
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(bar().nbGravar()->hasFocus());
}

// The bar gives the pages their captions and makes the grid read-only. Setting
// setNAcessoConsulta(false) hides the grid.
TEST_F(NavigatorTest, PagesGetTheirCaptionsAndTheGridHidesWithoutConsultationAccess) {
    openSetor({"A"});
    EXPECT_EQ(host->pages->tabText(0), QString("Ca&dastro"));
    EXPECT_EQ(host->pages->tabText(1), QString("Consu&lta"));
    EXPECT_EQ(host->grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    showActive(host->window);
    host->pages->setCurrentWidget(host->consulta);
    EXPECT_TRUE(host->grid->isVisible());
    bar().setNAcessoConsulta(false);
    EXPECT_FALSE(host->grid->isVisible());
}

// The scripted answers are No then Yes, both asked with a default of No. The first canClose keeps
// the insert. The second cancels it, leaving one row, the grid enabled and Incluir enabled again.
TEST_F(NavigatorTest, LeavingWhileEditingAsksAndCancelsOnlyOnYes) {
    openSetor({"A"});
    EXPECT_TRUE(bar().canClose());
    EXPECT_TRUE(prompts.questionsAsked.isEmpty()) << "browsing: nothing to ask";

    click(bar().nbIncluir());
    host->name->setText("NOVO");
    prompts.answers = {false, true};
    EXPECT_FALSE(bar().canClose());
    EXPECT_EQ(dataset->state(), Dataset::State::Insert);
    EXPECT_TRUE(bar().canClose());
    EXPECT_EQ(dataset->state(), Dataset::State::Browse);
    EXPECT_EQ(dataset->recordCount(), 1);
    EXPECT_EQ(prompts.questionsAsked, QStringList(2, "Deseja sair, sem gravar as informações"));
    EXPECT_EQ(prompts.questionDefaults, std::vector(2, DefaultAnswer::No)) << "a hasty Enter keeps the typing";
    EXPECT_EQ(prompts.titles, QStringList(2, "Confirmação"));
    EXPECT_TRUE(host->grid->isEnabled());
    EXPECT_TRUE(bar().nbIncluir()->isEnabled());
}

// cancelEdit serves both Cancelar and a Yes in canClose, so it runs twice. It must cancel the
// dataset itself for the state to return to Browse.
TEST_F(NavigatorTest, CancelGoesThroughTheScreensOwnCancelWhenItHasOne) {
    openSetor({"A"});
    int calls = 0;
    bar().cancelEdit = [&] {
        ++calls;
        dataset->cancel();
    };
    click(bar().nbAlterar());
    click(bar().nbCancelar());
    click(bar().nbIncluir());
    prompts.answers = {true};
    EXPECT_TRUE(bar().canClose());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(dataset->state(), Dataset::State::Browse);
}

}  // namespace
