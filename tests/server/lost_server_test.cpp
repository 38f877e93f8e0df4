// The server stopped under an open program: the next save fails with a clear
// message and nothing breaks; once the server is back, reopening the screen
// is all it takes to work again.
#include "server_fixture.h"
#include "server_screens.h"

#include "app/error_display.h"
#include "data/refusal_messages.h"
#include "controls/TeDBNavegador.h"
#include "data/fb/db_error.h"
#include "ppp/ppp_editor_data.h"
#include "registries/sCadSetor.h"


namespace {

class LostServerTest : public ServerProgramTest {
protected:
    void SetUp() override {
        ServerProgramTest::SetUp();
        prepareCompanyDatabase(1);
        writeDados(1);
    }

    // Stops the server; it is started again at the end of the test whatever
    // happens, for the tests that follow.
    void stopServer() {
        server.stop();
        stopped_ = true;
    }
    void restartServer() {
        server.restart();
        stopped_ = false;
    }
    void TearDown() override {
        if (stopped_) server.restart();
        ServerProgramTest::TearDown();
    }

    void click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

private:
    bool stopped_ = false;
};

TEST_F(LostServerTest, ARegistryScreenSavingWithoutTheServerShowsAClearErrorAndWorksOnceReopened) {
    TfrmPrincipal& w = startProgram(launcherArguments("1", "86.420.975/0001-94", "ACME"));
    w.runFirstActivation();
    ASSERT_FALSE(w.isEnding()) << prompts.texts().join(" | ").toStdString();
    ErrorDisplayTo display(prompts);

    bool shown = false;
    whenModalShown([&](QWidget* modal) {
        auto* setor = qobject_cast<TfrmCadSetor*>(modal);
        ASSERT_NE(setor, nullptr);
        shown = true;
        TeDBNavegador& bar = *setor->navigator();
        click(bar.nbIncluir());
        typeInto(*setor, "NOME", "SOLDA");
        click(bar.nbGravar());
        ASSERT_EQ(setor->dataset()->state(), Dataset::State::Browse);

        stopServer();
        click(bar.nbAlterar());
        typeInto(*setor, "NOME", "SOLDA E CORTE");
        click(bar.nbGravar());
        ASSERT_EQ(prompts.messages.size(), 1u) << prompts.texts().join(" | ").toStdString();
        EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(prompts.messages[0].text.startsWith(kMsgConexaoPerdida)) << prompts.messages[0].text.toStdString();
        EXPECT_TRUE(setor->isVisible());
        EXPECT_EQ(setor->dataset()->state(), Dataset::State::Edit) << "the typed text is still there to see";

        // Giving up the change and leaving need no server.
        click(bar.nbCancelar());
        click(bar.nbFechar());
        EXPECT_FALSE(setor->isVisible());
        EXPECT_EQ(prompts.messages.size(), 1u) << prompts.texts().join(" | ").toStdString();
    });
    w.runAction("CadSetor");
    ASSERT_TRUE(shown);

    restartServer();
    prompts.messages.clear();
    shown = false;
    whenModalShown([&](QWidget* modal) {
        auto* setor = qobject_cast<TfrmCadSetor*>(modal);
        ASSERT_NE(setor, nullptr);
        shown = true;
        ASSERT_EQ(setor->dataset()->recordCount(), 1);
        EXPECT_EQ(setor->dataset()->text("NOME"), QString("SOLDA"));
        click(setor->navigator()->nbAlterar());
        typeInto(*setor, "NOME", "SOLDA E CORTE");
        click(setor->navigator()->nbGravar());
        EXPECT_EQ(setor->dataset()->state(), Dataset::State::Browse);
    });
    w.runAction("CadSetor");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(committedOnServer(1, "select NOME from SETOR").toString(), QString("SOLDA E CORTE"));
}

// The PPP editor works in a transaction of its own: its save fails as
// clearly, and giving up and closing need no server either.
TEST_F(LostServerTest, ThePppEditorSavingWithoutTheServerFailsClearlyAndWorksOnceReopened) {
    seedOnePpp(1);
    const std::unique_ptr<TfrmDM> station = workstation(1, prompts);
    {
        PppEditorData editor(*station);
        editor.open();
        editor.ibdMov.edit();
        editor.ibdMov.setValue("NOME", QString("JOSE DA SILVA"));

        stopServer();
        std::exception_ptr failure;
        try {
            editor.ibdMov.post();
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        ASSERT_TRUE(failure) << "a save without the server went through";
        showApplicationError(prompts, failure);
        ASSERT_FALSE(prompts.messages.empty());
        EXPECT_TRUE(prompts.messages.back().text.startsWith(kMsgConexaoPerdida))
            << prompts.messages.back().text.toStdString();
        // Giving up rolls back without the server; re-reading the sections
        // needs it, and says so in the same words.
        try {
            editor.ibdMov.cancel();
        } catch (const fb::DbError& e) {
            EXPECT_TRUE(e.isConnectionFailure()) << e.what();
        }
        EXPECT_EQ(editor.ibdMov.state(), Dataset::State::Browse);
        EXPECT_NO_THROW(editor.close());
    }

    restartServer();
    station->reattachWhenLost();  // as the next screen opening does
    PppEditorData editor(*station);
    editor.open();
    editor.ibdMov.edit();
    editor.ibdMov.setValue("NOME", QString("JOSE DA SILVA"));
    editor.ibdMov.post();
    EXPECT_EQ(committedOnServer(1, "select NOME from MOV where CODIGO = 500").toString(), QString("JOSE DA SILVA"));
}

}  // namespace
