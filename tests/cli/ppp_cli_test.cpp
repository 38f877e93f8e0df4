// vxppp-cli ppp over a real company database: the PDF, the emission date,
// the line it prints, and its refusals.
#include "cli_company_test.h"
#include "pdf_text.h"
#include "ppp_sample_data.h"

#include "cli/run_cli.h"
#include "data/fb/connection.h"
#include "data/fb/transaction.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Three PPPs are seeded: JOSÉ's filled, and MARIA's and CARLOS's bare. The tests expect JOSÉ and
// MARIA inside sectors 1 to 2 and CARLOS outside them.
class CliPppTest : public CliCompanyTest {
protected:
    void SetUp() override {
        CliCompanyTest::SetUp();
        fb::Connection c = connect();
        fb::Transaction t(c);
        sample::addRegistries(t);
        jose = sample::addFilledPpp(t, QStringLiteral("JOSÉ CARLOS DA SILVA"), 1);
        maria = sample::addBarePpp(t, QStringLiteral("MARIA APARECIDA SOUZA"), 2);
        outra = sample::addBarePpp(t, QStringLiteral("CARLOS NUNES"), 3);
        t.commit();
    }

    // Every call runs the ppp subcommand, leaving its output in out and err.
    int cli(QStringList arguments) {
        return vxpppCli(QStringList{QStringLiteral("ppp")} + arguments);
    }

    // Reads the committed emission date the CLI writes back when it prints a PPP. It stays null
    // for a PPP that was never printed.
    QVariant emissao(int code) const {
        return committed(QStringLiteral("select DT_EMISSAO from MOV where CODIGO = :CODE"), code);
    }

    // One fixed output path, which the refusal test also uses to check that no file appears.
    QString pdf() const { return dir.filePath(QStringLiteral("ppps.pdf")); }

    int jose = 0, maria = 0, outra = 0;
};

}  // namespace

TEST_F(CliPppTest, PrintsTheSelectedPppsToOnePdfAndWritesTheirEmissionDate) {
    // The emission date is given explicitly here; the second run below leaves it out.
    ASSERT_EQ(cli({"--firma", "1", "--setor", "1", "2", "--emissao", "02/04/2024", "--pdf", pdf()}), 0)
        << err.toStdString();
    // The page count is taken from the PDF itself, so the summary line is checked against the real
    // number of pages rather than a fixed one.
    const int pages = pdf::pageCount(pdf());
    EXPECT_EQ(out.trimmed(), QStringLiteral("2 PPP(s) em %1 página(s): %2").arg(pages).arg(pdf()));
    // Two PPPs, one of them filled, are expected to need at least three pages.
    EXPECT_GE(pages, 3);
    const QString text = pdf::text(pdf());
    EXPECT_TRUE(text.contains(QStringLiteral("JOSÉ CARLOS DA SILVA")));
    EXPECT_TRUE(text.contains(QStringLiteral("MARIA APARECIDA SOUZA")));
    EXPECT_FALSE(text.contains(QStringLiteral("CARLOS NUNES")));
    EXPECT_TRUE(text.contains(QStringLiteral("PERFIL PROFISSIOGRÁFICO PREVIDENCIÁRIO - PPP")));
    EXPECT_EQ(emissao(jose), QVariant(QDate(2024, 4, 2)));
    EXPECT_EQ(emissao(maria), QVariant(QDate(2024, 4, 2)));
    // CARLOS's PPP lies outside the sector range, so it is not printed and its date stays null.
    EXPECT_TRUE(emissao(outra).isNull());

    // One PPP, one part (the physician's, on the previous model), today's date by default.
    ASSERT_EQ(cli({"--firma", "1", "--codigo", QString::number(outra), "--parte", "m", "--modelo", "anterior", "--pdf",
                   pdf()}),
              0)
        << err.toStdString();
    // Without --emissao the current date is written.
    EXPECT_EQ(emissao(outra), QVariant(QDate::currentDate()));
    // With only the physician's part printed, the administrative section heading must be absent.
    EXPECT_FALSE(pdf::text(pdf()).contains(QStringLiteral("SEÇÃO DE DADOS ADMINISTRATIVOS"))) << "the physician's part";
}

TEST_F(CliPppTest, AFolderForThePdfGetsTheFileNamedAsTheWindowProposes) {
    const QString folder = dir.filePath(QStringLiteral("emitidos"));
    // The folder must exist beforehand for the CLI to treat the --pdf argument as a folder.
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        QStringList arguments;
        QString file;
    };
    // The expected names use the six-digit code and the worker's name. Part E adds " - Engenheiro
    // do Trabalho", and a trailing slash on the folder is accepted as well.
    const Case cases[] = {
        {{"--codigo", QString::number(jose), "--pdf", folder},
         QStringLiteral("PPP %1 JOSÉ CARLOS DA SILVA.pdf").arg(jose, 6, 10, QChar(u'0'))},
        {{"--codigo", QString::number(maria), "--parte", "E", "--pdf", folder + u'/'},
         QStringLiteral("PPP %1 MARIA APARECIDA SOUZA - Engenheiro do Trabalho.pdf").arg(maria, 6, 10, QChar(u'0'))},
        {{"--setor", "1", "3", "--pdf", folder}, QStringLiteral("PPPs setores 1 a 3.pdf")},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(cli(QStringList{"--firma", "1"} + c.arguments), 0) << err.toStdString();
        const QString path = QDir(folder).filePath(c.file);
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        EXPECT_TRUE(out.trimmed().endsWith(QStringLiteral(": ") + path)) << out.toStdString();
        EXPECT_GE(pdf::pageCount(path), 1);
    }
    // Exactly three files means each case created its own file and none overwrote another.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
}

TEST_F(CliPppTest, WrongUsageAndFailuresAreToldOnStandardError) {
    // The parent folder does not exist, so writing there must fail.
    const QString unwritable = dir.filePath(QStringLiteral("nao-existe/ppps.pdf"));
    struct Case {
        const char* name;
        QStringList arguments;
        int status;
        QString said;  // the start of what standard error says
    };
    const Case cases[] = {
        {"code and sectors", {"--firma", "1", "--codigo", "1", "--setor", "1", "2", "--pdf", pdf()}, 2,
         QStringLiteral("Informe --codigo ou --setor")},
        {"neither", {"--firma", "1", "--pdf", pdf()}, 2, QStringLiteral("Informe --codigo ou --setor")},
        {"one sector", {"--firma", "1", "--setor", "1", "--pdf", pdf()}, 2, QStringLiteral("A opção --setor pede 2")},
        {"no PDF", {"--firma", "1", "--codigo", "1"}, 2, QStringLiteral("Falta a opção --pdf")},
        {"a part that is none", {"--firma", "1", "--codigo", "1", "--parte", "X", "--pdf", pdf()}, 2,
         QStringLiteral("A parte deve ser A, E ou M")},
        {"a model that is none", {"--firma", "1", "--codigo", "1", "--modelo", "2015", "--pdf", pdf()}, 2,
         QStringLiteral("O modelo deve ser 2022 ou anterior: 2015")},
        {"the physician's part on the model in force", {"--firma", "1", "--codigo", "1", "--parte", "M", "--pdf", pdf()},
         2, QStringLiteral("A parte M (Médico do Trabalho) só existe no modelo anterior: use --modelo anterior.")},
        {"a date that is none", {"--firma", "1", "--codigo", "1", "--emissao", "31/02/2024", "--pdf", pdf()}, 2,
         QStringLiteral("Data de emissão inválida")},
        {"a code that is no number", {"--firma", "1", "--codigo", "12a", "--pdf", pdf()}, 1,
         QStringLiteral("O código do PPP deve ser um número")},
        {"a code nobody has", {"--firma", "1", "--codigo", "99999", "--pdf", pdf()}, 1,
         QStringLiteral("Nenhum PPP encontrado")},
        {"a company without a database", {"--firma", "2", "--codigo", "1", "--pdf", pdf()}, 1,
         QStringLiteral("A firma 2 não tem banco de dados")},
        {"a PDF that cannot be written", {"--firma", "1", "--codigo", QString::number(jose), "--pdf", unwritable}, 1,
         QStringLiteral("Não foi possível gravar o arquivo PDF")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cli(c.arguments), c.status) << c.name;
        // Unlike the listagem refusals, every message here must be at the very start of standard
        // error, including status-1 failures.
        EXPECT_TRUE(err.startsWith(c.said)) << c.name << ": " << err.toStdString();
        if (c.status == 2) {
            // A usage error also prints the usage, which contains "Uso:".
            EXPECT_TRUE(err.contains(QStringLiteral("Uso:"))) << c.name;
        }
        EXPECT_TRUE(out.isEmpty()) << c.name << ": " << out.toStdString();
    }
    // No case may leave ppps.pdf behind, not even one refused after the arguments were parsed.
    EXPECT_FALSE(QFileInfo::exists(pdf()));
    // The unwritable case names JOSÉ's PPP, and its emission date must stay null because the date
    // is expected to be written only once the PDF exists.
    EXPECT_TRUE(emissao(jose).isNull()) << "no emission date without the PDF";
}

// The model in force unless told; the previous one prints as it always did.
TEST_F(CliPppTest, TheModelInForceUnlessTheOptionAsksForThePreviousOne) {
    struct Case {
        QStringList modelo;
        QStringList printed, absent;
        QString file;
    };
    const QString folder = dir.filePath(QStringLiteral("modelos"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Base name the CLI proposes for JOSÉ's PPP, with the code padded to six digits.
    const QString name = QStringLiteral("PPP %1 JOSÉ CARLOS DA SILVA").arg(jose, 6, 10, QChar(u'0'));
    // With no option and with --modelo 2022 the same file name is used, and the CPF fields are
    // printed instead of the NIT. The previous model adds " - modelo anterior" to the name and
    // prints NITs and biological monitoring.
    const Case cases[] = {
        {{}, {"6-CPF", "390.533.447-05", "18.1-CPF", "111.444.777-35", "17-Data de Emissão do PPP"},
         {"6-NIT", "20.1-NIT", "MONITORAÇÃO BIOLÓGICA"}, name + QStringLiteral(".pdf")},
        {{"--modelo", "2022"}, {"6-CPF", "9-Matrícula do Trabalhador"}, {"6-NIT"}, name + QStringLiteral(".pdf")},
        {{"--modelo", "anterior"}, {"6-NIT", "123.45678.90-1", "20.1-NIT", "10987654321", "MONITORAÇÃO BIOLÓGICA"},
         {"6-CPF", "18.1-CPF", "111.444.777-35"}, name + QStringLiteral(" - modelo anterior.pdf")},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(cli(QStringList{"--firma", "1", "--codigo", QString::number(jose), "--pdf", folder} + c.modelo), 0)
            << err.toStdString();
        const QString text = pdf::text(QDir(folder).filePath(c.file));
        // An empty text would make every absence check pass trivially, so the test stops here.
        ASSERT_FALSE(text.isEmpty()) << c.file.toStdString();
        for (const QString& t : c.printed) EXPECT_TRUE(text.contains(t)) << c.modelo.join(' ').toStdString() << ": " << t.toStdString();
        for (const QString& t : c.absent) EXPECT_FALSE(text.contains(t)) << c.modelo.join(' ').toStdString() << ": " << t.toStdString();
    }
}

TEST_F(CliPppTest, RunsAsAProgramWithoutADisplay) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY or a forced platform, the program must still produce a PDF.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    // The program reads VxPPP.ini beside itself: run a copy from the fixture's folder.
    const QString program = dir.filePath(QStringLiteral("vxppp-cli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VXPPP_CLI_PATH), program));
    process.start(program, {"ppp", "--firma", "1", "--codigo", QString::number(jose), "--pdf", pdf()});
    // Waits at most 120000 ms, two minutes; a timeout returns false and ends the test.
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // JOSÉ's single PPP is expected to take exactly two pages, both in the summary line and in the
    // file.
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput()).startsWith(QStringLiteral("1 PPP(s) em 2 página(s)")));
    EXPECT_EQ(pdf::pageCount(pdf()), 2);
}
