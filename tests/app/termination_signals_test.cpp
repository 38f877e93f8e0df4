// SIGTERM and SIGINT with a screen open: the screen closes without asking,
// what it had not saved is undone, and the program's event loop ends with
// the signal's exit status. The signals are real, sent to this process.
#include "app_fixture.h"

#include "app/termination_signals.h"
#include "data/fb/connection.h"
#include "data/fb/interruption.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ppp/ppp_editor_data.h"
#include "ppp/editor/sMovPPP1.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QTimer>
#include <csignal>
#include <unistd.h>

namespace {

using Op = PppEditorData::Operation;

TEST_F(ProgramFolderTest, ASignalClosesTheOpenScreenUndoesItsWorkAndEndsTheProgram) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        prepareCompanyDatabase(1);
        {
            fb::Connection c = connectTo(1);
            fb::Transaction t(c);
            for (const char* sql : {"insert into EMPRESA (CODIGO, NOME) values (1, 'ACME')",
                                    "insert into SETOR (CODIGO, NOME) values (1, 'SOLDA')",
                                    "insert into FUNCAO (CODIGO, NOME, CBO) values (1, 'SOLDADOR', '010105')",
                                    "insert into MOV (CODIGO, COD_EMPRESA, NOME, STATUS) values (500, 1, 'JOSE', 'L')",
                                    "insert into MOV_DESC (COD_MOV, DT_INICIAL, COD_SETOR, COD_FUNCAO) "
                                    "values (500, '2020-01-01', 1, 1)"})
                t.executeImmediate(sql);
            t.commit();
        }
        TfrmPrincipal& w = startProgram(launcherArguments("1", "86.420.975/0001-94", "ACME"));
        w.runFirstActivation();
        ASSERT_FALSE(w.isEnding()) << prompts.texts().join(" | ").toStdString();
        TerminationSignals terminationSignals;
        QObject::connect(&terminationSignals, &TerminationSignals::received, &w, &TfrmPrincipal::endProgramOnSignal);

        // In the PPP editor, a period altered and not saved; then the signal.
        QPointer<TfrmMovPPP1> editor;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<TfrmMovPPP1*>(QApplication::activeModalWidget());
            if (!shown || editor) return;
            editor = shown;
            PppEditorData& data = shown->data();
            data.ibdMov.edit();
            ASSERT_TRUE(data.beginSectionCommand(Section::Desc, Op::Alter, false));
            data.ibdMovDesc.setValue("DT_FINAL", QDate(2021, 12, 31));
            data.ibdMovDesc.post();
            data.endSectionCommand(Section::Desc, Op::Alter, true);
            ::kill(::getpid(), signal);
        });
        poll.start(10);
        QTimer::singleShot(0, &w, [&] { w.runAction("MovPPP"); });
        QTimer timeout;  // never hang the run
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        timeout.start(20000);

        EXPECT_EQ(QCoreApplication::exec(), 128 + signal);
        // The work under way was asked to stop; this process goes on to
        // check what the program left.
        EXPECT_EQ(fb::interruptionSignal(), signal);
        fb::clearInterruption();
        EXPECT_TRUE(editor.isNull()) << "the screen is gone";
        EXPECT_TRUE(w.isEnding());
        EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join(" | ").toStdString();

        // The editor's transaction is over: its change is gone, and another
        // connection alters the row at once instead of meeting a lock.
        fb::Connection other = connectTo(1);
        fb::Transaction t(other);
        fb::Statement read(t, "select DT_FINAL from MOV_DESC where COD_MOV = 500");
        read.execute();
        ASSERT_TRUE(read.fetch());
        EXPECT_TRUE(read.value(0).isNull());
        read.closeCursor();
        EXPECT_NO_THROW(t.executeImmediate("update MOV_DESC set DT_FINAL = '2022-01-01' where COD_MOV = 500"));
        t.rollback();
        stopProgram();
    }
}

}  // namespace
