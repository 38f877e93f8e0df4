// Opening screens: a fresh modal instance each time, destroyed when closed;
// the calendar and the about box opened by their actions.
#include "app_fixture.h"

#include "app/AbreTela.h"
#include "app/application_title.h"
#include "app/main_actions.h"
#include "app/sUtiSobre.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace {

// A screen that records what it sees when shown, then closes itself.
class ProbeScreen : public QDialog {
public:
    struct Seen {
        int instance;
        QString title;
        QChar part;
        bool modal;
        QWidget* parent;
    };
    static inline int created = 0;
    static inline int alive = 0;
    static inline std::vector<Seen> seen;

    ProbeScreen(TfrmDM&, QWidget* parent) : QDialog(parent), instance_(++created) { ++alive; }
    ~ProbeScreen() override { --alive; }

    QChar PPPemPartes;

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        seen.push_back({instance_, windowTitle(), PPPemPartes, isModal(), parentWidget()});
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

    ASSERT_EQ(ProbeScreen::seen.size(), 3u);
    EXPECT_EQ(ProbeScreen::seen[0].title, QString("Impressão de PPP's  [Administrativo]"));
    EXPECT_EQ(ProbeScreen::seen[0].part, QChar('A'));
    EXPECT_EQ(ProbeScreen::seen[1].title, QString("Impressão de PPP's  [Engenheiro do Trabalho]"));
    EXPECT_EQ(ProbeScreen::seen[1].part, QChar('E'));
    EXPECT_EQ(ProbeScreen::seen[2].title, QString("Impressão de PPP's  [Médico do Trabalho]"));
    EXPECT_EQ(ProbeScreen::seen[2].part, QChar('M'));
    EXPECT_EQ(ProbeScreen::alive, 0);
    for (const char* name : {"ImpAdm", "ImpEng", "PPPMedico"}) EXPECT_NE(w.action(name), nullptr);
}

TEST_F(AbreTelaTest, CalendarOpensModallyOverTheMainWindowAndIsGoneAfterwards) {
    TfrmPrincipal& w = startProgram({});
    QString title;
    bool hasCalendar = false;
    bool modal = false;
    whenModalShown([&](QWidget* screen) {
        title = screen->windowTitle();
        hasCalendar = screen->findChild<QCalendarWidget*>() != nullptr;
        modal = screen->isModal() && screen->parentWidget() == &w;
    });
    w.action("UtiCalendario")->trigger();

    EXPECT_EQ(title, QString("Calendario"));
    EXPECT_TRUE(hasCalendar);
    EXPECT_TRUE(modal);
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

}  // namespace
