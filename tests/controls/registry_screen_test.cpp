/*
 * Drives two registry screens built on RegistryScreen through real widgets and the test database.
 * One is a sector screen whose code the database assigns. The other is a CBO screen whose code the
 * user types into a zero-padding field. Each screen is declared by a RegistryDefinition; its
 * constructor then adds fields, names the code and name controls, and calls openRegistry last. The
 * fixture shows a screen, watches its grid model with a ModelContract, and clicks the navigator's
 * buttons. Scripted prompts answer questions and record messages, and committed() reads what was
 * actually saved.
 */
#include "company_db.h"
#include "model_contract.h"
#include "qt_printers.h"
#include "scripted_prompts.h"

#include "controls/TeDBEditZero.h"
#include "controls/TeDBNavegador.h"
#include "controls/db_line_edit.h"
#include "controls/registry_screen.h"
#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/sDM.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

// Readable failures.

namespace {

// The sector registry, declared as the program's own will be.
RegistryDefinition setorDefinition() {
    // The members in order are: title, size, the select, insert, update and delete statements (the
    // last member left empty), the generator, the code settings and the grid columns. Insert
    // leaves CODIGO out so the database assigns it. Update and delete find the row through
    // :OLD_CODIGO.
    return {
        "Cadastro de Setor",
        {800, 500},
        {"select * from SETOR order by CODIGO",
         "insert into SETOR\n  (NOME, CPF_CNPJ)\nvalues\n  (:NOME, :CPF_CNPJ)",
         "update SETOR\nset\n  NOME = :NOME,\n  CPF_CNPJ = :CPF_CNPJ\nwhere\n  CODIGO = :OLD_CODIGO",
         "delete from SETOR\nwhere\n  CODIGO = :OLD_CODIGO",
         {}},
        "GEN_SETOR_ID",
        {nDbInteger, 5, "99999", false},
        {{"CODIGO", "Código"}, {"NOME", "Nome"}, {"CPF_CNPJ", "CNPJ/CEI"}},
    };
}

class SetorScreen : public RegistryScreen {
public:
    // Controls are bound to dataset() before openRegistry is called, so the first record loaded
    // already reaches them, as the opening test checks.
    SetorScreen(TfrmDM& dm, QWidget* parent = nullptr) : RegistryScreen(dm, setorDefinition(), parent) {
        code = addField("Código", new DbLineEdit(dataset(), "CODIGO", this));
        name = addField("Descrição", new DbLineEdit(dataset(), "NOME", this));
        cnpj = addField("CNPJ/CEI", new DbLineEdit(dataset(), "CPF_CNPJ", this));
        setCodeControl(code);
        setNameControl(name);
        openRegistry();
    }

    // Counts cancelEdit calls, so a test can tell that closing with an unsaved record went through
    // the screen's own cancel.
    int cancels = 0;
    DbLineEdit* code;
    DbLineEdit* name;
    DbLineEdit* cnpj;

protected:
    // After counting, it still calls the base, so the cancel really happens.
    void cancelEdit() override {
        ++cancels;
        RegistryScreen::cancelEdit();
    }
};

// The CBO registry: the user types the code, no generator.
RegistryDefinition cboDefinition() {
    // Unlike the sector, insert and update carry CODIGO and no generator is named, so the code
    // comes only from what the screen proposes or the user types.
    return {
        "Cadastro de CBO",
        {649, 235},
        {"select * from CBO order by CODIGO",
         "insert into CBO\n  (CODIGO, NOME, NIVEL)\nvalues\n  (:CODIGO, :NOME, :NIVEL)",
         "update CBO\nset\n  CODIGO = :CODIGO,\n  NOME = :NOME,\n  NIVEL = :NIVEL\nwhere\n  CODIGO = :OLD_CODIGO",
         "delete from CBO\nwhere\n  CODIGO = :OLD_CODIGO",
         {}},
        {},
        {nDbStrzero, 6, "999999", true},
        {{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"NIVEL", "Nível"}},
    };
}

class CboScreen : public RegistryScreen {
public:
    CboScreen(TfrmDM& dm, QWidget* parent = nullptr) : RegistryScreen(dm, cboDefinition(), parent) {
        // The width of 6 lets the field pad a typed '12' to '000012' when focus leaves it.
        code = addField("Código", new TeDBEditZero(dm.prompts(), dataset(), "CODIGO", this));
        code->setETamanhoCampo(6);
        name = addField("Descrição", new DbLineEdit(dataset(), "NOME", this));
        addField("Nível", new DbLineEdit(dataset(), "NIVEL", this));
        setCodeControl(code);
        setNameControl(name);
        openRegistry();
    }
    TeDBEditZero* code;
    DbLineEdit* name;
};

// Collects every label's text, so the test sees each caption with exactly one colon added.
QStringList labelTexts(const QWidget& screen) {
    QStringList out;
    for (const QLabel* l : screen.findChildren<QLabel*>()) out << l->text();
    return out;
}

class RegistryScreenTest : public DataModuleDbTest {
public:  // the tables of cases act on the fixture from lambdas
    // The contracts watch models owned by the screens, so they are cleared first. Both screens are
    // then destroyed before the base fixture tears down.
    void TearDown() override {
        contracts.clear();
        setor.reset();
        cbo.reset();
        DataModuleDbTest::TearDown();
    }

    void addSetores(const QStringList& names) {
        // Names go straight into the SQL text, so they must contain no quote.
        for (const QString& n : names) run(QString("insert into SETOR (NOME) values ('%1')").arg(n));
    }

    // Only a registry screen gets a ModelContract. The window must become active for the focus
    // checks, such as nbIncluir holding focus, to mean anything.
    void showActive(QWidget& w) {
        if (auto* screen = dynamic_cast<RegistryScreen*>(&w))
            contracts.push_back(std::make_unique<ModelContract>(screen->grid()->model()));
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    TeDBNavegador& bar() { return *setor->navigator(); }
    void click(QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    std::vector<std::unique_ptr<ModelContract>> contracts;
    std::unique_ptr<SetorScreen> setor;
    std::unique_ptr<CboScreen> cbo;
};

TEST_F(RegistryScreenTest, OpensPreparedWithTheFirstRecordAndTheCadastroPage) {
    addSetores({"ALMOXARIFADO", "CALDEIRARIA"});
    setor = std::make_unique<SetorScreen>(*dm);
    EXPECT_EQ(setor->windowTitle(), QString("Cadastro de Setor"));
    EXPECT_TRUE(setor->dataset()->isOpen());
    EXPECT_EQ(setor->dataset()->row(), 0);
    EXPECT_EQ(setor->name->text(), QString("ALMOXARIFADO"));
    EXPECT_EQ(setor->name->cursorPosition(), 0) << "a value too long for its field shows its beginning";
    // In this database the first sector inserted receives code 6.
    EXPECT_EQ(setor->code->text(), QString("6"));
    EXPECT_EQ(setor->pageControl()->currentWidget(), setor->cadastroPage());
    EXPECT_EQ(setor->pageControl()->tabText(0), QString("Ca&dastro"));
    EXPECT_EQ(setor->pageControl()->tabText(1), QString("Consu&lta"));
    // Each caption gains a single colon, even though the screen is prepared twice.
    EXPECT_EQ(labelTexts(*setor), (QStringList{"Código:", "Descrição:", "CNPJ/CEI:"}))
        << "prepared twice, one colon";

    QTableView* grid = setor->grid();
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(grid->alternatingRowColors());
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    ASSERT_EQ(grid->model()->columnCount(), 3);
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("CNPJ/CEI"));
    EXPECT_EQ(grid->model()->rowCount(), 2);

    showActive(*setor);
    EXPECT_EQ(setor->navigator()->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(setor->navigator()->height(), 48);
    EXPECT_TRUE(bar().nbIncluir()->hasFocus());
    EXPECT_TRUE(bar().nbProximo()->isEnabled());
    EXPECT_FALSE(bar().nbAnterior()->isEnabled());

    cbo = std::make_unique<CboScreen>(*dm);
    // The CBO definition asks for 649x235, yet the screen comes out at 800x500.
    EXPECT_EQ(cbo->size(), QSize(800, 500)) << "the size rule of the screen preparation";
}

TEST_F(RegistryScreenTest, IncludeShowsOneThenTheGeneratorsNextValueAndSavesTheTriggersCode) {
    {
        fb::Connection other = connect();
        // Restarting the sequence at 41 makes its next value 42, which the screen shows as the
        // prediction.
        other.executeImmediate("alter sequence GEN_SETOR_ID restart with 41");
    }
    setor = std::make_unique<SetorScreen>(*dm);
    QStringList shown;
    // Records every non-empty text the code field takes, so the order of proposals can be checked.
    QObject::connect(setor->code, &QLineEdit::textChanged, [&](const QString& t) {
        if (!t.isEmpty()) shown << t;
    });
    showActive(*setor);
    click(bar().nbIncluir());
    // First nextCode on the empty table gives 1, then the generator's prediction replaces it with
    // 42.
    EXPECT_EQ(shown, (QStringList{"1", "42"})) << "1 on the empty table, then the generator's value + 1";
    EXPECT_TRUE(setor->name->hasFocus());
    EXPECT_FALSE(setor->code->isEnabled());
    EXPECT_EQ(setor->PegaCodigo(), 42) << "the generator itself is not advanced";

    QTest::keyClicks(setor->name, "SOLDA");
    {
        // Another workstation saves first: the prediction is then behind.
        fb::Connection other = connect();
        // The second connection's insert takes 42, so the trigger gives the record being saved 43.
        // The screen must show the stored code, not the one it predicted.
        other.executeImmediate("insert into SETOR (NOME) values ('PINTURA')");
    }
    click(bar().nbGravar());
    EXPECT_EQ(setor->dataset()->state(), Dataset::State::Browse);
    EXPECT_EQ(setor->dataset()->value("CODIGO").toInt(), 43) << "the trigger's code, not the one shown";
    EXPECT_EQ(setor->code->text(), QString("43"));
    EXPECT_EQ(committed("select NOME from SETOR where CODIGO = 43").toString(), QString("SOLDA"))
        << "committed at once";
    EXPECT_TRUE(bar().nbIncluir()->hasFocus());
    EXPECT_TRUE(setor->grid()->isEnabled());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(RegistryScreenTest, IncludeOnTheCboRegistryProposesTheLastCodePlusOneForTyping) {
    cbo = std::make_unique<CboScreen>(*dm);
    showActive(*cbo);
    click(cbo->navigator()->nbIncluir());
    // The proposal is the last CBO code plus one, padded to six digits.
    EXPECT_EQ(cbo->code->text(), QString("992226"));
    EXPECT_TRUE(cbo->code->isEnabled());
    EXPECT_TRUE(cbo->code->hasFocus());
    // The whole code is selected, so the user's first keystroke replaces it.
    EXPECT_EQ(cbo->code->selectedText(), QString("992226")) << "entered as by Tab: typing replaces it";
    QTest::keyClick(cbo->name, Qt::Key_Tab);  // entering the name sets no code without a generator
    EXPECT_EQ(cbo->code->text(), QString("992226"));

    click(cbo->navigator()->nbCancelar());
    click(cbo->navigator()->nbIncluir());
    // After Cancelar and a new Incluir, typing 12 and leaving with Tab pads it to 000012.
    QTest::keyClicks(cbo->code, "12");
    QTest::keyClick(cbo->code, Qt::Key_Tab);
    EXPECT_EQ(cbo->code->text(), QString("000012")) << "the code field pads what was typed";
    QTest::keyClicks(cbo->name, "OCUPACAO DE TESTE");
    click(cbo->navigator()->nbGravar());
    EXPECT_EQ(committed("select NOME from CBO where CODIGO = '000012'").toString(), QString("OCUPACAO DE TESTE"));
}

TEST_F(RegistryScreenTest, ARefusedSaveKeepsTheRecordEditingAndTheErrorGoesOn) {
    addSetores({"ALMOXARIFADO"});
    setor = std::make_unique<SetorScreen>(*dm);
    showActive(*setor);
    click(bar().nbIncluir());
    // The database refuses a sector with no name. The fb::DbError comes out of the click rather
    // than being caught by the screen.
    EXPECT_THROW(click(bar().nbGravar()), fb::DbError) << "a sector without name";
    EXPECT_TRUE(prompts.messages.empty()) << "no key violation: nothing of the screen's own to say";
    // The record stays in Insert with nbGravar and nbCancelar enabled, so the user can correct it
    // and save the same insert.
    EXPECT_EQ(setor->dataset()->state(), Dataset::State::Insert);
    EXPECT_TRUE(bar().nbGravar()->isEnabled());
    EXPECT_TRUE(bar().nbCancelar()->isEnabled());
    EXPECT_FALSE(bar().nbIncluir()->isEnabled());
    EXPECT_FALSE(setor->grid()->isEnabled());
    EXPECT_EQ(committed("select count(*) from SETOR").toInt(), 1);

    QTest::keyClicks(setor->name, "SOLDA");
    click(bar().nbGravar());
    EXPECT_EQ(committed("select count(*) from SETOR").toInt(), 2) << "the same insert, saved once corrected";

    // A duplicate code is explained first.
    cbo = std::make_unique<CboScreen>(*dm);
    showActive(*cbo);
    click(cbo->navigator()->nbIncluir());
    cbo->code->selectAll();
    // 010105 already exists, so the key violation is first explained in one Information message.
    // The DbError then still propagates and the record stays in Insert.
    QTest::keyClicks(cbo->code, "010105");
    QTest::keyClicks(cbo->name, "REPETIDO");
    EXPECT_THROW(click(cbo->navigator()->nbGravar()), fb::DbError);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QString("Erro!\rJá existe um CBO cadastrado com este código"));
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(cbo->dataset()->state(), Dataset::State::Insert);
}

TEST_F(RegistryScreenTest, AlterAndDeleteAreCommittedAtOnceAndARefusedDeleteIsExplained) {
    addSetores({"ALMOXARIFADO", "CALDEIRARIA", "EXPEDICAO"});  // 6, 7, 8
    run("insert into EMPRESA (CODIGO, NOME) values (1, 'ACME')");
    // This MOV row names sector 6 as SETOR_ATUAL, so deleting sector 6 will be refused.
    run("insert into MOV (CODIGO, COD_EMPRESA, SETOR_ATUAL) values (1, 1, 6)");
    setor = std::make_unique<SetorScreen>(*dm);
    showActive(*setor);

    // Moves to CALDEIRARIA (7). Key_End puts the cursor after the text, so ' II' is appended
    // rather than replacing the name.
    click(bar().nbProximo());
    click(bar().nbAlterar());
    QTest::keyClick(setor->name, Qt::Key_End);
    QTest::keyClicks(setor->name, " II");
    click(bar().nbGravar());
    EXPECT_EQ(committed("select NOME from SETOR where CODIGO = 7").toString(), QString("CALDEIRARIA II"));

    // Answers yes to the delete confirmation. Deleting 7 leaves 2 records in the dataset.
    prompts.answers = {true};
    click(bar().nbExcluir());
    EXPECT_EQ(committed("select count(*) from SETOR where CODIGO = 7").toInt(), 0);
    EXPECT_EQ(setor->dataset()->recordCount(), 2);

    click(bar().nbPrimeiro());
    // Back on ALMOXARIFADO (6), the delete fails on the MOV reference. The screen explains it,
    // keeps the record and re-enables nbExcluir, and the error propagates.
    prompts.answers = {true};
    EXPECT_THROW(click(bar().nbExcluir()), fb::DbError) << "a PPP names it as current sector";
    EXPECT_EQ(prompts.texts(), QStringList{"Erro!\rVerifique se não existe nenhum PPP com o campo: Setor Atual, "
                                           "referenciando-se a este Setor"});
    EXPECT_EQ(setor->dataset()->recordCount(), 2);
    EXPECT_EQ(setor->name->text(), QString("ALMOXARIFADO"));
    EXPECT_TRUE(bar().nbExcluir()->isEnabled());
}

// Every way out of the screen asks before an unsaved record is lost.
TEST_F(RegistryScreenTest, LeavingWithAnUnsavedRecordAsksWhicheverWayTheScreenIsClosed) {
    addSetores({"ALMOXARIFADO"});
    // The four ways out: the Fechar button, Esc in a field, closing the window, and reject.
    const struct {
        const char* name;
        std::function<void(RegistryScreenTest&)> close;
    } ways[] = {
        {"Fechar", [](RegistryScreenTest& t) { t.click(t.bar().nbFechar()); }},
        {"Esc", [](RegistryScreenTest& t) { QTest::keyClick(t.setor->name, Qt::Key_Escape); }},
        {"title bar", [](RegistryScreenTest& t) { t.setor->close(); }},
        {"reject", [](RegistryScreenTest& t) { t.setor->reject(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Fresh prompts and a fresh screen for each way, so answers, questions and the cancel
        // count do not carry over between them.
        prompts = ScriptedPrompts();
        setor = std::make_unique<SetorScreen>(*dm);
        showActive(*setor);
        click(bar().nbIncluir());
        QTest::keyClicks(setor->name, "NOVO");

        // Answering no leaves the screen visible, with the typed record still in Insert.
        prompts.answers = {false};
        way.close(*this);
        EXPECT_EQ(prompts.questionsAsked, QStringList{"Deseja sair, sem gravar as informações"});
        EXPECT_TRUE(setor->isVisible());
        EXPECT_EQ(setor->dataset()->state(), Dataset::State::Insert);
        EXPECT_EQ(setor->name->text(), QString("NOVO"));

        // Answering yes cancels once through cancelEdit, hides the screen and closes its dataset.
        // The table keeps only its one sector.
        prompts.answers = {true};
        way.close(*this);
        EXPECT_FALSE(setor->isVisible());
        EXPECT_EQ(setor->cancels, 1) << "through the screen's own cancel";
        EXPECT_FALSE(setor->dataset()->isOpen()) << "closed with the screen";
        EXPECT_EQ(committed("select count(*) from SETOR").toInt(), 1);
        setor.reset();
    }

    // With nothing being edited, nbFechar closes the screen without asking.
    setor = std::make_unique<SetorScreen>(*dm);
    showActive(*setor);
    prompts = ScriptedPrompts();
    click(bar().nbFechar());
    EXPECT_FALSE(setor->isVisible());
    EXPECT_TRUE(prompts.questionsAsked.isEmpty()) << "nothing to lose, nothing asked";
}

TEST_F(RegistryScreenTest, TheGridFollowsTheRecordAndIsDisabledWhileEditing) {
    addSetores({"ALMOXARIFADO", "CALDEIRARIA", "EXPEDICAO"});
    setor = std::make_unique<SetorScreen>(*dm);
    showActive(*setor);
    // The grid is on the Consulta page, so that page is shown before it is clicked.
    setor->pageControl()->setCurrentWidget(setor->consultaPage());
    QTableView* grid = setor->grid();

    // Clicking the NOME cell of row 2 moves the dataset to EXPEDICAO. Because that is the last
    // record, the bar disables nbProximo.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
    EXPECT_EQ(setor->dataset()->row(), 2);
    EXPECT_EQ(setor->name->text(), QString("EXPEDICAO"));
    EXPECT_FALSE(bar().nbProximo()->isEnabled()) << "the bar follows a move made in the grid";
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(setor->dataset()->row(), 1);

    // A move made with the bar is followed by the grid's current index.
    click(bar().nbPrimeiro());
    EXPECT_EQ(grid->currentIndex().row(), 0);

    // Alterar disables the grid and brings the Cadastro page back.
    click(bar().nbAlterar());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(setor->pageControl()->currentWidget(), setor->cadastroPage());
    click(bar().nbCancelar());
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(setor->cancels, 1);

    // An insert shows as a fourth grid row. After the cancel, the row is gone and the grid's
    // current row matches the dataset's again.
    click(bar().nbIncluir());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(grid->model()->rowCount(), 4) << "the new record shows in the grid";
    click(bar().nbCancelar());
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->currentIndex().row(), setor->dataset()->row());
}

}  // namespace
