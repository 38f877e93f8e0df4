// The main window's ribbon, status line and the actions that end the
// program or need the company row.
#include "app_fixture.h"

#include "app/main_actions.h"
#include "app/ribbon.h"
#include "app/status_panels.h"
#include "controls/input_aids.h"
#include "data/fb/transaction.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

namespace {

using Panel = TfrmPrincipal::StatusPanel;

// Tests the main window apart from its first activation. This covers the ribbon's four tabs, its
// titled groups and its buttons with their actions, captions, hints, categories and access keys;
// the status line's five panels and the ticking clock; the three ways the program ends without a
// question; and the PPP editor's need for a company row. Tests start the program through
// ProgramFolderTest's startProgram. Some first prepare database 7 and pass launcher arguments, so
// the company is open. setActionHandler replaces what an action opens, so tests can count presses
// without opening screens.
class MainWindowTest : public ProgramFolderTest {};

TEST_F(MainWindowTest, RibbonHasEveryActionOnItsTabAndGroup) {
    // The group titles are compared exactly, blanks included. On the Utilitários tab, " " holds
    // the data tools and "  " holds Sobre and Sair, telling the two groups apart.
    const struct {
        const char* name;
        const char* tab;
        const char* group;
        const char* caption;
        // With nullptr, the status tip must be empty and the tooltip is not checked.
        const char* hint;  // nullptr: none
        const char* category;
        bool enabled;      // built here; the others wait for their screens
    } expected[] = {
        {"CadSetor", "Cadastro", "Cadastro ", "&Setor", "Cadastro de Setor", "Cadastro", true},
        {"CadMedico", "Cadastro", "Cadastro ", "&Médico", "Cadastro de Médico", "Cadastro", true},
        {"CadCBO", "Cadastro", "Cadastro ", "&CBO", "Cadastro de CBO", "Cadastro", true},
        {"CadFuncao", "Cadastro", "Cadastro ", "F&unção", "Cadastro de Funções", "Cadastro", true},
        {"CadResponsavel", "Cadastro", "Cadastro ", "&Responsável", "Cadastro de Responsáveis", "Cadastro", true},
        {"CadProcedimento", "Cadastro", "Cadastro ", "&Procedimentos (Tabela 27)",
         "Cadastro de Procedimentos (Tabela 27)", "Cadastro", true},
        {"ConsAgenteNocivo", "Cadastro", "Cadastro ", "&Agentes Nocivos (Tabela 24)", "Consulta da Tabela 24 do eSocial",
         "Cadastro", true},
        {"MovPPP", "Movimento", "Movimento", "&PPP", "Lançamento de PPPs", "Movimento", true},
        {"MovLancAutom", "Movimento", "Movimento", "&Lançamento Automático",
         "Faz o lançamento de informações em vários PPPs", "Movimento", true},
        {"MovFinaliza", "Movimento", "Movimento", "&Finaliza PPP", "Os PPPs finalizados não poderão ser alterados",
         "Movimento", true},
        {"EsocialGera", "Movimento", "eSocial", "&Gerar Eventos SST",
         "Gera os eventos S-2240 e S-2220 dos PPPs para o eSocial", "Movimento", true},
        {"EsocialEventos", "Movimento", "eSocial", "&Eventos Gerados",
         "Consulta os eventos do eSocial já gerados e informa seus recibos", "Movimento", true},
        {"ImpPPP", "Imprimir", "Imprimir", "&PPP", "Imprime o PPP do funcionário", "Imprimir", true},
        {"ImpAdm", "Imprimir", "Imprimir", "PPP &Administrativo", nullptr, "Imprimir", true},
        {"ImpEng", "Imprimir", "Imprimir", "PPP do &Engenheiro do Trabalho", nullptr, "Imprimir", true},
        {"PPPMedico", "Imprimir", "Imprimir", "PPP do &Médico do Trabalho", nullptr, "Imprimir", true},
        {"ImpFunc", "Imprimir", "Imprimir", "&Funcionário", "Imprime o Cadastro de funcionário", "Imprimir", true},
        {"ImpFuncao", "Imprimir", "Imprimir", "F&unção", "Imprime o Cadastro de Função", "Imprimir", true},
        {"ImpSetor", "Imprimir", "Imprimir", "&Setor", "Imprime o Cadastro de Setor", "Imprimir", true},
        {"actEventos", "Imprimir", "Imprimir", "Exames &Vencidos", nullptr, "Imprimir", true},
        {"UtiDadosEmpresa", "Utilitários", " ", "&Dados da Empresa", "Parâmetros do sistema", "Utilitario", true},
        {"UtiCalendario", "Utilitários", " ", "&Calendário", "Calendário", "Utilitario", true},
        {"ConfImpressora", "Utilitários", " ", "Configura &Impressora", "Configura impressora", "Utilitario", true},
        {"UtiImportacao", "Utilitários", " ", "I&mportação", "Importa os dados da Folha de pagamento", "Utilitario",
         true},
        {"UtiAtualizaFolha", "Utilitários", " ", "A&tualizar da Folha",
         "Traz da Folha de pagamento admissões, demissões e mudanças, sem apagar os PPPs", "Utilitario", true},
        {"UtiBackup", "Utilitários", " ", "&Backup", "Faz uma cópia de segurança", "Utilitario", true},
        {"UtiRestore", "Utilitários", " ", "&Restore", "Restaura uma cópia de segurança", "Utilitario", true},
        {"UtiSobre", "Utilitários", "  ", "S&obre", "Informações sobre o sistema", "Utilitario", true},
        {"UtiSair", "Utilitários", "  ", "&Sair", "Sair do Sistema", "Utilitario", true},
    };
    TfrmPrincipal& w = startProgram({});
    Ribbon* ribbon = w.ribbon();
    // There are 29 expected entries: seven on Cadastro, five on Movimento, eight on Imprimir and
    // nine on Utilitários. The ribbon must hold exactly these 29 and nothing more.
    ASSERT_EQ(ribbon->allActions().size(), std::size(expected));
    ASSERT_EQ(ribbon->count(), 4);
    EXPECT_EQ(ribbon->tabText(ribbon->currentIndex()), QString("Cadastro")) << "active when the window opens";

    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        QAction* action = w.action(e.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(e.hint ? e.hint : ""));
        if (e.hint) {
            EXPECT_EQ(action->toolTip(), QString::fromUtf8(e.hint));
        }
        // The category is stored both as the action's data and as a "category" property, and both
        // must agree.
        EXPECT_EQ(action->data().toString(), QString(e.category));
        EXPECT_EQ(action->property("category").toString(), QString(e.category));
        EXPECT_EQ(action->isEnabled(), e.enabled);
        EXPECT_TRUE(action->isVisible());
        EXPECT_TRUE(w.actions().contains(action)) << "window-wide, so shortcuts work from any tab";

        QToolButton* button = ribbon->button(e.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->defaultAction(), action);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_GE(button->iconSize().width(), 32);
        EXPECT_LE(button->iconSize().width(), 48);
        EXPECT_FALSE(action->icon().isNull());
        // Each button sits directly in a QGroupBox whose parent is the tab page. indexOf on that
        // page gives the tab the button is on.
        const auto* group = qobject_cast<QGroupBox*>(button->parentWidget());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), QString::fromUtf8(e.group));
        EXPECT_EQ(ribbon->tabText(ribbon->indexOf(group->parentWidget())), QString::fromUtf8(e.tab));
    }
    EXPECT_EQ(w.action("UtiSair")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

// The ribbon by keyboard: every button has an access key of its own on its
// tab, Alt and that key press it, and so does Enter on a focused button.
TEST_F(MainWindowTest, EveryRibbonButtonIsPressedByItsOwnAccessKeyAndByEnter) {
    // The company is opened first so the window reaches its activated state with every action
    // enabled.
    prepareCompanyDatabase(7);
    writeDados(7);
    TfrmPrincipal& w = startProgram(launcherArguments("7", "1", "ACME"));
    installInputAids(*qApp, kClInfoBk);  // as the program does when it starts
    w.show();
    ASSERT_TRUE(waitUntil([&] { return w.isActivated() && w.isActiveWindow(); }));
    Ribbon* ribbon = w.ribbon();
    QStringList pressed;
    // Each replaced handler records the name of the action pressed, so each key press can be
    // matched to exactly one action.
    for (QAction* action : ribbon->allActions())
        w.setActionHandler(action->objectName(), [&pressed, action] { pressed << action->objectName(); });

    for (int tab = 0; tab < ribbon->count(); ++tab) {
        SCOPED_TRACE(ribbon->tabText(tab).toStdString());
        ribbon->setCurrentIndex(tab);
        QStringList keys;
        for (QToolButton* button : ribbon->widget(tab)->findChildren<QToolButton*>()) {
            const QString name = button->defaultAction()->objectName();
            SCOPED_TRACE(name.toStdString());
            // The mnemonic comes from the '&' in the text: "&Setor" gives Alt+S. Letters only need
            // to be unique within a tab, so Cadastro's and Imprimir's "&Setor" can both use S.
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            ASSERT_FALSE(key.isEmpty()) << "no access key in " << button->text().toStdString();
            EXPECT_FALSE(keys.contains(key.toString())) << key.toString().toStdString() << " twice on the tab";
            keys << key.toString();

            pressed.clear();
            // The key goes to the window with Alt. Only the current tab's buttons may answer it,
            // which is why each tab is made current first.
            QTest::keyClick(&w, Qt::Key(key[0].key()), Qt::AltModifier);
            // An access key shows the press before it clicks.
            EXPECT_TRUE(QTest::qWaitFor([&pressed] { return !pressed.isEmpty(); }, 2000));
            EXPECT_EQ(pressed, QStringList{name}) << key.toString().toStdString();

            pressed.clear();
            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(button->hasFocus());
            // Return on the focused button must press that button once and nothing else.
            QTest::keyClick(button, Qt::Key_Return);
            EXPECT_EQ(pressed, QStringList{name}) << "Enter on the focused button";
        }
    }
}

// Panels are checked in this order for exact widths and strictly growing x, so they appear left to
// right.
TEST_F(MainWindowTest, StatusLineHasFivePanelsOfTheirWidths) {
    TfrmPrincipal& w = startProgram({});
    EXPECT_EQ(w.Linha_Status()->objectName(), QString("Linha_Status"));
    const Panel order[] = {Panel::Caption, Panel::Version, Panel::Time, Panel::Date, Panel::Company};
    const int widths[] = {220, 150, 150, 140, 120};
    w.show();
    int left = -1;
    for (int i = 0; i < 5; ++i) {
        QLabel* panel = w.statusPanel(order[i]);
        EXPECT_EQ(panel->width(), widths[i]) << i;
        EXPECT_GT(panel->x(), left) << "panels left to right";
        left = panel->x();
    }
    EXPECT_FALSE(w.statusPanel(Panel::Caption)->text().isEmpty());
    // The version panel shows "V " followed by the build's VX_VERSION.
    EXPECT_EQ(w.statusPanel(Panel::Version)->text(), QString("V ") + VX_VERSION);
    EXPECT_EQ(w.statusPanel(Panel::Date)->text(), datePanelText(QDate::currentDate()));
    EXPECT_EQ(w.statusPanel(Panel::Company)->text(), QString()) << "set once the company is open";
    EXPECT_EQ(w.windowTitle(), mainWindowCaption());
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
}

TEST_F(MainWindowTest, ClockAdvancesEverySecond) {
    TfrmPrincipal& w = startProgram({});
    QLabel* time = w.statusPanel(Panel::Time);
    const QString first = time->text();
    EXPECT_FALSE(first.isEmpty());
    // A 2.5-second wait gives a clock that updates each second at least two chances to change its
    // text.
    EXPECT_TRUE(waitUntil([&] { return time->text() != first; }, 2500));
}

// One way of ending the program, applied to an open, activated window.
struct EndingCase {
    const char* name;
    std::function<void(TfrmPrincipal&)> end;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class MainWindowEnding : public ProgramFolderTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(MainWindowEnding, EndsAtOnceWithoutAQuestion) {
    prepareCompanyDatabase(7);
    writeDados(7);
    TfrmPrincipal& w = startProgram(launcherArguments("7", "1", "ACME"));
    w.show();
    // Waits until activation has finished, so the ending does not race the first start.
    ASSERT_TRUE(waitUntil([&] { return w.isActivated() && w.isActiveWindow(); }));
    QSignalSpy ending(&w, &TfrmPrincipal::programEnding);

    GetParam().end(w);

    EXPECT_TRUE(w.isEnding());
    EXPECT_EQ(ending.count(), 1);
    EXPECT_FALSE(w.isVisible());
    // Ending asks no question and shows no message.
    EXPECT_TRUE(prompts.questionsAsked.isEmpty());
    EXPECT_TRUE(prompts.messages.empty());
}

// The three cases: the Sair action, its Ctrl+S shortcut, and closing the window. Each must end the
// program exactly once.
INSTANTIATE_TEST_SUITE_P(
    Ways, MainWindowEnding,
    ::testing::Values(EndingCase{"Sair", [](TfrmPrincipal& w) { w.action("UtiSair")->trigger(); }},
                      EndingCase{"CtrlS", [](TfrmPrincipal& w) { QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier); }},
                      EndingCase{"ClosingTheWindow", [](TfrmPrincipal& w) { w.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, PppNeedsTheCompanyRowBeforeItsEditorOpens) {
    prepareCompanyDatabase(7);
    writeDados(7);
    TfrmPrincipal& w = startProgram(launcherArguments("7", "1", "ACME"));
    w.runFirstActivation();
    int editorOpened = 0;
    w.setActionHandler("MovPPP", [&] { ++editorOpened; });
    ASSERT_TRUE(w.action("MovPPP")->isEnabled());

    w.action("MovPPP")->trigger();
    EXPECT_EQ(editorOpened, 1);
    EXPECT_TRUE(prompts.messages.empty());

    // Another workstation removed the row: it is read again at each use.
    {
        // The row is deleted over a separate connection, and that connection goes out of scope
        // before the action is triggered again. The check must read the row at each use rather
        // than rely on the first start.
        fb::Connection other = connectTo(7);
        other.executeImmediate("delete from EMPRESA");
    }
    w.action("MovPPP")->trigger();
    // The handler was not called again, so the editor stays at one opening and an information
    // message is shown instead.
    EXPECT_EQ(editorOpened, 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(prompts.messages[0].text, QString("Para cadastrar um PPP\ré preciso cadastrar a empresa responsável.\r"
                                                "Menu Utilitários -> Dados da Empresa"));
}

}  // namespace
