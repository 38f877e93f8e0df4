/*
 * Drives the function registry screen and its exposure dialog through real widgets against a
 * company database, checking what they show and what the data holds. FunctionRegistryTest adds
 * committed functions with exposures, opens the screen, and can replace the screen's dialog runner
 * so the real exposure dialog is shown without a modal loop, recorded in `dialogs`, and played by
 * a lambda. `ours` reads through the data module's transaction, so comparing it with the base
 * fixture's committed checks tells pending work from saved work. ExposureDialogTest binds its own
 * exposure dataset to one new function and opens the dialog on it directly.
 */
#include "company_db.h"
#include "qt_printers.h"
#include "scripted_prompts.h"

#include "controls/TEDbComboBox.h"
#include "controls/TeDBExZeroPesquisa.h"
#include "controls/TeDBNavegador.h"
#include "controls/db_line_edit.h"
#include "controls/db_decimal_edit.h"
#include "controls/search_queries.h"
#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/sDM.h"
#include "registries/esocial_exposure_group.h"
#include "registries/exposure_fields.h"
#include "registries/open_period_notice.h"
#include "registries/sCadFuncExp.h"
#include "registries/sCadFuncao.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// The company database starts GEN_FUNCAO_ID at 189.
constexpr int kNextFunctionCode = 190;

// The five 15.9 flag columns in the same A to E order as requisito(0) to requisito(4) and the grid
// headings.
const char* const kFlagColumns[] = {"C15_9_A", "C15_9_B", "C15_9_C", "C15_9_D", "C15_9_E"};

// Collects each column's horizontal header text in column order, so a grid's headings compare as
// one list.
QStringList headings(const QAbstractItemModel& model) {
    QStringList out;
    for (int c = 0; c < model.columnCount(); ++c) out << model.headerData(c, Qt::Horizontal).toString();
    return out;
}

// Members are public because the case tables' lambdas receive the fixture by reference and call
// click, bar and prompts on it.
class FunctionRegistryTest : public DataModuleDbTest {
public:  // the tables of cases act on the fixture from lambdas
    // The screen was built on *dm, so it is destroyed before the base fixture's teardown runs.
    void TearDown() override {
        screen.reset();
        DataModuleDbTest::TearDown();
    }

    // A function with committed exposures (fator de risco, CA) and its code.
    int addFunction(const QString& name, const std::vector<std::pair<QString, QString>>& exposures = {}) {
        // RETURNING hands back the code the database assigned, which links the exposures and is
        // returned to the caller.
        fb::Statement insert(dm->IBTransaction1(), "insert into FUNCAO (NOME) values (:NOME) returning CODIGO");
        insert.setParameter("NOME", name);
        insert.execute();
        const int code = insert.value("CODIGO").toInt();
        for (const auto& [fator, ca] : exposures) {
            // Every exposure is inserted with type 'F' and the given factor and CA.
            fb::Statement e(dm->IBTransaction1(),
                            "insert into FUNCAO_EXPOSICAO (COD_FUNCAO, TIPO, FATOR_RISCO, CA_EPI) "
                            "values (:COD, 'F', :FATOR, :CA)");
            e.setParameter("COD", code);
            e.setParameter("FATOR", fator);
            e.setParameter("CA", ca);
            e.execute();
        }
        // commitRetaining commits the rows and keeps the same transaction open for the screen
        // opened afterwards.
        dm->IBTransaction1().commitRetaining();
        return code;
    }

    // What this program's own transaction sees, uncommitted work included.
    QVariant ours(const QString& sql, const QVariant& code = {}) {
        fb::Statement s(dm->IBTransaction1(), sql);
        if (!code.isNull()) s.setParameter("CODE", code);
        s.execute();
        QVariant value;
        if (s.fetch()) {
            value = s.value(0);
            s.closeCursor();
        }
        return value;
    }
    // Returns the first column of every row, in the order the SQL gives.
    QStringList exposureFactors(const QString& sql, int function) {
        fb::Statement s(dm->IBTransaction1(), sql);
        s.setParameter("CODE", function);
        s.execute();
        QStringList out;
        while (s.fetch()) out << s.value(0).toString();
        return out;
    }

    // Focus and key checks need an active window; ASSERT_TRUE here records a fatal failure and
    // returns from this helper only.
    void showActive(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Each call replaces, and so destroys, any screen opened before.
    void openScreen() {
        screen = std::make_unique<TfrmCadFuncao>(*dm);
        showActive(*screen);
    }
    TeDBNavegador& bar() { return *screen->navigator(); }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    QTableView& grid() { return *screen->exposureGrid(); }
    QString cell(int row, int column) { return grid().model()->index(row, column).data().toString(); }
    // Clicks the centre of column 1 of that row, making that exposure the current one as a user's
    // click would.
    void selectExposure(int row) {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(grid().model()->index(row, 1)).center());
    }

    // The real exposure dialog, shown without a modal loop of its own:
    // `act` plays the user and must close it.
    struct DialogSeen {
        QString caption;
        bool fieldsEnabled;
        bool deleting;
    };
    // The runner stays installed until replaced, so one onDialog call serves every dialog request
    // until the next call. Each request builds a real dialog on the screen's exposure dataset,
    // records its caption, field state and mode, lets `act` play the user, and returns confirmed()
    // to the screen.
    void onDialog(std::function<void(TfrmCadFuncExp&)> act) {
        screen->exposureCommands().setDialogRunner([this, act](bool deleting) {
            TfrmCadFuncExp dialog(*dm, screen->ibdFuncExp(), deleting, screen.get());
            dialog.show();
            dialogs.push_back({dialog.windowTitle(), dialog.fields()->isEnabled(), deleting});
            act(dialog);
            // The dialog is still in scope here; if it is still visible, `act` left it open
            // instead of pressing a button.
            EXPECT_FALSE(dialog.isVisible()) << "the buttons close the dialog";
            return dialog.confirmed();
        });
    }
    // selectAll before typing replaces any factor already shown, as on an alter; the CA is typed
    // after the factor.
    static std::function<void(TfrmCadFuncExp&)> typeAndConfirm(const QString& fator, const QString& ca) {
        return [fator, ca](TfrmCadFuncExp& d) {
            d.fields()->tipo()->setCurrentIndex(1);  // "Q - Químico"
            d.fields()->fatorRisco()->selectAll();
            QTest::keyClicks(d.fields()->fatorRisco(), fator);
            QTest::keyClicks(d.fields()->caEpi(), ca);
            QTest::mouseClick(d.btnConfirma(), Qt::LeftButton);
        };
    }
    // Acts on the next modal dialog as soon as its own event loop runs.
    void whenModal(std::function<void(QWidget*)> act) {
        auto* poll = new QTimer(screen.get());
        // The lambda is not mutable, so the try counter lives behind a shared_ptr that every
        // timeout's call can increment.
        auto tries = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act, tries] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // Stopped before `act` runs, so a timeout during act's own event processing cannot
                // hand the same modal over twice.
                poll->stop();
                poll->deleteLater();
                act(modal);
            } else if (++*tries > 500) {
                poll->stop();
                poll->deleteLater();
                ADD_FAILURE() << "no modal dialog appeared";
            }
        });
        poll->start(10);
    }
    static void pressFechar(TfrmCadFuncExp& d) { QTest::mouseClick(d.btnFechar(), Qt::LeftButton); }
    static void pressConfirma(TfrmCadFuncExp& d) { QTest::mouseClick(d.btnConfirma(), Qt::LeftButton); }

    // Null until openScreen; tests reset it to close the screen.
    std::unique_ptr<TfrmCadFuncao> screen;
    // One entry per dialog the runner showed, in the order shown.
    std::vector<DialogSeen> dialogs;
};

TEST_F(FunctionRegistryTest, OpensWithTheFunctionsFieldsAndItsExposures) {
    // SOLDADOR is added first, with two exposures; the second has "NA" as its CA.
    const int soldador = addFunction("SOLDADOR", {{"RUIDO", "12345"}, {"FUMOS METALICOS", "NA"}});
    addFunction("PINTOR");
    // The code must exist in the cbo table; the CBO edit then shows that occupation's name beside
    // it.
    run(QString("update FUNCAO set CBO = '010105' where CODIGO = %1").arg(soldador));
    openScreen();

    EXPECT_EQ(screen->windowTitle(), QString("Cadastro de Função"));
    EXPECT_EQ(screen->size(), QSize(800, 500));
    EXPECT_EQ(screen->edtCodigo()->text(), QString::number(soldador));
    EXPECT_EQ(screen->edtNome()->text(), QString("SOLDADOR"));
    QStringList labels;
    for (const QLabel* l : screen->cadastroPage()->findChildren<QLabel*>()) labels << l->text();
    EXPECT_EQ(labels, (QStringList{"Código:", "Descrição:", "CBO:", "Cargo:", "Cód. GFIP:", "Descrição da Atividade:",
                                   "Exposição de fatores de risco pertencentes a esta função:"}));
    EXPECT_EQ(screen->edtCbo()->eSQL(), QString("select codigo, nome from cbo"));
    EXPECT_EQ(screen->edtCbo()->eTamanhoCampo(), 6);
    ASSERT_NE(screen->edtCbo()->eEDit(), nullptr) << "the occupation's name beside its code";
    EXPECT_EQ(screen->edtCbo()->eEDit()->text(), QString("OFICIAL GENERAL DA AERONAUTICA"));
    EXPECT_EQ(headings(*screen->grid()->model()),
              (QStringList{"Código", "Nome", "CBO", "Cargo", "Requisitos das Atividades", "Cód. GFIP"}));

    EXPECT_EQ(headings(*grid().model()),
              (QStringList{"Tipo", "Fator de Risco", "Intens./Conc.", "Técnica Utilizada", "EPC Eficaz", "EPI Eficaz",
                           "CA EPI", "15.9 A", "15.9 B", "15.9 C", "15.9 D", "15.9 E", "Agente (eSocial)"}));
    // Lets pending layout run, so the column widths are read after the grid has sized them.
    QCoreApplication::processEvents();
    // Every column must be at least as wide as its heading needs.
    for (int c = 0; c < grid().model()->columnCount(); ++c)
        EXPECT_GE(grid().columnWidth(c), grid().horizontalHeader()->sectionSizeHint(c)) << "heading cut: " << c;
    EXPECT_EQ(grid().toolTip(), QString("Todos os registros cadastrados de exposição nesta função serão lançados "
                                        "automaticamente no cadastro de PPP"));
    EXPECT_EQ(grid().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(grid().tabKeyNavigation()) << "Tab leaves the grid";
    QStringList menu;
    for (const QAction* a : grid().actions()) menu << a->text();
    EXPECT_EQ(menu, (QStringList{"Incluir", "Alterar", "Deletar"}));
    EXPECT_EQ(grid().contextMenuPolicy(), Qt::ActionsContextMenu);

    ASSERT_EQ(grid().model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 1), QString("RUIDO"));
    EXPECT_EQ(cell(1, 6), QString("NA"));
    // PINTOR has no exposures, so moving to it empties the grid.
    click(bar().nbProximo());
    EXPECT_EQ(grid().model()->rowCount(), 0) << "the exposures follow the current function";
}

TEST_F(FunctionRegistryTest, IncludeShowsTheCodeItWillBeSavedUnder) {
    openScreen();
    QStringList shown;
    // Records every text the code field shows, so a provisional code shown before the generator's
    // value would appear in the list.
    QObject::connect(screen->edtCodigo(), &QLineEdit::textChanged, [&](const QString& t) { shown << t; });
    click(bar().nbIncluir());
    EXPECT_TRUE(screen->edtNome()->hasFocus());
    EXPECT_FALSE(screen->edtCodigo()->isEnabled());
    EXPECT_EQ(screen->edtCodigo()->text(), QString::number(kNextFunctionCode))
        << "the generator's next value, once the name is entered";
    // Exactly one change: the generator's value and nothing before it.
    EXPECT_EQ(shown, QStringList{QString::number(kNextFunctionCode)}) << "never a code it will not get";

    QTest::keyClicks(screen->edtNome(), "SOLDADOR");
    click(bar().nbGravar());
    EXPECT_EQ(screen->dataset()->state(), Dataset::State::Browse);
    EXPECT_EQ(screen->edtCodigo()->text(), QString::number(kNextFunctionCode));
    EXPECT_EQ(committed("select NOME from FUNCAO where CODIGO = :CODE", kNextFunctionCode).toString(),
              QString("SOLDADOR"));
    EXPECT_TRUE(prompts.messages.empty());

    click(bar().nbIncluir());
    // The first save used the generator's value, so the next include shows the one after it.
    EXPECT_EQ(screen->edtCodigo()->text(), QString::number(kNextFunctionCode + 1));
}

// Another workstation saves a function while this one is including one and
// has already given it exposures: they stay with the function they were
// added to.
TEST_F(FunctionRegistryTest, ExposuresAddedDuringAnIncludeStayWithThatFunction) {
    openScreen();
    click(bar().nbIncluir());
    QTest::keyClicks(screen->edtNome(), "SOLDADOR");
    const int shownCode = screen->edtCodigo()->text().toInt();

    // This first runner serves the action trigger; the second replaces it before the Insert key,
    // so the two dialogs type different factors.
    onDialog(typeAndConfirm("RUIDO", "12345"));
    screen->actIncluir()->trigger();
    onDialog(typeAndConfirm("CALOR", "NA"));
    grid().setFocus();
    // The Insert key on the focused grid asks for the include dialog like the Incluir action.
    QTest::keyClick(&grid(), Qt::Key_Insert);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].caption, QString("Exposição"));
    EXPECT_TRUE(dialogs[0].fieldsEnabled);
    // Both exposures sit under the code still being included; the second, of type Q, is CALOR.
    EXPECT_EQ(grid().model()->rowCount(), 2);
    EXPECT_EQ(cell(1, 0), QString("Q"));

    {
        // A separate connection saves another function while this screen's include is pending; the
        // connection goes out of scope right after.
        fb::Connection other = connect();
        other.executeImmediate("insert into FUNCAO (NOME) values ('PINTOR')");
    }
    click(bar().nbGravar());

    // The save keeps the code shown during the include, though the other insert came later.
    EXPECT_EQ(screen->edtCodigo()->text().toInt(), shownCode);
    EXPECT_EQ(committed("select NOME from FUNCAO where CODIGO = :CODE", shownCode).toString(), QString("SOLDADOR"));
    EXPECT_EQ(exposureFactors("select FATOR_RISCO from FUNCAO_EXPOSICAO where COD_FUNCAO = :CODE order by CODIGO",
                              shownCode),
              (QStringList{"RUIDO", "CALOR"}));
    // None of the exposures went to the function the other connection saved.
    EXPECT_EQ(committed("select count(*) from FUNCAO_EXPOSICAO e join FUNCAO f on f.CODIGO = e.COD_FUNCAO "
                        "where f.NOME = 'PINTOR'")
                  .toInt(),
              0);
    EXPECT_EQ(committed("select count(*) from FUNCAO_EXPOSICAO where COD_FUNCAO = :CODE", shownCode).toInt(), 2)
        << "committed with the function";
}

// Cancelling undoes every exposure change made since the include or alter
// began, also those already written to the database.
TEST_F(FunctionRegistryTest, CancellingAFunctionUndoesItsExposures) {
    const int soldador = addFunction("SOLDADOR", {{"RUIDO", "12345"}});
    // Each way of leaving an edit unsaved: Cancelar keeps the screen open, while Fechar, with its
    // question answered yes, closes it.
    const struct {
        const char* name;
        bool closes;
        std::function<void(FunctionRegistryTest&)> leave;
    } ways[] = {
        {"Cancelar", false, [](FunctionRegistryTest& t) { t.click(t.bar().nbCancelar()); }},
        {"Fechar, leaving unsaved", true,
         [](FunctionRegistryTest& t) {
             // The single yes answers the question about leaving without saving.
             t.prompts.answers = {true};
             t.click(t.bar().nbFechar());
             EXPECT_EQ(t.prompts.questionsAsked, QStringList{"Deseja sair, sem gravar as informações"});
         }},
    };
    // Commits whatever the transaction still holds; counts of 1, SOLDADOR and its RUIDO, prove the
    // leave left no pending insert or delete for a later save to commit.
    const auto nothingLeftToCommit = [this] {
        dm->IBTransaction1().commitRetaining();  // as the next save of any screen does
        EXPECT_EQ(committed("select count(*) from FUNCAO").toInt(), 1);
        EXPECT_EQ(committed("select count(*) from FUNCAO_EXPOSICAO").toInt(), 1);
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);

        // A new function with two exposures.
        prompts = ScriptedPrompts();
        openScreen();
        click(bar().nbIncluir());
        QTest::keyClicks(screen->edtNome(), "PINTOR");
        const int newCode = screen->edtCodigo()->text().toInt();
        onDialog(typeAndConfirm("TINTA", "NA"));
        // Two triggers with the same runner add two TINTA exposures.
        screen->actIncluir()->trigger();
        screen->actIncluir()->trigger();
        EXPECT_EQ(grid().model()->rowCount(), 2);
        // Both exposures are already written through the transaction under the uncommitted new
        // code.
        EXPECT_EQ(ours("select count(*) from FUNCAO_EXPOSICAO where COD_FUNCAO = :CODE", newCode).toInt(), 2);
        way.leave(*this);
        EXPECT_EQ(ours("select count(*) from FUNCAO where CODIGO = :CODE", newCode).toInt(), 0);
        EXPECT_EQ(ours("select count(*) from FUNCAO_EXPOSICAO where COD_FUNCAO = :CODE", newCode).toInt(), 0);
        nothingLeftToCommit();
        if (!way.closes) {
            EXPECT_EQ(screen->dataset()->state(), Dataset::State::Browse);
            EXPECT_EQ(screen->edtNome()->text(), QString("SOLDADOR"));
            // The grid is read again for SOLDADOR, the current function after the cancel.
            EXPECT_EQ(grid().model()->rowCount(), 1) << "the exposures read again";
        }
        screen.reset();

        // An altered function: one exposure added, its own one deleted.
        prompts = ScriptedPrompts();
        openScreen();
        // Alters SOLDADOR, whose only exposure is RUIDO.
        click(bar().nbAlterar());
        onDialog(typeAndConfirm("POEIRA", "NA"));
        screen->actIncluir()->trigger();
        // Row 0 is still RUIDO, the exposure the alter began with, so deleting it leaves only
        // POEIRA in the transaction.
        selectExposure(0);
        onDialog(pressConfirma);
        screen->actDeletar()->trigger();
        EXPECT_EQ(exposureFactors("select FATOR_RISCO from FUNCAO_EXPOSICAO where COD_FUNCAO = :CODE", soldador),
                  QStringList{"POEIRA"});
        way.leave(*this);
        // Leaving restores RUIDO and drops POEIRA, although both changes were already written
        // through the transaction.
        EXPECT_EQ(exposureFactors("select FATOR_RISCO from FUNCAO_EXPOSICAO where COD_FUNCAO = :CODE", soldador),
                  QStringList{"RUIDO"});
        nothingLeftToCommit();
        if (!way.closes) {
            EXPECT_EQ(screen->dataset()->state(), Dataset::State::Browse);
            ASSERT_EQ(grid().model()->rowCount(), 1);
            EXPECT_EQ(cell(0, 1), QString("RUIDO"));
            // Back in browse, the navigator's include button is enabled again.
            EXPECT_TRUE(bar().nbIncluir()->isEnabled());
        } else {
            EXPECT_FALSE(screen->isVisible());
            // After Fechar the exposure dataset is closed as well as the screen hidden.
            EXPECT_FALSE(screen->ibdFuncExp().isOpen()) << "closed with the screen";
        }
        screen.reset();
    }
}

TEST_F(FunctionRegistryTest, DeletingAnExposureAsksInItsDialog) {
    const int soldador = addFunction("SOLDADOR", {{"RUIDO", "12345"}, {"CALOR", "NA"}});
    openScreen();
    click(bar().nbAlterar());
    // Row 1 is CALOR, the exposure the Delete key should offer.
    selectExposure(1);

    onDialog(pressFechar);
    grid().setFocus();
    // The Delete key on the focused grid opens the dialog in its deleting mode, with the fields
    // disabled.
    QTest::keyClick(&grid(), Qt::Key_Delete);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].caption, QString("Exposição  *** Confirma a Exclusão deste registro? ***"));
    EXPECT_FALSE(dialogs[0].fieldsEnabled);
    EXPECT_EQ(grid().model()->rowCount(), 2) << "Fechar keeps it";

    selectExposure(1);  // the exposures were read again: the first is current
    onDialog(pressConfirma);
    // Confirma on the delete question removes the current exposure, CALOR, and RUIDO remains.
    screen->actDeletar()->trigger();
    ASSERT_EQ(grid().model()->rowCount(), 1);
    EXPECT_EQ(cell(0, 1), QString("RUIDO")) << "the exposure that was current is the one deleted";

    // Fechar on a new exposure adds nothing, on an altered one changes nothing.
    onDialog([](TfrmCadFuncExp& d) {
        QTest::keyClicks(d.fields()->fatorRisco(), "X");
        pressFechar(d);
    });
    screen->actIncluir()->trigger();
    screen->actAlterar()->trigger();
    ASSERT_EQ(grid().model()->rowCount(), 1);
    EXPECT_EQ(cell(0, 1), QString("RUIDO"));
    // Fechar left no include or alter pending in the exposure dataset.
    EXPECT_FALSE(screen->ibdFuncExp().isEditing());

    click(bar().nbGravar());
    // The save commits the one remaining exposure, and no message was shown.
    EXPECT_EQ(committed("select count(*) from FUNCAO_EXPOSICAO where COD_FUNCAO = :CODE", soldador).toInt(), 1);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FunctionRegistryTest, ExposureCommandsOutsideAnEditOnlyExplainFromTheMenu) {
    addFunction("SOLDADOR", {{"RUIDO", "12345"}});
    openScreen();
    // A runner that records a failure if any dialog is asked for outside an edit.
    screen->exposureCommands().setDialogRunner([](bool) {
        ADD_FAILURE() << "no dialog outside an edit";
        return false;
    });

    grid().setFocus();
    // None of the four keys opens a dialog or shows a message while the function is only browsed.
    for (const Qt::Key key : {Qt::Key_Insert, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Delete})
        QTest::keyClick(&grid(), key);
    EXPECT_TRUE(prompts.messages.empty()) << "the keyboard does nothing";

    // The three menu actions and the double click each show one information message, four in all.
    for (QAction* a : {screen->actIncluir(), screen->actAlterar(), screen->actDeletar()}) a->trigger();
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(grid().model()->index(0, 1)).center());
    ASSERT_EQ(prompts.messages.size(), 4u);
    for (const auto& m : prompts.messages) {
        EXPECT_EQ(m.text, QString("O cadastro não está no modo de edição"));
        EXPECT_EQ(m.kind, MessageKind::Information);
    }
    EXPECT_EQ(grid().model()->rowCount(), 1);
}

// The real dialog, modal, reached by a double click (= Alterar).
TEST_F(FunctionRegistryTest, DoubleClickAltersTheExposureInTheModalDialog) {
    const int soldador = addFunction("SOLDADOR", {{"RUIDO", "12345"}, {"CALOR", "NA"}});
    openScreen();
    click(bar().nbAlterar());

    QString caption;
    QString shownFactor;
    // Armed before the double click, because the dialog's modal loop blocks until `act` confirms
    // it.
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmCadFuncExp*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "not the exposure dialog";
            modal->close();
            return;
        }
        caption = dialog->windowTitle();
        shownFactor = dialog->fields()->fatorRisco()->text();
        dialog->fields()->fatorRisco()->selectAll();
        QTest::keyClicks(dialog->fields()->fatorRisco(), "CALOR RADIANTE");
        QTest::mouseClick(dialog->btnConfirma(), Qt::LeftButton);
    });
    // A double click reaches the grid as a click, then the double click.
    selectExposure(1);
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(grid().model()->index(1, 1)).center());

    EXPECT_EQ(caption, QString("Exposição"));
    // The dialog shows the double-clicked row, so the preceding click made row 1 current.
    EXPECT_EQ(shownFactor, QString("CALOR")) << "the exposure double-clicked";
    ASSERT_EQ(grid().model()->rowCount(), 2);
    EXPECT_EQ(cell(1, 1), QString("CALOR RADIANTE"));
    // Confirma posted the change, so no exposure edit is left open.
    EXPECT_FALSE(screen->ibdFuncExp().isEditing());
    click(bar().nbGravar());
    EXPECT_EQ(exposureFactors("select FATOR_RISCO from FUNCAO_EXPOSICAO where COD_FUNCAO = :CODE order by CODIGO",
                              soldador),
              (QStringList{"RUIDO", "CALOR RADIANTE"}));
}

TEST_F(FunctionRegistryTest, AnUnknownCboIsExplainedAndTheFunctionStaysInEditing) {
    openScreen();
    click(bar().nbIncluir());
    QTest::keyClicks(screen->edtNome(), "SOLDADOR");
    screen->edtCbo()->setFocus();
    // 123456 is not in the cbo table, so the save must be refused.
    QTest::keyClicks(screen->edtCbo(), "123456");
    QTest::keyClick(screen->edtCbo(), Qt::Key_Tab);

    // The database's refusal escapes the click as a DbError; the message to the user is checked
    // after.
    try {
        click(bar().nbGravar());
        ADD_FAILURE() << "the save was not refused";
    } catch (const fb::DbError& e) {
        EXPECT_TRUE(e.isForeignKeyViolation()) << e.what();
    }
    EXPECT_EQ(prompts.texts(), QStringList{"Erro!\rVerifique se este CBO está cadastrado"});
    // The function stays in Insert so the user can correct the code and save again.
    EXPECT_EQ(screen->dataset()->state(), Dataset::State::Insert);
    EXPECT_TRUE(bar().nbGravar()->isEnabled());
    EXPECT_EQ(committed("select count(*) from FUNCAO").toInt(), 0);

    screen->edtCbo()->setFocus();
    screen->edtCbo()->selectAll();
    // selectAll then typing replaces the unknown code with one present in the cbo table.
    QTest::keyClicks(screen->edtCbo(), "010105");
    QTest::keyClick(screen->edtCbo(), Qt::Key_Tab);
    EXPECT_EQ(screen->edtCbo()->eEDit()->text(), QString("OFICIAL GENERAL DA AERONAUTICA"));
    click(bar().nbGravar());
    EXPECT_EQ(committed("select CBO from FUNCAO where NOME = 'SOLDADOR'").toString(), QString("010105"));
}

TEST_F(FunctionRegistryTest, DeletingAFunctionTakesItsExposuresUnlessAPppUsesIt) {
    const int soldador = addFunction("SOLDADOR", {{"RUIDO", "12345"}});
    const int pintor = addFunction("PINTOR", {{"TINTA", "NA"}, {"SOLVENTE", "NA"}});
    // A PPP row in MOV_DESC points at SOLDADOR, so the database refuses its delete.
    run("insert into EMPRESA (CODIGO, NOME) values (1, 'ACME')");
    run("insert into MOV (CODIGO, COD_EMPRESA) values (1, 1)");
    run(QString("insert into MOV_DESC (COD_MOV, COD_FUNCAO) values (1, %1)").arg(soldador));
    openScreen();

    prompts.answers = {true};
    // The yes confirms the delete; the database error escapes the click after the message is
    // shown.
    EXPECT_THROW(click(bar().nbExcluir()), fb::DbError);
    EXPECT_EQ(prompts.texts(),
              QStringList{"Erro!\rVerifique se não existe nenhum PPP com este código de Função cadastrado"});
    // SOLDADOR's exposure is kept both in the database and in the grid.
    EXPECT_EQ(committed("select count(*) from FUNCAO_EXPOSICAO where COD_FUNCAO = :CODE", soldador).toInt(), 1);
    EXPECT_EQ(grid().model()->rowCount(), 1);

    // PINTOR, which no PPP uses, is deleted together with its two exposures.
    click(bar().nbProximo());
    prompts.answers = {true};
    click(bar().nbExcluir());
    EXPECT_EQ(committed("select count(*) from FUNCAO where CODIGO = :CODE", pintor).toInt(), 0);
    EXPECT_EQ(committed("select count(*) from FUNCAO_EXPOSICAO where COD_FUNCAO = :CODE", pintor).toInt(), 0);
}

// --- the exposure dialog and its fields, on an exposure of their own ---

class ExposureDialogTest : public FunctionRegistryTest {
protected:
    // Builds an exposure dataset on the data module's transaction, its codigo parameter set to a
    // new function; beforePost stamps every posted exposure with that function's code.
    void SetUp() override {
        FunctionRegistryTest::SetUp();
        function = addFunction("SOLDADOR");
        exposicoes.setStatements(funcaoExposicaoStatements());
        exposicoes.setTransaction(&dm->IBTransaction1());
        exposicoes.setParameter("codigo", function);
        exposicoes.beforePost = [this](Dataset& d) { d.setValue("COD_FUNCAO", function); };
        exposicoes.open();
    }
    void TearDown() override {
        dialog.reset();
        exposicoesOwned.reset();  // its statements before the connection
        FunctionRegistryTest::TearDown();
    }
    // Leaves exactly one company, code 1, committed, since the flags the dialog sets depend on the
    // company name.
    void setCompany(const QString& name) {
        run("delete from EMPRESA");
        fb::Statement insert(dm->IBTransaction1(), "insert into EMPRESA (CODIGO, NOME) values (1, :NOME)");
        insert.setParameter("NOME", name);
        insert.execute();
        dm->IBTransaction1().commitRetaining();
    }
    // The dialog edits whatever record is current in exposicoes, so callers append, edit or post
    // before opening it.
    void openDialog(bool deleting = false) {
        dialog = std::make_unique<TfrmCadFuncExp>(*dm, exposicoes, deleting);
        showActive(*dialog);
    }
    ExposureFields& fields() { return *dialog->fields(); }
    QStringList flagTexts() {
        QStringList out;
        // Reads the five flag edits in A to E order.
        for (int i = 0; i < 5; ++i) out << fields().requisito(i)->text();
        return out;
    }

    int function = 0;
    std::unique_ptr<Dataset> exposicoesOwned = std::make_unique<Dataset>();
    // Bound to the owned dataset at construction; after TearDown resets the pointer, this
    // reference must not be used.
    Dataset& exposicoes = *exposicoesOwned;
    std::unique_ptr<TfrmCadFuncExp> dialog;
};

TEST_F(ExposureDialogTest, LeavingTheCaNumberSetsTheFlagsOnlyForTheMarkedCompany) {
    const struct {
        const char* company;
        const char* ca;
        QStringList flags;
    } cases[] = {
        {"METALURGICA ZORIM LTDA", "12345", {"N", "N", "S", "S", "S"}},
        {"Zorim Industria", "NA", {"N", "N", "N", "N", "N"}},
        {"Zorim Industria", "", {"N", "N", "N", "N", "N"}},
        {"ACME LTDA", "12345", {"S", "N", "S", "N", "S"}},  // as typed
        {"ACME LTDA", "NA", {"S", "N", "S", "N", "S"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.company) + " / " + c.ca);
        setCompany(c.company);
        exposicoes.append();
        openDialog();
        // Types S into flags 0, 2 and 4 and N into 1 and 3, so a set the rule leaves alone reads S
        // N S N S.
        for (int i = 0; i < 5; ++i) QTest::keyClicks(fields().requisito(i), i % 2 ? "N" : "S");
        fields().caEpi()->setFocus();
        QTest::keyClicks(fields().caEpi(), c.ca);
        // Leaving the CA edit by Tab is what applies the rule to the flags.
        QTest::keyClick(fields().caEpi(), Qt::Key_Tab);
        EXPECT_EQ(flagTexts(), c.flags);
        click(dialog->btnConfirma());
        // Rereads the stored exposures; the one just confirmed is the last.
        exposicoes.refresh();
        exposicoes.last();
        QStringList stored;
        for (const char* column : kFlagColumns) stored << exposicoes.text(column);
        EXPECT_EQ(stored, c.flags) << "written with the exposure";
    }
}

TEST_F(ExposureDialogTest, FlagsAreTypedInUpperCaseAndTakeOnlySOrN) {
    exposicoes.append();
    openDialog();
    DbLineEdit* a = fields().requisito(0);
    // "x" and "1" are refused and "s" is raised to upper case, leaving S.
    for (const char* typed : {"x", "1", "s"}) QTest::keyClicks(a, typed);
    EXPECT_EQ(a->text(), QString("S"));
    QTest::keyClick(a, Qt::Key_Backspace);
    // The field takes one character: "n" becomes N and the following S is refused.
    QTest::keyClicks(a, "nS");
    EXPECT_EQ(a->text(), QString("N")) << "one character";
    // The edit writes through to the dataset as it is typed.
    EXPECT_EQ(exposicoes.text("C15_9_A"), QString("N"));

    EXPECT_EQ(fields().requisitosGroup()->title(),
              QString("15.9 Atendimento aos requisitos das NR-06 e NR-09 do MTE pelos EPI informados (S/N): "));
    const struct {
        QLineEdit* edit;
        int length;
    } lengths[] = {{fields().fatorRisco(), 40}, {fields().intensidade(), 15}, {fields().tecnica(), 40},
                   {fields().caEpi(), 5}};
    for (const auto& l : lengths) EXPECT_EQ(l.edit->maxLength(), l.length);
    EXPECT_EQ(fields().tipo()->Values(), (QStringList{"F", "Q", "B", "E", "M"}));
    EXPECT_EQ(fields().epcEficaz()->Values(), (QStringList{"S", "N", "A"}));
    EXPECT_EQ(fields().epiEficaz()->Items(), (QStringList{"Sim", "Não", "NA"}));
}

TEST_F(ExposureDialogTest, TheInstructionLinkShowsTheFillingInstructions) {
    exposicoes.append();
    openDialog();
    EXPECT_EQ(fields().instructionLink()->text(), QString("Instruções de preenchimento, clique aqui."));
    click(fields().instructionLink());
    // One information message with the instructions for items A to E.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(prompts.messages[0].title, QString("Instrução de Preenchimento"));
    EXPECT_EQ(prompts.messages[0].text,
              QString("A. Foi tentada a implementação de medidas de proteção coletiva, de caráter administrativo ou "
                      "de organização do trabalho, optando-se pelo EPI por inviabilidade técnica, insuficiência ou "
                      "interinidade, ou ainda em caráter complementar ou emergencial\r\n\r\nB. Foram observadas as "
                      "condições de funcionamento e do uso ininterrupto do EPI ao longo do tempo, conforme "
                      "especificação técnica do fabricante, ajustada às condições de campo.\r\n\r\nC. Foi observado "
                      "o prazo de validade, conforme Certificado de Aprovação-CA do MTE.\r\n\r\nD. Foi observada a "
                      "periodicidade de troca definida pelos programas ambientais, comprovada mediante recibo "
                      "assinado pelo usuário em época própria.\r\n\r\nE. Foi observada a higienização."));
}

// Closing the dialog any other way than the buttons is Fechar.
TEST_F(ExposureDialogTest, EscIsFecharAndADeleteIsConfirmedOnlyByConfirma) {
    exposicoes.append();
    openDialog();
    QTest::keyClicks(fields().fatorRisco(), "RUIDO");
    // Esc closes the dialog as Fechar would, cancelling the appended exposure.
    QTest::keyClick(fields().fatorRisco(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(exposicoes.isEditing());
    EXPECT_TRUE(exposicoes.isEmpty()) << "the new exposure is cancelled";

    // A stored exposure for the deleting mode to ask about.
    exposicoes.append();
    exposicoes.setValue("FATOR_RISCO", "RUIDO");
    exposicoes.post();
    // Fechar and then Confirma: the dialog only answers, and the caller deletes after a confirmed
    // answer.
    for (const bool confirm : {false, true}) {
        openDialog(true);
        EXPECT_FALSE(fields().isEnabled());
        EXPECT_EQ(dialog->windowTitle(), QString("Exposição  *** Confirma a Exclusão deste registro? ***"));
        EXPECT_EQ(dialog->focusWidget(), dialog->btnFechar()) << "the question opens on the answer that keeps it";
        click(confirm ? dialog->btnConfirma() : dialog->btnFechar());
        EXPECT_EQ(dialog->confirmed(), confirm);
        EXPECT_EQ(exposicoes.recordCount(), 1) << "the dialog itself deletes nothing";
    }
}

// The PPP's exposure dialog puts its two dates in front of the same fields.
TEST_F(ExposureDialogTest, FieldsPutInFrontComeFirstInTheTabOrder) {
    exposicoes.append();
    QWidget host;
    // A field area built alone on the dataset, with two date edits inserted as rows 0 and 1.
    auto* fieldsArea = new ExposureFields(&exposicoes, prompts, [] { return QString(); }, &host);
    auto* inicial = new QLineEdit;
    auto* final = new QLineEdit;
    fieldsArea->insertFieldRow(0, "15.1-Data Inicial", inicial);
    fieldsArea->insertFieldRow(1, "15.1-Data Final", final);

    QList<QWidget*> order;
    QWidget* w = inicial;
    // Walks the focus chain from the first date, keeping tab-focusable widgets inside the field
    // area; the limit of 40 ends the walk if the chain never returns to the start.
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && fieldsArea->isAncestorOf(w)) order << w;
        w = w->nextInFocusChain();
    } while (w != inicial && order.size() < 40);
    QList<QWidget*> expected{inicial,
                                   final,
                                   fieldsArea->tipo(),
                                   fieldsArea->fatorRisco(),
                                   fieldsArea->intensidade(),
                                   fieldsArea->tecnica(),
                                   fieldsArea->epcEficaz(),
                                   fieldsArea->epiEficaz(),
                                   fieldsArea->caEpi(),
                                   fieldsArea->requisito(0),
                                   fieldsArea->requisito(1),
                                   fieldsArea->requisito(2),
                                   fieldsArea->requisito(3),
                                   fieldsArea->requisito(4)};
    // The eSocial group's own tab chain follows the fifth flag.
    expected << fieldsArea->esocialGroup()->tabChain();
    EXPECT_EQ(order, expected);
    // firstField is the first inserted row, not the type combo.
    EXPECT_EQ(fieldsArea->firstField(), inicial);
}

// The group "eSocial" of a default exposure: the agent typed as digits is
// written as the Table 24 code with its official name beside it, the numbers
// the Brazilian way, the technique starting as 15.5; all of it saved and
// shown again. "Sem agente nocivo" declares 09.01.001 and empties what the
// event does not take with it.
TEST_F(ExposureDialogTest, TheEsocialGroupSavesAndShowsItsFieldsAgain) {
    exposicoes.append();
    openDialog();
    EsocialExposureGroup* g = fields().esocialGroup();
    EXPECT_EQ(g->title(), QString("eSocial"));
    QTest::keyClicks(fields().fatorRisco(), "RUIDO");
    QTest::keyClicks(fields().tecnica(), "DOSIMETRIA");
    g->agente()->setFocus();
    // Seven typed digits become 02.01.001 once the field is left.
    QTest::keyClicks(g->agente(), "0201001");
    QTest::keyClick(g->agente(), Qt::Key_Tab);
    EXPECT_EQ(g->agente()->text(), QString("02.01.001"));
    EXPECT_TRUE(g->agenteNome()->text().startsWith(QString("Ru\u00eddo"))) << g->agenteNome()->text().toStdString();
    g->avaliacao()->setCurrentIndex(0);
    QTest::keyClicks(g->intensidade(), "87,5");
    QTest::keyClicks(g->limite(), "85");
    g->unidade()->setCurrentIndex(3);
    g->tecnica()->setFocus();
    QApplication::processEvents();
    // The eSocial technique takes the form's technique when it gains focus, and the text typed
    // next replaces it.
    EXPECT_EQ(g->tecnica()->text(), QString("DOSIMETRIA")) << "starts as 15.5";
    QTest::keyClicks(g->tecnica(), "NHO 01");
    g->utilizEpc()->setCurrentIndex(1);
    g->utilizEpi()->setCurrentIndex(2);
    click(dialog->btnConfirma());
    ASSERT_FALSE(exposicoes.isEditing());
    dialog.reset();

    // Reads one column of the function's only exposure through the transaction, before any commit.
    const auto saved = [this](const char* column) {
        return ours(QStringLiteral("select %1 from FUNCAO_EXPOSICAO where COD_FUNCAO = :CODE").arg(column), function);
    };
    EXPECT_EQ(saved("COD_AGNOC").toString(), QString("02.01.001"));
    // Assessment index 0 is saved as 1 and unit index 3 as 4, while the two use fields save 1 and
    // 2 for indexes 1 and 2.
    EXPECT_EQ(saved("TP_AVAL").toString(), QString("1"));
    EXPECT_DOUBLE_EQ(saved("INT_CONC").toDouble(), 87.5);
    EXPECT_DOUBLE_EQ(saved("LIM_TOL").toDouble(), 85.0);
    EXPECT_EQ(saved("UN_MED").toInt(), 4);
    EXPECT_EQ(saved("TEC_MEDICAO").toString(), QString("NHO 01"));
    EXPECT_EQ(saved("UTILIZ_EPC").toString(), QString("1"));
    EXPECT_EQ(saved("UTILIZ_EPI").toString(), QString("2"));

    exposicoes.refresh();
    exposicoes.edit();
    openDialog();
    g = fields().esocialGroup();
    EXPECT_EQ(g->agente()->text(), QString("02.01.001"));
    EXPECT_FALSE(g->agenteNome()->text().isEmpty());
    // The stored 87.5 is shown back with a comma.
    EXPECT_EQ(g->intensidade()->text(), QString("87,5"));
    EXPECT_EQ(g->limite()->text(), QString("85"));
    EXPECT_EQ(g->unidade()->currentText(), QString("4 - decibel (A) (dB(A))"));
    EXPECT_EQ(g->tecnica()->text(), QString("NHO 01"));

    click(g->semAgenteButton());
    EXPECT_EQ(g->agente()->text(), QString("09.01.001"));
    EXPECT_TRUE(g->intensidade()->text().isEmpty());
    // Index -1 means no assessment is chosen any more.
    EXPECT_EQ(g->avaliacao()->currentIndex(), -1);
    click(dialog->btnConfirma());
    EXPECT_EQ(saved("COD_AGNOC").toString(), QString("09.01.001"));
    EXPECT_TRUE(saved("INT_CONC").isNull());
    EXPECT_TRUE(saved("TEC_MEDICAO").isNull());
    EXPECT_EQ(saved("FATOR_RISCO").toString(), QString("RUIDO")) << "the paper form's fields stay";
}

// Table 24 is searched by the start of a code or any part of a name, with
// no regard to case or accents.
TEST_F(ExposureDialogTest, TheAgentSearchIgnoresCaseAndAccents) {
    const auto found = [this](const QString& text) {
        // Runs the same search the agent field builds, ordered by code; each named parameter is
        // bound before executing.
        const SearchQuery q = buildDbeditSearch(AgenteNocivoField::kSql, text, SearchOrder::Codigo,
                                                SearchMatch::CodigoOuNomeSemAcento);
        fb::Statement s(dm->IBTransaction1(), q.sql);
        for (const auto& [name, value] : q.params.asKeyValueRange()) s.setParameter(name, value);
        s.execute();
        QStringList codes;
        while (s.fetch()) codes << s.value(0).toString();
        return codes;
    };
    EXPECT_EQ(found("ruido"), (QStringList{"02.01.001"}));
    EXPECT_EQ(found("RUÍDO"), (QStringList{"02.01.001"}));
    EXPECT_TRUE(found("09.01").contains("09.01.001"));
    // A name matches several agents, returned in code order.
    EXPECT_EQ(found("radiacoes ionizantes"), (QStringList{"02.01.006", "02.01.009", "02.01.013"}));
    EXPECT_TRUE(found("zzz inexistente").isEmpty());
}

}  // namespace

// A function saved with another name says how many PPPs' open periods take
// it; a save that changes nothing printed says nothing.
TEST_F(FunctionRegistryTest, ARenameSaysHowManyPppsOpenPeriodsTakeIt) {
    const int function = addFunction("SOLDADOR");
    // Companies, a sector and four PPPs; status B marks PPP 3 as finalized.
    for (const char* sql :
         {"insert into EMPRESA (CODIGO, NOME) values (1, 'ACME')", "insert into SETOR (CODIGO, NOME) values (1, 'SOLDA')",
          "insert into MOV (CODIGO, COD_EMPRESA, STATUS) values (1, 1, 'L')",
          "insert into MOV (CODIGO, COD_EMPRESA, STATUS) values (2, 1, 'L')",
          "insert into MOV (CODIGO, COD_EMPRESA, STATUS) values (3, 1, 'B')",
          "insert into MOV (CODIGO, COD_EMPRESA, STATUS) values (4, 1, 'L')"})
        run(QString::fromUtf8(sql));
    // Open in PPPs 1 (twice) and 2, open in finalized 3, closed in 4.
    for (const char* period : {"1, '2020-01-01', null", "1, '2021-01-01', null", "2, '2020-01-01', null",
                               "3, '2020-01-01', null", "4, '2020-01-01', '2020-12-31'"})
        run(QStringLiteral("insert into MOV_DESC (COD_MOV, DT_INICIAL, DT_FINAL, COD_SETOR, COD_FUNCAO) "
                           "values (%1, 1, %2)")
                .arg(QString::fromLatin1(period))
                .arg(function));
    openScreen();
    click(bar().nbAlterar());
    screen->edtNome()->selectAll();
    QTest::keyClicks(screen->edtNome(), "SOLDADOR MIG");
    click(bar().nbGravar());
    // Counted by PPP, not by period: PPP 1's two open periods and PPP 2's one make 2, while the
    // finalized PPP 3 and PPP 4's closed period are left out.
    EXPECT_EQ(prompts.texts(), QStringList{openPeriodsMessage(PlacementRegistry::Funcao, 2)});
    EXPECT_TRUE(prompts.texts().value(0).startsWith("Os períodos em aberto de 2 PPPs passam a ter os novos dados desta "
                                                    "função.\r"));
    // The three open periods of PPPs 1 and 2 take the new name; the rows of PPPs 3 and 4 keep the
    // old one.
    EXPECT_EQ(committed("select count(*) from MOV_DESC where FUNCAO_NOME = 'SOLDADOR MIG'").toInt(), 3);
    EXPECT_EQ(committed("select count(*) from MOV_DESC where FUNCAO_NOME = 'SOLDADOR'").toInt(), 2);

    prompts.messages.clear();
    // An alter saved with nothing changed shows no message.
    click(bar().nbAlterar());
    click(bar().nbGravar());
    EXPECT_TRUE(prompts.messages.empty()) << "nothing printed changed";
}
