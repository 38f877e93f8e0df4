// The main window's first activation: the launcher's words, the company
// database, the caption and status line, and the company's first start.
#include "app_fixture.h"
#include "dbf_fixture.h"

#include "app/company_first_start.h"
#include "app/error_display.h"
#include "app/main_actions.h"
#include "app/application_title.h"
#include "data/built_in_secrets.h"
#include "data/fb/connection.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "payroll/payroll_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

using Panel = TfrmPrincipal::StatusPanel;

// Tests the main window's first activation from start to finish. The launcher's command-line words
// either end the program with one information message, or open a company: its database, its
// caption, its status panel and exactly one EMPRESA row. Each test prepares a company database and
// a payroll DADOS table through the ProgramFolderTest fixture, starts the program with
// startProgram, and then runs or waits for the first activation. It then reads the rows back with
// empresaRows and the shown messages from prompts. Later tests call addCompanyRowOnFirstStart
// directly to check several things: name and address truncation, CNPJ letter case, the
// missing-payroll message, unusable company numbers, and the ini defaults written when the window
// is built.
QString caption(const char* companyName) { return mainWindowCaption(QString::fromUtf8(companyName)); }

// Lists only the *.GDB files directly in the folder. A refused start must leave this list empty,
// and an opened company must leave exactly its own file.
QStringList databaseFiles(const QString& folder) { return QDir(folder).entryList({"*.GDB"}, QDir::Files); }

// One row of the parameterized table: the command line going in, and what the window, the prompts
// and the database must show afterwards.
struct ArgumentCase {
    const char* name;
    QStringList arguments;
    QStringList messages;   // shown, in order
    // True when the launcher's words are refused and the window must end. In that case caption,
    // companyPanel and databaseNumber stay empty or zero and are not checked.
    bool ends;
    QString caption;        // when the company opens
    QString companyPanel;
    int databaseNumber;     // 0: no database is touched
};

// Lets gtest print a case by its name in failure output instead of dumping the struct's bytes.
void PrintTo(const ArgumentCase& c, std::ostream* out) { *out << c.name; }

class FirstActivationArguments : public ProgramFolderTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(FirstActivationArguments, RefuseOrOpenTheCompany) {
    const ArgumentCase& c = GetParam();
    // Only cases that open a company get a database and a payroll record. Refused cases leave the
    // folder empty, so the check for no GDB file proves that nothing was created.
    if (c.databaseNumber) {
        prepareCompanyDatabase(c.databaseNumber);
        writeDados(c.databaseNumber);
    }
    TfrmPrincipal& w = startProgram(c.arguments);
    // The spy is attached after startProgram, so it counts only the programEnding emissions caused
    // by the activation itself.
    QSignalSpy ending(&w, &TfrmPrincipal::programEnding);

    w.runFirstActivation();

    EXPECT_EQ(prompts.texts(), c.messages);
    // Refusals are reported as Information messages, never as warnings or errors.
    for (const auto& shown : prompts.messages) EXPECT_EQ(shown.kind, MessageKind::Information);
    EXPECT_EQ(w.isEnding(), c.ends);
    // A refusal must emit programEnding exactly once; an opened company must not emit it at all.
    EXPECT_EQ(ending.count(), c.ends ? 1 : 0);
    if (c.ends) {
        EXPECT_FALSE(dm->isConnected()) << "a refused start does not touch the company database";
        EXPECT_TRUE(databaseFiles(databaseFolder).isEmpty());
        // mainWindowCaption() with no argument is the caption before any company is open.
        EXPECT_EQ(w.windowTitle(), mainWindowCaption());
        EXPECT_EQ(w.statusPanel(Panel::Company)->text(), QString());
        return;
    }
    EXPECT_EQ(w.windowTitle(), c.caption);
    EXPECT_EQ(w.statusPanel(Panel::Company)->text(), c.companyPanel);
    EXPECT_EQ(dm->databaseName(), databasePath(c.databaseNumber));
    EXPECT_EQ(databaseFiles(databaseFolder), QStringList{QFileInfo(databasePath(c.databaseNumber)).fileName()});
    const auto rows = empresaRows(c.databaseNumber);
    ASSERT_EQ(rows.size(), 1u);
    // The expected stored name comes from the caption: section('[', 1) keeps everything after the
    // first '[', and chopped(1) drops the closing ']'. So "... [ACME TEXTIL LTDA]" gives "ACME
    // TEXTIL LTDA".
    EXPECT_EQ(rows[0]["NOME"].toString(), QString(c.caption).section('[', 1).chopped(1));
    // The payroll path uses the number without padding, so both "007" and "7" give "firma7".
    EXPECT_EQ(rows[0]["CAMINHO_FO"].toString(), "firma" + QString::number(c.databaseNumber));
}

// The launcher's user and password. The refusal cases build their command lines from these,
// changing the letter case or appending a character.
const BuiltInSecrets kWords = builtInSecrets();

// The refusals are checked in order. With no arguments, the user is reported first. With the user
// alone, the password is reported. The user comparison depends on letter case. "007" and "7" open
// the same database 7, but the status panel shows the number as given. Each '|' in the name
// becomes a blank in the caption.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstActivationArguments,
    ::testing::Values(
        ArgumentCase{"NoArguments", {}, {"Usuário Inválido!"}, true, {}, {}, 0},
        ArgumentCase{"OnlyTheUser", {kWords.launcherUser}, {"Senha Inválida!"}, true, {}, {}, 0},
        ArgumentCase{"UserInOtherLetterCase",
                     {kWords.launcherUser.toUpper(), kWords.launcherPassword, "7", "", "X"},
                     {"Usuário Inválido!"}, true, {}, {}, 0},
        ArgumentCase{"WrongPassword", {kWords.launcherUser, kWords.launcherPassword + "x", "7", "", "X"},
                     {"Senha Inválida!"}, true, {}, {}, 0},
        ArgumentCase{"ZeroPaddedNumber", launcherArguments("007", "12.345.678/0001-90", "ACME|TEXTIL|LTDA"), {},
                     false, caption("ACME TEXTIL LTDA"), "Firma: 007", 7},
        ArgumentCase{"PlainNumber", launcherArguments("7", "12.345.678/0001-90", "ACME|TEXTIL|LTDA"), {}, false,
                     caption("ACME TEXTIL LTDA"), "Firma: 7", 7},
        ArgumentCase{"NameWithAccents", launcherArguments("12", "123.456.789-09", "PADARIA|SÃO|JOÃO"), {}, false,
                     caption("PADARIA SÃO JOÃO"), "Firma: 12", 12}),
    [](const auto& info) { return std::string(info.param.name); });

// Exactly two blanks separate the program title from the bracketed company name.
TEST(FirstActivationCaption, TwoBlanksBeforeTheCompanyInBrackets) {
    EXPECT_EQ(mainWindowCaption("ACME TEXTIL LTDA"),
              QString("PPP - PERFIL PROFISSIOGRÁFICO PREVIDENCIÁRIO  [ACME TEXTIL LTDA]"));
}

class CompanyFirstStart : public ProgramFolderTest {};

TEST_F(CompanyFirstStart, FillsTheCompanyRowFromTheCommandLineAndThePayroll) {
    prepareCompanyDatabase(7);
    DadosRecord dados;
    dados.end = "AVENIDA PROFESSOR DOUTOR JOAQUIM DE ALMEIDA PRADO JUNIOR, 1234, BLOCO B";  // 70
    // The payroll text is written as Latin-1 bytes. The checks below expect it read back as the
    // accented characters.
    dados.bairro = "JARDIM S\xc3O BENTO";
    dados.cidade = "S\xc3O PAULO";
    dados.cep = "01310-100";
    dados.uf = "SP";
    dados.cnae = "1311-1/00";
    dados.respons = "JOS\xc9 DA SILVA";
    writeDados(7, dados);
    // The '|' separators become blanks, giving 58 characters. That is longer than the 50-character
    // NOME column, so the stored name is cut while the caption keeps it whole.
    const QString longName = "INDUSTRIA|E|COMERCIO|DE|TECIDOS|FINOS|ACME|TEXTIL|LIMITADA";  // 58 with blanks

    startProgram(launcherArguments("007", "12.345.678/0001-90", longName)).runFirstActivation();

    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join("; ").toStdString();
    const auto rows = empresaRows(7);  // through a connection of its own: committed
    ASSERT_EQ(rows.size(), 1u);
    const QVariantMap& row = rows[0];
    EXPECT_EQ(row["CODIGO"].toInt(), 3) << "given by the trigger from GEN_EMPRESA_ID, which the schema sets to 2";
    // The cut falls just after "TEXTIL", so the stored value keeps its trailing blank: it is not
    // trimmed.
    EXPECT_EQ(row["NOME"].toString(), QString("INDUSTRIA E COMERCIO DE TECIDOS FINOS ACME TEXTIL "))
        << "the first 50 characters, the width of the column";
    EXPECT_EQ(window->windowTitle(), mainWindowCaption(QString(longName).replace('|', ' ')))
        << "the caption keeps the whole name";
    EXPECT_EQ(row["CPF_CNPJ"].toString(), QString("12.345.678/0001-90"));
    // The address is 70 characters long, and ENDERECO keeps only the first 65, decoded as Latin-1
    // like the rest of the DADOS text.
    EXPECT_EQ(row["ENDERECO"].toString(), QString::fromLatin1(dados.end.left(65)));
    EXPECT_EQ(row["BAIRRO"].toString(), QString("JARDIM SÃO BENTO"));
    EXPECT_EQ(row["CIDADE"].toString(), QString("SÃO PAULO"));
    EXPECT_EQ(row["CEP"].toString(), QString("01310-100"));
    EXPECT_EQ(row["ESTADO"].toString(), QString("SP"));
    EXPECT_EQ(row["CNAE"].toString(), QString("1311-1/00"));
    EXPECT_EQ(row["TRABALHO_COORDENADOR"].toString(), QString("JOSÉ DA SILVA"));
    // "S" because DADOS was found for this company. Compare "N" when the payroll is missing.
    EXPECT_EQ(row["INTEGRADO_FO"].toString(), QString("S"));
    EXPECT_EQ(row["CAMINHO_FO"].toString(), QString("firma7"));
    // Columns with no source on the command line or in DADOS stay NULL, not empty strings.
    EXPECT_TRUE(row["FIRMA0"].isNull());
    EXPECT_TRUE(row["NIT_COORDENADOR"].isNull());
}

// The launcher's CNPJ is stored as given, but for the letters of a CNPJ
// that has them, which go in upper case as the document field takes them.
TEST_F(CompanyFirstStart, StoresTheLaunchersCnpjWithItsLettersInUpperCase) {
    // Worked example: "12.abc.345/01de-35" is stored as "12.ABC.345/01DE-35". The last case
    // differs only in its final digit, so it is no CNPJ and is stored exactly as typed.
    const struct {
        int firma;
        QString given;
        QString stored;
    } cases[] = {
        {11, "12.abc.345/01de-35", "12.ABC.345/01DE-35"},
        {12, "12abc34501DE35", "12ABC34501DE35"},
        {13, "86420975000194", "86420975000194"},
        {14, "12.abc.345/01de-34", "12.abc.345/01de-34"},  // no CNPJ: as given, for the checker to report
    };
    // Each case uses its own company number, so it gets its own database and its own single row.
    // stopProgram closes the window before the next start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        prepareCompanyDatabase(c.firma);
        writeDados(c.firma);
        startProgram(launcherArguments(QString::number(c.firma), c.given, "ACME")).runFirstActivation();
        const auto rows = empresaRows(c.firma);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["CPF_CNPJ"].toString(), c.stored);
        stopProgram();
    }
}

TEST_F(CompanyFirstStart, ASecondStartCopiesNothingEvenWhenThePayrollChanged) {
    prepareCompanyDatabase(7);
    writeDados(7);
    startProgram(launcherArguments("7", "12.345.678/0001-90", "ACME")).runFirstActivation();
    ASSERT_EQ(empresaRows(7).size(), 1u);
    stopProgram();

    // The payroll now differs in city and responsible person. The row must keep the values from
    // the first start, which came from writeDados' default record.
    DadosRecord changed;
    changed.cidade = "CONTAGEM";
    changed.respons = "OUTRO RESPONSAVEL";
    writeDados(7, changed);
    // The CNPJ and name differ too. None of them may reach the existing row.
    startProgram(launcherArguments("7", "99.999.999/0001-99", "OUTRO|NOME")).runFirstActivation();

    EXPECT_TRUE(prompts.messages.empty());
    const auto rows = empresaRows(7);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["CIDADE"].toString(), QString("BELO HORIZONTE"));
    EXPECT_EQ(rows[0]["TRABALHO_COORDENADOR"].toString(), QString("MARIA DA SILVA"));
    EXPECT_EQ(rows[0]["NOME"].toString(), QString("ACME"));
    // The stored NOME stays "ACME" while the caption follows the new command line.
    EXPECT_EQ(window->windowTitle(), caption("OUTRO NOME")) << "the caption always shows the launcher's name";
}

// A company the payroll does not have (or an office without a payroll set
// at all) starts as any other: its row is stored from the command line, not
// integrated, and the user is told once, in plain words, where a payroll is
// set; no error, no ini key.
TEST_F(CompanyFirstStart, ACompanyWithoutAPayrollIsStoredAndToldOnceWhereToSetIt) {
    // No writeDados here, so the payroll folder for firma 7 has no DADOS table.
    prepareCompanyDatabase(7);
    ErrorDisplayTo display(prompts);
    TfrmPrincipal& w = startProgram(launcherArguments("7", "12.345.678/0001-90", "ACME"));

    // The real path: shown, activated, the steps run from the event loop.
    w.show();
    // The message arrives from the event loop after show(), so the test polls instead of calling
    // runFirstActivation.
    ASSERT_TRUE(waitUntil([&] { return !prompts.messages.empty(); }));

    ASSERT_EQ(prompts.messages.size(), 1u);
    const auto& shown = prompts.messages[0];
    EXPECT_EQ(shown.kind, MessageKind::Information);
    // %1 is the payroll root plus "firma7" in native separators, and "\r" breaks the line in the
    // message box.
    EXPECT_EQ(shown.text,
              QStringLiteral("Esta empresa não tem folha de pagamento integrada: os dados da folha não foram encontrados "
                             "em %1.\rOs dados da empresa foram gravados com o nome e o CPF/CNPJ recebidos. Para ler os "
                             "dados da folha de pagamento, informe em Utilitários › Dados da Empresa que a folha é "
                             "integrada e o diretório onde estão os dados dela.")
                  .arg(QDir::toNativeSeparators(payrollFolder + "/firma7")));
    const auto rows = empresaRows(7);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["NOME"].toString(), QString("ACME"));
    EXPECT_EQ(rows[0]["CPF_CNPJ"].toString(), QString("12.345.678/0001-90"));
    // Not integrated, and CIDADE stays NULL, because nothing was read from a payroll.
    EXPECT_EQ(rows[0]["INTEGRADO_FO"].toString(), QString("N"));
    EXPECT_EQ(rows[0]["CAMINHO_FO"].toString(), QString("firma7")) << "ready for the day the payroll is there";
    EXPECT_TRUE(rows[0]["CIDADE"].isNull());
    EXPECT_FALSE(w.isEnding());
    EXPECT_TRUE(w.isVisible()) << "the main window stays open";
    EXPECT_EQ(w.windowTitle(), caption("ACME"));
    EXPECT_EQ(w.statusPanel(Panel::Company)->text(), QString("Firma: 7"));

    // Once: the next start has nothing to say.
    prompts.messages.clear();
    // The row already exists, so the second start neither copies anything nor repeats the message.
    startProgram(launcherArguments("7", "12.345.678/0001-90", "ACME")).runFirstActivation();
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join("; ").toStdString();
    EXPECT_EQ(empresaRows(7).size(), 1u);

    // No payroll set at all (FIRMA empty).
    stopProgram();
    prepareCompanyDatabase(8);
    prompts.messages.clear();
    // This bypasses the window: a fresh TfrmDM on database 8, and a direct call with an empty
    // payroll root. The message then names no folder.
    dm = std::make_unique<TfrmDM>(prompts, programFolder);
    dm->setDatabaseName(databasePath(8));
    addCompanyRowOnFirstStart(*dm, "8", "1", "FILIAL", QString());
    EXPECT_EQ(prompts.texts(),
              QStringList{"Esta empresa não tem folha de pagamento integrada: nenhuma pasta de folha de pagamento está "
                          "configurada.\rOs dados da empresa foram gravados com o nome e o CPF/CNPJ recebidos. Para ler "
                          "os dados da folha de pagamento, informe em Utilitários › Dados da Empresa que a folha é "
                          "integrada e o diretório onde estão os dados dela."});
    EXPECT_EQ(empresaRows(8).size(), 1u);
}

TEST_F(CompanyFirstStart, NothingIsStoredWhenTheNumberOrThePayrollTableIsUnusable) {
    prepareCompanyDatabase(7);
    // DADOS without the responsible person's field.
    QDir().mkpath(payrollFolder + "/firma7");
    // A DADOS table with only CODIGO and a lowercase "end" field. Reading the responsible person's
    // field must fail with the payroll layer's own "Campo" message.
    dbf_fixture::writeTable(payrollFolder + "/firma7/DADOS.DBF", {{"CODIGO", 'C', 5}, {"end", 'C', 40}},
                            {{"1", "RUA A"}});
    // If "abc" or "" were turned into 0, the call would find this folder and could succeed. The
    // test requires an error instead.
    QDir().mkpath(payrollFolder + "/firma0");  // a payroll folder the bad numbers must not reach
    dm = std::make_unique<TfrmDM>(prompts, programFolder);
    dm->setDatabaseName(databasePath(7));
    // The payroll root ends with a separator, like the FIRMA value the ini holds.
    const QString firmaIni = payrollFolder + "/";

    const struct {
        const char* firma;
        const char* error;
    } cases[] = {
        {"7", "Campo"},  // the field's own message from the payroll layer
        {"abc", "O número da firma \"abc\" não é um número válido"},
        {"", "O número da firma \"\" não é um número válido"},
    };
    // Every case must throw. Only the start of the message is compared, since the error may add
    // more text after it.
    for (const auto& c : cases) {
        try {
            addCompanyRowOnFirstStart(*dm, c.firma, "1", "ACME", firmaIni);
            ADD_FAILURE() << "no error for " << c.firma;
        } catch (...) {
            EXPECT_TRUE(errorMessage(std::current_exception()).startsWith(QString::fromUtf8(c.error)))
                << errorMessage(std::current_exception()).toStdString();
        }
    }
    // After all three failures, nothing is left in ibqEmpresa and nothing was committed to the
    // database.
    EXPECT_TRUE(dm->ibqEmpresa().isEmpty());
    EXPECT_TRUE(empresaRows(7).empty());
}

// No prepareCompanyDatabase call: the database file must be created during the first activation.
TEST_F(CompanyFirstStart, ACompanyWithoutADatabaseGetsOneCreatedAndItsRowStored) {
    writeDados(3);
    startProgram(launcherArguments("3", "12.345.678/0001-90", "NOVA|EMPRESA")).runFirstActivation();

    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join("; ").toStdString();
    EXPECT_FALSE(window->isEnding());
    ASSERT_TRUE(QFileInfo::exists(databasePath(3)));
    const auto rows = empresaRows(3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["NOME"].toString(), QString("NOVA EMPRESA"));
}

TEST_F(CompanyFirstStart, ActivatingAgainRepeatsNone) {
    prepareCompanyDatabase(7);
    writeDados(7);
    TfrmPrincipal& w = startProgram(launcherArguments("7", "12.345.678/0001-90", "ACME"));
    w.show();
    ASSERT_TRUE(waitUntil([&] { return w.windowTitle() == caption("ACME"); }));
    ASSERT_EQ(empresaRows(7).size(), 1u);

    // Were the steps to run again, the company row would come back.
    dm->IBTransaction1().executeImmediate("delete from EMPRESA");
    dm->IBTransaction1().commitRetaining();
    w.setWindowTitle("outra");

    // A second window takes focus so that the main window receives a real new activation. An
    // explicit runFirstActivation follows, and qWait lets any queued steps run.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return other.isActiveWindow(); }));
    w.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return w.isActiveWindow(); }));
    w.runFirstActivation();
    QTest::qWait(50);

    EXPECT_EQ(w.windowTitle(), QString("outra"));
    EXPECT_TRUE(empresaRows(7).empty());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(CompanyFirstStart, RefusalThroughTheEventLoopEndsTheProgramOnce) {
    TfrmPrincipal& w = startProgram({});
    QSignalSpy ending(&w, &TfrmPrincipal::programEnding);
    w.show();
    ASSERT_TRUE(waitUntil([&] { return w.isEnding(); }));
    // The wait after ending gives a second programEnding emission time to appear before the count
    // is checked.
    QTest::qWait(50);
    EXPECT_EQ(prompts.texts(), QStringList{"Usuário Inválido!"});
    EXPECT_EQ(ending.count(), 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(CompanyFirstStart, BuildingTheWindowWritesTheMissingIniDefaultsOnly) {
    const QString iniPath = programFolder + "/VxPPP.ini";
    startProgram({});
    IniFile ini(iniPath);
    EXPECT_EQ(ini.value("AMBIENTE", "CorForm"), QString("clBtnFace"));
    EXPECT_EQ(ini.value("AMBIENTE", "CorDbNav"), QString("clBtnFace"));
    EXPECT_EQ(ini.value("AMBIENTE", "CorFocus"), QString("clInfoBk"));
    EXPECT_FALSE(ini.value("INTERBASE", "ServidorIP").isEmpty());
    EXPECT_EQ(ini.value("INTERBASE", "ServidorNome"), QString("LOCALHOST"));
    // BDNome was already present in the fixture's ini, and the defaults do not overwrite it.
    EXPECT_EQ(ini.value("INTERBASE", "BDNome"), databaseFolder + "/sis001.gdb") << "a value present stays";
    // FIRMA is written with backslashes and a trailing backslash.
    EXPECT_EQ(ini.value("IMPORTACAO", "FIRMA"), QString(payrollFolder).replace('/', '\\') + "\\");

    // A first start without any ini file shows where the payroll folder goes.
    stopProgram();
    // Without any ini file, FIRMA is still written, empty, so the key shows where the payroll
    // folder goes.
    QFile::remove(iniPath);
    startProgram({});
    IniFile fresh(iniPath);
    EXPECT_TRUE(fresh.contains("IMPORTACAO", "FIRMA"));
    EXPECT_EQ(fresh.value("IMPORTACAO", "FIRMA"), QString());
}

}  // namespace
