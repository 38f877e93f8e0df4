// Opening screens: a fresh modal instance each time, destroyed when closed;
// the calendar, the about box, the registries, the company's data and the
// PPP print dialog opened by their actions.
#include "app_fixture.h"

#include "app/AbreTela.h"
#include "app/application_title.h"
#include "app/main_actions.h"
#include "app/sUtiSobre.h"
#include "data/fb/connection.h"
#include "printing/ppp_form/sImpPPPNova.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <map>

namespace {

// A screen that records what it sees when shown, then closes itself.
class ProbeScreen : public QDialog {
public:
    // What a screen looked like at the moment it was shown: its creation number, its title, its
    // part letter, whether it was modal, and its parent.
    struct Seen {
        int instance;
        QString title;
        QChar part;
        bool modal;
        QWidget* parent;
    };
    // Static, so the counts cover every instance AbreTela makes. SetUp resets them because statics
    // outlive each test.
    static inline int created = 0;
    static inline int alive = 0;
    static inline std::vector<Seen> seen;

    // Numbers instances from 1 in creation order, so a second opening that gets number 2 proves
    // that a new object was made.
    ProbeScreen(TfrmDM&, QWidget* parent) : QDialog(parent), instance_(++created) { ++alive; }
    ~ProbeScreen() override { --alive; }

    // Public and named like the print dialog's member, so AbreTelaPPPemPartes can set it on this
    // probe before showing it.
    QChar PPPemPartes;

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        seen.push_back({instance_, windowTitle(), PPPemPartes, isModal(), parentWidget()});
        // A zero-delay single shot runs once the modal loop is spinning and accepts the dialog, so
        // exec returns without any user.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    int instance_;
};

class AbreTelaTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ProbeScreen::created = ProbeScreen::alive = 0;
        ProbeScreen::seen.clear();
    }
};

TEST_F(AbreTelaTest, EachOpeningIsAFreshModalScreenDestroyedWhenItCloses) {
    TfrmPrincipal& w = startProgram({});
    AbreTela<ProbeScreen>(*dm, &w);
    // No live instance right after the call shows the screen was destroyed when it closed, not
    // kept for reuse.
    EXPECT_EQ(ProbeScreen::alive, 0);
    AbreTela<ProbeScreen>(*dm, &w);
    EXPECT_EQ(ProbeScreen::alive, 0);

    ASSERT_EQ(ProbeScreen::seen.size(), 2u);
    EXPECT_EQ(ProbeScreen::seen[0].instance, 1);
    EXPECT_EQ(ProbeScreen::seen[1].instance, 2);
    for (const auto& s : ProbeScreen::seen) {
        EXPECT_TRUE(s.modal);
        EXPECT_EQ(s.parent, &w);
    }
}

TEST_F(AbreTelaTest, PrintVariantsSetCaptionAndPartBeforeTheDialogShows) {
    TfrmPrincipal& w = startProgram({});
    for (const PrintVariant& variant : printVariants())
        AbreTelaPPPemPartes<ProbeScreen>(*dm, &w, variant.caption, variant.part);

    // One record per print variant. The caption and the part are already in place when showEvent
    // records them.
    ASSERT_EQ(ProbeScreen::seen.size(), 3u);
    EXPECT_EQ(ProbeScreen::seen[0].title, QString("Impressão de PPPs  [Administrativo]"));
    EXPECT_EQ(ProbeScreen::seen[0].part, QChar('A'));
    EXPECT_EQ(ProbeScreen::seen[1].title, QString("Impressão de PPPs  [Engenheiro do Trabalho]"));
    EXPECT_EQ(ProbeScreen::seen[1].part, QChar('E'));
    EXPECT_EQ(ProbeScreen::seen[2].title, QString("Impressão de PPPs  [Médico do Trabalho]"));
    EXPECT_EQ(ProbeScreen::seen[2].part, QChar('M'));
    EXPECT_EQ(ProbeScreen::alive, 0);
    // The three print variants are also reachable from the main window's actions.
    for (const char* name : {"ImpAdm", "ImpEng", "PPPMedico"}) EXPECT_NE(w.action(name), nullptr);
}

TEST_F(AbreTelaTest, CalendarOpensModallyOverTheMainWindowAndIsGoneAfterwards) {
    TfrmPrincipal& w = startProgram({});
    QString title;
    bool hasCalendar = false;
    bool modal = false;
    // The callback inspects the screen while it is shown modally; after trigger returns, only the
    // captured values remain.
    whenModalShown([&](QWidget* screen) {
        title = screen->windowTitle();
        hasCalendar = screen->findChild<QCalendarWidget*>() != nullptr;
        modal = screen->isModal() && screen->parentWidget() == &w;
    });
    w.action("UtiCalendario")->trigger();

    EXPECT_EQ(title, QString("Calendário"));
    EXPECT_TRUE(hasCalendar);
    EXPECT_TRUE(modal);
    // No QDialog child remains on the main window, which shows the calendar was deleted.
    EXPECT_TRUE(w.findChildren<QDialog*>().isEmpty()) << "destroyed after it closed";
}

TEST_F(AbreTelaTest, AboutBoxShowsNameVersionNoticeAndComments) {
    TfrmPrincipal& w = startProgram({});
    QString title;
    QStringList texts;
    whenModalShown([&](QWidget* screen) {
        title = screen->windowTitle();
        for (const QLabel* label : screen->findChildren<QLabel*>())
            if (!label->text().isEmpty()) texts << label->text();
    });
    w.action("UtiSobre")->trigger();

    EXPECT_EQ(title, QString("Sobre o Sistema"));
    EXPECT_TRUE(texts.contains(TfrmUtiSobre::productName()));
    EXPECT_TRUE(texts.contains(QString("Versão ") + programVersion())) << "no colon added by the preparation";
    EXPECT_TRUE(texts.contains(TfrmUtiSobre::legalNotice()));
    EXPECT_TRUE(texts.contains(TfrmUtiSobre::comments()));
    EXPECT_TRUE(w.findChildren<QDialog*>().isEmpty());
}

// The registries, the company's data, the PPP print dialog in its four
// variants and the listings open from their actions: each a
// fresh modal screen over the main window, gone once it is closed. The
// company's data, with no company row, start from the command line.
TEST_F(AbreTelaTest, RegistryAndCompanyDataActionsOpenTheirScreens) {
    prepareCompanyDatabase(7);
    writeDados(7);
    // "ACME|TEXTIL|LTDA" reaches the company window as "ACME TEXTIL LTDA", as the check further
    // down expects.
    TfrmPrincipal& w = startProgram(launcherArguments("7", "12.345.678/0001-90", "ACME|TEXTIL|LTDA"));
    w.runFirstActivation();
    {
        // A separate connection empties EMPRESA after startup, so the company window finds no row
        // and starts a new one from the command line. The block ends that connection before the
        // loop starts.
        fb::Connection other = connectTo(7);
        other.executeImmediate("delete from EMPRESA");
    }
    const struct {
        const char* action;
        const char* caption;
        const char* screenClass;
    } cases[] = {
        {"CadSetor", "Cadastro de Setor", "TfrmCadSetor"},
        {"CadCBO", "Cadastro de CBO", "TfrmCadCBO"},
        {"CadMedico", "Cadastro de Médico", "TfrmCadMedico"},
        {"CadResponsavel", "Cadastro de Responsáveis", "TfrmCadResponsavel"},
        {"CadProcedimento", "Cadastro de Procedimentos (Tabela 27)", "TfrmCadProcedimento"},
        {"ConsAgenteNocivo", "Agentes Nocivos (Tabela 24)", "TfrmConsAgenteNocivo"},
        {"UtiDadosEmpresa", "Dados da empresa", "TfrmUtiDadosEmpresa"},
        {"UtiImportacao", "Importação da Folha de pagamento", "TfrmUtiImportacao"},
        {"UtiAtualizaFolha", "Atualizar da Folha", "TfrmUtiAtualizaFolha"},
        {"MovLancAutom", "Efetua o lançamento de vários PPPs", "TfrmMovLancAutom"},
        {"MovFinaliza", "Finaliza PPP", "TfrmMovFinaliza"},
        {"ImpPPP", "Impressão de PPP", "TfrmImpPPPNova"},
        {"ImpAdm", "Impressão de PPPs  [Administrativo]", "TfrmImpPPPNova"},
        {"ImpEng", "Impressão de PPPs  [Engenheiro do Trabalho]", "TfrmImpPPPNova"},
        {"PPPMedico", "Impressão de PPPs  [Médico do Trabalho]", "TfrmImpPPPNova"},
        {"ImpFunc", "Relatório de Funcionários", "TfrmImpFunc"},
        {"ImpFuncao", "Relatório do cadastro de funções", "TfrmImpFuncao"},
        {"ImpSetor", "Relatório do cadastro de setores", "TfrmImpSetor"},
        {"actEventos", "Relatório de Exames Vencidos", "TfrmImpExamesVencto"},
        {"EsocialGera", "Gerar Eventos SST", "TfrmEsocialGera"},
        {"EsocialEventos", "Eventos Gerados", "TfrmEsocialEventos"},
    };
    // The plain print action must leave the part unset (a null QChar); the other three carry A, E
    // and M.
    const std::map<QString, QChar> parts{
        {"ImpPPP", QChar()}, {"ImpAdm", u'A'}, {"ImpEng", u'E'}, {"PPPMedico", u'M'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // A disabled action would not open its screen, so the loop stops at the first one.
        ASSERT_TRUE(w.action(c.action)->isEnabled());
        QString title, screenClass, nome, cpfCnpj;
        QChar part;
        bool modal = false;
        whenModalShown([&](QWidget* screen) {
            title = screen->windowTitle();
            screenClass = screen->metaObject()->className();
            modal = screen->isModal() && screen->parentWidget() == &w;
            // These fields are found by object name, which the company window sets to the column
            // name.
            if (auto* field = screen->findChild<QLineEdit*>("NOME")) nome = field->text();
            if (auto* field = screen->findChild<QLineEdit*>("CPF_CNPJ")) cpfCnpj = field->text();
            if (auto* print = qobject_cast<TfrmImpPPPNova*>(screen)) part = print->PPPemPartes;
        });
        // The company's new row is pending when the window closes.
        if (QString(c.action) == "UtiDadosEmpresa") prompts.answers = {true};
        w.action(c.action)->trigger();

        EXPECT_EQ(title, QString::fromUtf8(c.caption));
        EXPECT_EQ(screenClass, QString(c.screenClass));
        EXPECT_TRUE(modal);
        EXPECT_TRUE(w.findChildren<QDialog*>().isEmpty()) << "destroyed after it closed";
        if (parts.count(c.action)) {
            EXPECT_EQ(part, parts.at(c.action)) << "the print dialog's variant";
        }
        if (QString(c.action) == "UtiDadosEmpresa") {
            EXPECT_EQ(nome, QString("ACME TEXTIL LTDA"));
            EXPECT_EQ(cpfCnpj, QString("12.345.678/0001-90"));
            // Exactly one question, the one asked on closing with a pending edit.
            EXPECT_EQ(prompts.questionsAsked, QStringList{"Deseja sair sem salvar os dados?"});
        }
    }
    // Confirming the close cancels the new row, so no EMPRESA row is left behind.
    EXPECT_TRUE(empresaRows(7).empty()) << "the new row was given up";
}

}  // namespace
