// Two workstations on one company database through the server: the second
// one to alter what the first is altering is refused at once, in Portuguese,
// and nothing of the first one's work is lost.
#include "server_fixture.h"

#include "app/error_display.h"
#include "data/refusal_messages.h"
#include "data/fb/db_error.h"
#include "ppp/ppp_editor_data.h"

#include <QDate>

namespace {

using Op = PppEditorData::Operation;

// Alters the PPP's only function period: a new final date, posted in the
// editor's transaction (kept there until the PPP is saved).
void alterPeriodEnd(PppEditorData& editor, const QDate& end) {
    ASSERT_TRUE(editor.beginSectionCommand(Section::Desc, Op::Alter, false));
    editor.ibdMovDesc.setValue("DT_FINAL", end);
    editor.ibdMovDesc.post();
    editor.endSectionCommand(Section::Desc, Op::Alter, true);
}

TEST_F(ServerProgramTest, TheSecondWorkstationAlteringOnePppIsRefusedAndTheFirstLosesNothing) {
    prepareCompanyDatabase(1);
    seedOnePpp(1);
    ScriptedPrompts firstPrompts, secondPrompts;
    const std::unique_ptr<TfrmDM> firstStation = workstation(1, firstPrompts);
    const std::unique_ptr<TfrmDM> secondStation = workstation(1, secondPrompts);
    PppEditorData first(*firstStation), second(*secondStation);
    first.open();
    second.open();

    first.ibdMov.edit();
    first.ibdMov.setValue("NOME", QString("JOSE DA SILVA"));
    alterPeriodEnd(first, QDate(2021, 12, 31));

    second.ibdMov.edit();
    ASSERT_TRUE(second.beginSectionCommand(Section::Desc, Op::Alter, false));
    second.ibdMovDesc.setValue("DT_FINAL", QDate(2022, 6, 30));
    std::exception_ptr refusal;
    try {
        second.ibdMovDesc.post();
    } catch (const fb::DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.what();
        refusal = std::current_exception();
    }
    ASSERT_TRUE(refusal) << "the second workstation's save went through";
    EXPECT_TRUE(secondPrompts.messages.empty()) << "no key explanation for a row in use";
    showApplicationError(secondPrompts, refusal);  // where the screen's error ends
    ASSERT_EQ(secondPrompts.messages.size(), 1u);
    EXPECT_TRUE(secondPrompts.messages[0].text.startsWith(kMsgRegistroEmUso)) << secondPrompts.messages[0].text.toStdString();
    second.endSectionCommand(Section::Desc, Op::Alter, false);
    second.ibdMov.cancel();

    first.ibdMov.post();
    EXPECT_TRUE(firstPrompts.messages.empty());
    EXPECT_EQ(committedOnServer(1, "select NOME from MOV where CODIGO = 500").toString(), QString("JOSE DA SILVA"));
    EXPECT_EQ(committedOnServer(1, "select DT_FINAL from MOV_DESC where COD_MOV = 500").toDate(),
              QDate(2021, 12, 31));

    // Trying again, as the message says, works once the first has saved.
    second.open();
    second.ibdMov.edit();
    EXPECT_EQ(second.ibdMov.text("NOME"), QString("JOSE DA SILVA"));
    alterPeriodEnd(second, QDate(2022, 6, 30));
    second.ibdMov.post();
    EXPECT_EQ(committedOnServer(1, "select DT_FINAL from MOV_DESC where COD_MOV = 500").toDate(),
              QDate(2022, 6, 30));
    EXPECT_EQ(committedOnServer(1, "select NOME from MOV where CODIGO = 500").toString(), QString("JOSE DA SILVA"));
}

}  // namespace
