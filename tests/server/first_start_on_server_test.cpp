// A company on a Firebird server: its first start creates the database on the
// server, what one workstation saves another reads, and a wrong password
// creates nothing.
#include "server_fixture.h"
#include "server_screens.h"

#include "controls/TeDBNavegador.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ppp/ppp_editor_data.h"
#include "registries/sCadMedico.h"
#include "registries/sCadSetor.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file always yields the same
// digest. The wrong-password test uses that to check that no file appeared, and uses the SHA-256
// of the contents to check that an existing file was left byte for byte as it was.
QByteArray fileDigest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Drives a first start through the main window, saves two registries through their screens and a
// PPP through the editor, then opens a second data module on the same database to check that every
// value is read back there.
TEST_F(ServerProgramTest, FirstStartCreatesTheDatabaseOnTheServerAndAnotherWorkstationReadsWhatWasSaved) {
    writeDados(7);
    TfrmPrincipal& w = startProgram(launcherArguments("7", "86.420.975/0001-94", "PADARIA|BOM|PAO"));
    w.runFirstActivation();

    // ASSERT, not EXPECT: if the program is ending, every later step would run on a closed
    // program. The joined prompt texts show what stopped it.
    ASSERT_FALSE(w.isEnding()) << prompts.texts().join(" | ").toStdString();
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join(" | ").toStdString();
    // The data module must hold the server form of the database path, not the bare file path; the
    // protocol query below confirms this from the server's side.
    EXPECT_EQ(dm->databaseName(), server.databaseName(databasePath(7)));
    EXPECT_TRUE(QFileInfo::exists(databasePath(7))) << "the server made the file in the folder of BDNome";
    {
        // The program talks to the server, not to the file.
        fb::Statement protocol(dm->IBTransaction1(), "select mon$remote_protocol from mon$attachments "
                                                     "where mon$attachment_id = current_connection");
        // For the current attachment the server reports its remote protocol. TCPv4 is expected
        // only when the program went through the network listener and not directly to the file.
        protocol.execute();
        ASSERT_TRUE(protocol.fetch());
        EXPECT_EQ(protocol.value(0).toString().trimmed(), QString("TCPv4"));
        // Closed before the block ends so no open cursor is left on IBTransaction1, which the
        // screens below keep using.
        protocol.closeCursor();
    }
    // committedOnServer opens its own connection, so these checks see only what the first start
    // committed; 2713 is the row count the test expects in CBO.
    EXPECT_EQ(committedOnServer(7, "select count(*) from CBO").toInt(), 2713);
    // The test expects the third launcher argument to be stored as the company name with each
    // separator turned into a space.
    EXPECT_EQ(committedOnServer(7, "select NOME from EMPRESA").toString().trimmed(), QString("PADARIA BOM PAO"));

    // Registries saved through their screens.
    {
        TfrmCadSetor setor(*dm);
        showActive(setor);
        QTest::mouseClick(setor.navigator()->nbIncluir(), Qt::LeftButton);
        typeInto(setor, "NOME", "SOLDAGEM");
        QTest::mouseClick(setor.navigator()->nbGravar(), Qt::LeftButton);
        // Browse after the save click is the sign that the new row was posted.
        ASSERT_EQ(setor.dataset()->state(), Dataset::State::Browse);
    }
    {
        TfrmCadMedico medico(*dm);
        showActive(medico);
        QTest::mouseClick(medico.navigator()->nbIncluir(), Qt::LeftButton);
        typeInto(medico, "NOME", "DRA. ANA LIMA");
        typeInto(medico, "COSELHO_CLASSE", "CRM 45678");
        QTest::mouseClick(medico.navigator()->nbGravar(), Qt::LeftButton);
        ASSERT_EQ(medico.dataset()->state(), Dataset::State::Browse);
    }
    // Inserted and committed directly because the editor below takes COD_FUNCAO from row 0 of its
    // function query, so the table needs a row before the editor opens.
    runOnServer(7, {"insert into FUNCAO (NOME, CBO) values ('SOLDADOR', '010105')"});

    // A PPP saved by the editor's rules, in its own transaction.
    {
        PppEditorData editor(*dm);
        editor.open();
        editor.ibdMov.append();
        // The worker name has to be accepted before NOME is set and before any section can be
        // opened.
        ASSERT_EQ(editor.enterWorkerName(), PppEditorData::NameEntry::Ok);
        editor.ibdMov.setValue("NOME", QString("JOSÉ DA CONCEIÇÃO"));
        // The period row is filled and posted inside the section command, and the command is ended
        // with true before the PPP itself is posted. That way the period is saved together with
        // the PPP.
        ASSERT_TRUE(editor.beginSectionCommand(Section::Desc, PppEditorData::Operation::Include, false));
        editor.ibdMovDesc.setValue("DT_INICIAL", QDate(2020, 3, 2));
        // SOLDAGEM, saved above, is the only sector, so row 0 is that sector, as the second
        // workstation checks below.
        editor.ibdMovDesc.setValue("COD_SETOR", editor.ibqSetor.valueAt(0, "CODIGO"));
        editor.ibdMovDesc.setValue("COD_FUNCAO", editor.ibqFuncao.valueAt(0, "CODIGO"));
        editor.ibdMovDesc.post();
        editor.endSectionCommand(Section::Desc, PppEditorData::Operation::Include, true);
        editor.ibdMov.post();
    }
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join(" | ").toStdString();

    // Another workstation, through the program's own data module and editor.
    ScriptedPrompts otherPrompts;
    // A data module of its own with its own prompts: it reads only what was committed, and its
    // messages cannot mix with the first program's.
    const std::unique_ptr<TfrmDM> other = workstation(7, otherPrompts);
    PppEditorData otherEditor(*other);
    otherEditor.open();
    ASSERT_EQ(otherEditor.ibdMov.recordCount(), 1);
    EXPECT_EQ(otherEditor.ibdMov.text("NOME"), QString("JOSÉ DA CONCEIÇÃO")) << "accents cross the server intact";
    ASSERT_EQ(otherEditor.ibdMovDesc.recordCount(), 1);
    EXPECT_EQ(otherEditor.ibdMovDesc.value("DT_INICIAL").toDate(), QDate(2020, 3, 2));
    // Only the function period was entered, so the exam section must have no rows at all.
    EXPECT_EQ(otherEditor.ibdMovExame.recordCount(), 0) << "no empty section rows, only what was typed";
    ASSERT_EQ(otherEditor.ibqSetor.recordCount(), 1);
    EXPECT_EQ(otherEditor.ibqSetor.text("NOME"), QString("SOLDAGEM"));
    ASSERT_EQ(otherEditor.ibqMedico.recordCount(), 1);
    EXPECT_EQ(otherEditor.ibqMedico.text("COSELHO_CLASSE"), QString("CRM 45678"));
    EXPECT_TRUE(otherPrompts.messages.empty());
}

// Company numbers 1 and 2 give each case its own database path; only the second case prepares its
// database beforehand.
TEST_F(ServerProgramTest, AWrongPasswordIsRefusedAndCreatesOrChangesNothing) {
    const struct {
        const char* name;
        bool databaseExists;
    } cases[] = {{"first start", false}, {"existing database", true}};
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++number;
        // Reset so that the single expected message is checked against this case alone.
        prompts = ScriptedPrompts();
        if (c.databaseExists) prepareCompanyDatabase(number);
        const QByteArray before = fileDigest(databasePath(number));
        // Written after SetUp stored the right password. The file is truncated on each write, so
        // the wrong password replaces the right one for this case.
        writePayrollCredentials(server.user, "senha-errada");
        writeDados(number);

        TfrmPrincipal& w = startProgram(launcherArguments(QString::number(number), "86.420.975/0001-94", "ACME"));
        w.runFirstActivation();

        EXPECT_EQ(prompts.texts(), QStringList{"Usuário ou Senha do Banco de Dados Inválido!"});
        EXPECT_TRUE(w.isEnding());
        EXPECT_EQ(QFileInfo::exists(databasePath(number)), c.databaseExists);
        EXPECT_EQ(fileDigest(databasePath(number)), before) << "the existing file is not touched";
        // Stopped before the next case so that case starts a fresh program.
        stopProgram();
    }
}

}  // namespace
