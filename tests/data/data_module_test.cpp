/*
 * Tests the data module TfrmDM and the company startup TbEmpresa against files in a temporary
 * folder. SetUp writes VxPPP.ini, which names the payroll folder, the server and BDNome, and then
 * the payroll VXICON.INI holding the test database credentials. Each test builds a fresh data
 * module, then a TbEmpresa from command-line style arguments. Its MostraTela creates or opens the
 * company database and reports failures through the scripted prompts, whose texts the tests read
 * back. ItemExisteTest works on a copied company database, and the ScreenPreparation tests check
 * configureScreen's sizing, label and Esc rules.
 */
#include "company_db.h"
#include "scripted_prompts.h"
#include "test_files.h"

#include "data/TbEmpresa.h"
#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/form_setup.h"
#include "data/ini_file.h"
#include "data/schema_scripts.h"
#include "data/sDM.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Returns the SHA-256 of the file's whole contents; comparing it before and after a call proves
// the file was left as it was.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A program folder with its VxPPP.ini, and the payroll base folder it names.
class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        programFolder = dir.filePath("bin");
        payrollFolder = dir.filePath("folha");
        QDir().mkpath(programFolder);
        QDir().mkpath(payrollFolder);
        IniFile ini(programFolder + "/VxPPP.ini");
        // The payroll folder is written with a trailing slash; the data module finds VXICON.INI,
        // its source of credentials, through this key.
        ini.setValue("IMPORTACAO", "FIRMA", payrollFolder + "/");
        ini.setValue("INTERBASE", "ServidorNome", "LOCALHOST");
        // BDNome names a file inside a bd folder; only its folder matters, because the company
        // file replaces the file name.
        ini.setValue("INTERBASE", "BDNome", dir.filePath("bd/sis001.gdb"));
        ini.save();
        // Lines end in CRLF, and the user and password are the test database's own, so creation
        // and connection can succeed.
        writeFile(payrollFolder + "/VXICON.INI",
                  "[GERAL]\r\nUC_USUARIO=" + kTestDbUser.toLatin1() + "\r\nUC_CHAVE=" + kTestDbPassword.toLatin1() +
                      "\r\n");
    }

    // Each call reads the ini files as they are at that moment, so a test can change them between
    // calls. The prompts object is shared, so messages from several modules accumulate.
    std::unique_ptr<TfrmDM> dataModule() { return std::make_unique<TfrmDM>(prompts, programFolder); }

    // Swaps in the test creation template, stamped with the module's current user and password,
    // and the seed script, so that creating a database builds the schema the tests expect.
    TbEmpresa company(TfrmDM& dm, const QStringList& args) {
        TbEmpresa b(dm, args);
        b.Script1 = withCredentialsLine(creationScriptTemplate(), dm.vgbusuarioBD, dm.vgbSenhaBD);
        b.Script2 = seedScript();
        return b;
    }

    // Changes only BDNome and keeps the other keys that SetUp wrote.
    void setDatabaseFolder(const QString& bdNome) {
        IniFile ini(programFolder + "/VxPPP.ini");
        ini.setValue("INTERBASE", "BDNome", bdNome);
        ini.save();
    }

    QTemporaryDir dir;
    QString programFolder, payrollFolder;
    ScriptedPrompts prompts;
};

// An empty UC_USUARIO falls back to SYSDBA while the UC_CHAVE given is used; with no file at all,
// both defaults apply.
TEST_F(DataModuleTest, CredentialsComeFromThePayrollIniWithDefaultsForMissingOrEmptyKeys) {
    writeFile(payrollFolder + "/VXICON.INI", "[GERAL]\r\nUC_USUARIO=\r\nUC_CHAVE=segredo\r\n");
    auto dm = dataModule();
    EXPECT_EQ(dm->vgbusuarioBD, QString("SYSDBA"));
    EXPECT_EQ(dm->vgbSenhaBD, QString("segredo"));

    QFile::remove(payrollFolder + "/VXICON.INI");
    auto without = dataModule();
    EXPECT_EQ(without->vgbusuarioBD, QString("SYSDBA"));
    EXPECT_EQ(without->vgbSenhaBD, QString("quillpond"));
    EXPECT_FALSE(without->isConnected()) << "the connection waits for the company selection";
}

TEST_F(DataModuleTest, FirstStartCreatesTheCompanyDatabaseAndASecondStartOnlyOpensIt) {
    // The third argument, the company number, is kept with its blanks by MostraFirma but trimmed
    // to 7 for the file name. The fifth argument is the name, with bars for blanks.
    const QStringList args{"atendiz", "kol47", " 7 ", "12.345.678/0001-90", "PADARIA|BOM|PAO"};
    {
        auto dm = dataModule();
        TbEmpresa b = company(*dm, args);
        ASSERT_TRUE(b.MostraTela()) << prompts.texts().join("; ").toStdString();
        EXPECT_EQ(b.MostraFirma(), QString(" 7 "));
        EXPECT_EQ(b.MostraEmpresa(), QString("PADARIA BOM PAO"));
        EXPECT_EQ(b.MostraCPFCNPJ(), QString("12.345.678/0001-90"));
        EXPECT_EQ(b.databaseName(), dir.filePath("bd/PPP00007.GDB"));
        EXPECT_TRUE(prompts.messages.empty()) << "creation is silent";
        EXPECT_TRUE(dm->ibqEmpresa().isEmpty());
        fb::Statement count(dm->IBTransaction1(), "select count(*) as n from cbo");
        count.execute();
        ASSERT_TRUE(count.fetch());
        // The count checks that the seed script loaded all of its CBO rows.
        EXPECT_EQ(count.value("N").toInt(), 2713);
        count.closeCursor();
        // This marker row is committed now so that the second start can prove it opened the same
        // file rather than creating a new one.
        dm->IBTransaction1().executeImmediate("insert into setor (nome) values ('MARCA')");
        dm->IBTransaction1().commitRetaining();
    }
    auto dm = dataModule();
    TbEmpresa again = company(*dm, args);
    // Creation would fail on this text, so a successful MostraTela here shows the existing file
    // was only opened.
    again.Script1 = "this script must not run";
    ASSERT_TRUE(again.MostraTela());
    fb::Statement marker(dm->IBTransaction1(), "select nome from setor");
    marker.execute();
    ASSERT_TRUE(marker.fetch());
    EXPECT_EQ(marker.value("NOME").toString(), QString("MARCA"));
}

TEST_F(DataModuleTest, CreationRefusedByTheServerReportsInvalidCredentials) {
    // A folder that cannot exist: its parent is a plain file.
    writeFile(dir.filePath("arquivo"), "x");
    // The database folder cannot be created, and MostraTela reports this refusal with the
    // credentials message.
    setDatabaseFolder(dir.filePath("arquivo/bd/sis001.gdb"));
    auto dm = dataModule();
    TbEmpresa b = company(*dm, {"atendiz", "kol47", "1", "", "X"});
    EXPECT_FALSE(b.MostraTela());
    EXPECT_EQ(prompts.texts(), QStringList{"Usuário ou Senha do Banco de Dados Inválido!"});
}

TEST_F(DataModuleTest, OtherCreationErrorsNameTheirKind) {
    auto dm = dataModule();
    // A company number with a letter ISO8859_1 lacks: the client is never reached.
    TbEmpresa b = company(*dm, {"atendiz", "kol47", "\u0142", "", "X"});
    EXPECT_FALSE(b.MostraTela());
    ASSERT_EQ(prompts.messages.size(), 1u);
    const QString text = prompts.messages[0].text;
    // The message starts with the server-not-active text, followed by the exception's type name
    // and a carriage return.
    EXPECT_TRUE(text.startsWith("Erro! Provavelmente o servidor não está ativo:fb::EncodingError\r")) << text.toStdString();
}

TEST_F(DataModuleTest, AnExistingFileThatCannotBeOpenedIsLeftUntouched) {
    QDir().mkpath(dir.filePath("bd"));
    const QString existing = dir.filePath("bd/PPP00003.GDB");
    // The 8192 bytes of 'x' make a file that exists under the expected name but is not a database.
    writeFile(existing, QByteArray(8192, 'x'));
    const QByteArray before = fileHash(existing);

    auto dm = dataModule();
    TbEmpresa b = company(*dm, {"atendiz", "kol47", "3", "", "X"});
    EXPECT_FALSE(b.MostraTela());
    // Told as the damaged file it is, not as a wrong password.
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("O arquivo %1 não é um banco de dados da empresa ou está danificado.")
                              .arg(QDir::toNativeSeparators(existing))});
    // An equal hash shows the file was neither overwritten nor recreated.
    EXPECT_EQ(fileHash(existing), before);
}

TEST_F(DataModuleTest, AHalfBuiltDatabaseIsDroppedSoTheNextStartCreatesItAgain) {
    auto dm = dataModule();
    TbEmpresa b = company(*dm, {"atendiz", "kol47", "4", "", "X"});
    // The first insert succeeds and the second names a table that does not exist, so seeding fails
    // after the database already exists. The file must then be removed.
    b.Script2 = "INSERT INTO CBO (CODIGO, NOME) VALUES ('000001', 'A');\nINSERT INTO NAO_EXISTE VALUES (1);\n";
    EXPECT_FALSE(b.MostraTela());
    EXPECT_FALSE(QFile::exists(dir.filePath("bd/PPP00004.GDB")));
}

class ItemExisteTest : public DataModuleTest {
protected:
    void SetUp() override {
        DataModuleTest::SetUp();
        dm = dataModule();
        // Every ItemExiste test starts from a copy of the company database inside the temporary
        // folder.
        dm->setDatabaseName(copyCompanyDatabase(dir.path()));
    }
    std::unique_ptr<TfrmDM> dm;
};

TEST_F(ItemExisteTest, AnEmptyCodeIsAcceptedWithoutAQuery) {
    dm->setDatabaseName(dir.filePath("nao-existe.gdb"));  // any query would fail
    // An empty code returns true before any connection is made or any query is built.
    EXPECT_TRUE(dm->ItemExiste("", "setor"));
    EXPECT_FALSE(dm->isConnected());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ItemExisteTest, FindsExistingCodesAndExplainsMissingOnes) {
    dm->IBTransaction1().executeImmediate("insert into setor (codigo, nome) values (7, 'SOLDA')");
    EXPECT_TRUE(dm->ItemExiste("7", "setor"));
    EXPECT_TRUE(prompts.messages.empty());
    // With no MOV row of code 7, ItemExiste returns false and shows "Item não cadastrado" once.
    EXPECT_FALSE(dm->ItemExiste("7", "mov"));
    EXPECT_EQ(prompts.texts(), QStringList{"Item não cadastrado"});
    // The code is a value, never SQL: text that is no number fails to convert.
    EXPECT_THROW(dm->ItemExiste("7) or (1=1", "setor"), fb::DbError);
    EXPECT_THROW(dm->ItemExiste("abc", "setor"), fb::DbError);
}

// Examples from the table: 600x540 becomes 800x600, 400x300 becomes 440x400, 700x300 becomes
// 800x500, 460x420 becomes 440x400, and 900x700 stays as it is. Applying the rule to a prepared
// size always gives that size back.
TEST(ScreenPreparation, SizeRuleByDesignedClientArea) {
    const struct {
        QSize designed, prepared;
    } cases[] = {
        {{600, 540}, {800, 600}}, {{400, 300}, {440, 400}}, {{700, 300}, {800, 500}},
        {{900, 700}, {900, 700}}, {{800, 600}, {800, 600}}, {{800, 500}, {800, 500}},
        {{460, 420}, {440, 400}}, {{461, 521}, {800, 600}}, {{820, 620}, {800, 600}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(preparedClientSize(c.designed), c.prepared) << c.designed.width() << "x" << c.designed.height();
        EXPECT_EQ(preparedClientSize(c.prepared), c.prepared) << "a second application changes nothing";
    }
}

TEST(ScreenPreparation, LabelsGetAColonAndEscClosesTheScreen) {
    QDialog screen;
    screen.resize(600, 540);
    auto* nome = new QLabel("Nome", &screen);
    auto* data = new QLabel("Data:", &screen);
    auto* vazio = new QLabel("", &screen);
    auto* setor = new QLabel("  Setor ", &screen);
    auto* edit = new QLineEdit(&screen);
    // The call is repeated to show that a label which already ends in a colon gets no second one.
    configureScreen(&screen);
    configureScreen(&screen);
    EXPECT_EQ(nome->text(), QString("Nome:"));
    EXPECT_EQ(data->text(), QString("Data:"));
    EXPECT_EQ(vazio->text(), QString(""));
    // Blanks are trimmed before the colon is added, and an empty label stays empty.
    EXPECT_EQ(setor->text(), QString("Setor:"));
    EXPECT_EQ(screen.size(), QSize(800, 600));

    screen.show();
    edit->setFocus();
    ASSERT_TRUE(screen.isVisible());
    // Esc pressed in a child edit closes the whole dialog.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
}

}  // namespace
