// vxppp-cli listagem over a real company database: each listing in each
// file format with its options, read back by readers that did not write
// the files, and the refusals and wrong usage with their exit statuses.
#include "cli_company_test.h"
#include "export_readers.h"
#include "pdf_text.h"
#include "ppp_sample_data.h"

#include "cli/run_cli.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QDate>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Each test starts from a database seeded here with the registries and two PPPs. MARIA is
// dismissed on 31/05/2023 and JOSÉ gets one exam dated 10/01/2014. The codes the helpers return
// are kept in jose and maria so the cases can build both arguments and expected text from them.
class CliListagemTest : public CliCompanyTest {
protected:
    void SetUp() override {
        CliCompanyTest::SetUp();
        fb::Connection c = connect();
        // All the seeding goes through one transaction that is committed at the end. Until then,
        // other connections would not see any of these rows.
        fb::Transaction t(c);
        sample::addRegistries(t);
        jose = sample::addFilledPpp(t, QStringLiteral("JOSÉ CARLOS DA SILVA"), 1);
        maria = sample::addBarePpp(t, QStringLiteral("MARIA APARECIDA SOUZA"), 2);
        // The "dismissed of one day" case filters on this date with --demissao 31/05/2023 and
        // expects MARIA alone.
        fb::Statement dismiss(t, QStringLiteral("update MOV set DT_DEMISSAO = '2023-05-31' where CODIGO = :C"));
        dismiss.setParameter(QStringLiteral("C"), maria);
        dismiss.execute();
        // The overdue-exams case asks for the period 10/01/2015 to 10/01/2015. It expects this
        // row's date 10/01/2014 to be listed together with 10/01/2015 and the description.
        fb::Statement exam(t, QStringLiteral("insert into MOV_EXAME (COD_MOV, DATA, TIPO, NATUREZA, DESCRICAO) "
                                             "values (:P, '2014-01-10', '1', 'AUDIOMETRIA', 'Audiometria anual.')"));
        // JOSÉ is employed: a dismissed worker is not called in for an exam.
        exam.setParameter(QStringLiteral("P"), jose);
        exam.execute();
        t.commit();
    }

    // Every call runs the listagem subcommand and returns its exit status. The cases then read
    // what it printed from out and err.
    int cli(QStringList arguments) {
        return vxpppCli(QStringList{QStringLiteral("listagem")} + arguments);
    }

    // Output files are created inside the fixture's folder, so each test gets its own.
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // What the file says, read by a reader of its format.
    static QString read(const QString& path) {
        // The file's suffix picks the reader: pdf, html and rtf each have one, and any other
        // suffix (txt here) is read as text pages.
        const QString suffix = QFileInfo(path).suffix();
        if (suffix == u"pdf") return pdf::text(path);
        if (suffix == u"html") return exported::html(path).text;
        if (suffix == u"rtf") return exported::rtf(path).paragraphs.join(u'\n');
        QStringList lines;
        // Pages are flattened into one run of lines, so an ordered search can carry on across a
        // page break. For example, two pages of three lines give six lines joined by newlines.
        for (const QStringList& page : exported::textPages(path)) lines << page;
        return lines.join(u'\n');
    }

    // Both stay 0 until SetUp stores the codes of the seeded PPPs.
    int jose = 0, maria = 0;
};

// Pads to six digits the way listings print codes: code(42) gives "000042".
QString code(int c) { return QStringLiteral("%1").arg(c, 6, 10, QChar(u'0')); }

}  // namespace

// Each case runs one listing into a file of one format and checks the summary on standard output.
// It then reads the file back and checks the texts that must appear, in order, and those that must
// not.
TEST_F(CliListagemTest, EachListingGoesIntoTheFileOfItsFormatWithItsOptions) {
    struct Case {
        const char* name;
        QStringList arguments;
        const char* file;
        QStringList said;     // in this order
        QStringList notSaid;
        // The count expected at the start of the summary line. Every case here also expects a
        // single page, and the null-CBO case expects 0 rows yet still a file with its title.
        int rows;
    };
    const Case cases[] = {
        {"sectors by name", {"setor", "--ordem", "alfabetica"}, "setores.pdf",
         {"Relatório de cadastro de Setores", "Empresa: METALÚRGICA SANTA RITA LTDA", "Página", "ALMOXARIFADO",
          "MANUTENÇÃO INDUSTRIAL", "PRODUÇÃO"},
         {}, 3},
        {"a range of sectors", {"setor", "--setor", "2", "3"}, "setores.txt", {"000002", "000003"}, {"PRODUÇÃO"}, 2},
        {"functions without their requirements", {"funcao", "--tipo", "sintetico"}, "funcoes.html",
         {"Relatório de cadastro de Funções", "Cód. GFIP"}, {"Requisitos da atividade:"}, 3},
        {"functions with a null CBO", {"funcao", "--cbo-vazio"}, "funcoes.rtf", {"Relatório de cadastro de Funções"},
         {"Requisitos da atividade:"}, 0},
        {"every worker, with placements", {"funcionario", "--lotacao", "--ordem", "codigo"}, "funcionarios.pdf",
         {"Relatório do cadastro de Funcionário", code(jose), "JOSÉ CARLOS DA SILVA", "Função:", code(maria)},
         {}, 2},
        {"the dismissed of one day", {"funcionario", "--selecao", "demitidos", "--demissao", "31/05/2023"},
         "demitidos.txt", {"MARIA APARECIDA SOUZA"}, {"JOSÉ CARLOS DA SILVA"}, 1},
        {"workers of a range of PPPs", {"funcionario", "--ppp", QString::number(jose), QString::number(jose)},
         "um.rtf", {"JOSÉ CARLOS DA SILVA"}, {"MARIA APARECIDA SOUZA"}, 1},
        {"overdue exams", {"exames", "--de", "10/01/2015", "--ate", "10/01/2015"}, "exames.pdf",
         {"Relatório de funcionários com exames vencidos", code(jose), "10/01/2014", "10/01/2015",
          "Audiometria anual."},
         {}, 1},
    };
    for (const Case& c : cases) {
        const QString path = file(c.file);
        // The format option comes from the file's suffix, so "setores.pdf" gives "--pdf" and each
        // case's file name chooses its format.
        const QString option = QStringLiteral("--") + QFileInfo(path).suffix();
        // ASSERT ends the test at the first case that fails to run, because reading its file
        // afterwards would only add noise.
        ASSERT_EQ(cli(c.arguments + QStringList{"--firma", "1", option, path}), 0) << c.name << ": " << err.toStdString();
        EXPECT_TRUE(out.trimmed().startsWith(QStringLiteral("%1 registro(s) em 1 página(s): ").arg(c.rows)))
            << c.name << ": " << out.toStdString();
        EXPECT_TRUE(err.isEmpty()) << c.name;
        const QString text = read(path);
        // Each expected text is searched from where the previous one was found, which checks their
        // order. If "Página" is at 120 and "ALMOXARIFADO" at 300, the next search starts at 300.
        qsizetype at = 0;
        for (const QString& said : c.said) {
            const qsizetype found = text.indexOf(said, at);
            EXPECT_GE(found, at) << c.name << ": " << said.toStdString() << "\n" << text.toStdString();
            // A missing text leaves the position where it was, so the remaining texts are still
            // checked after the last one found instead of from -1.
            if (found >= 0) at = found;
        }
        // Unlike the expected texts, these must not appear anywhere in the file, whatever the
        // position.
        for (const QString& notSaid : c.notSaid) EXPECT_FALSE(text.contains(notSaid)) << c.name << ": " << notSaid.toStdString();
    }
}

// When a folder is given in place of a file, the CLI must create a file in it named from the
// options. The summary line must end with that file's full path.
TEST_F(CliListagemTest, AFolderForTheOutputGetsTheFileNamedAsTheWindowProposes) {
    struct Case {
        QStringList arguments;
        const char* file;
    };
    const Case cases[] = {
        {{"exames", "--de", "01/03/2026", "--ate", "31/03/2026", "--pdf"}, "Exames vencidos 01-03-2026 a 31-03-2026.pdf"},
        {{"setor", "--setor", "1", "3", "--html"}, "Setores 1 a 3.html"},
        {{"funcionario", "--selecao", "demitidos", "--txt"}, "Funcionários demitidos.txt"},
    };
    for (const Case& c : cases) {
        // The folder is given after the bare format flag, and --firma comes after it.
        ASSERT_EQ(cli(c.arguments + QStringList{dir.path(), "--firma", "1"}), 0) << err.toStdString();
        // fromUtf8 because the expected names carry accents, as in "Funcionários".
        const QString path = dir.filePath(QString::fromUtf8(c.file));
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        EXPECT_TRUE(out.trimmed().endsWith(QStringLiteral(": ") + path)) << out.toStdString();
    }
}

// Usage errors must exit with 2 and print the usage text. Failures met while working exit with 1.
// In either case nothing goes to standard output and no file is left behind.
TEST_F(CliListagemTest, RefusalsAndWrongUsageAreToldOnStandardError) {
    const QString pdf = file("saida.pdf");
    struct Case {
        const char* name;
        QStringList arguments;
        int status;
        QString said;  // the start of what standard error says
    };
    const Case cases[] = {
        {"no listing", {"--firma", "1", "--pdf", pdf}, 2, QStringLiteral("Informe a listagem")},
        {"a listing that is none", {"cargos", "--firma", "1", "--pdf", pdf}, 2,
         QStringLiteral("Listagem desconhecida: cargos")},
        {"no file", {"setor", "--firma", "1"}, 2, QStringLiteral("Informe o arquivo de saída: --pdf, --html")},
        {"two files", {"setor", "--firma", "1", "--pdf", pdf, "--txt", file("saida.txt")}, 2,
         QStringLiteral("Informe um só arquivo de saída: --pdf ou --txt.")},
        {"an order that is none", {"setor", "--firma", "1", "--ordem", "nome", "--pdf", pdf}, 2,
         QStringLiteral("A opção --ordem aceita codigo, alfabetica: nome")},
        {"an option of another listing", {"setor", "--firma", "1", "--cbo-vazio", "--pdf", pdf}, 2,
         QStringLiteral("Argumento desconhecido: --cbo-vazio")},
        {"a dismissal date without the dismissed", {"funcionario", "--firma", "1", "--demissao", "31/05/2023",
                                                    "--pdf", pdf}, 2,
         QStringLiteral("A opção --demissao vale só com --selecao demitidos.")},
        {"a sector range of one side", {"funcionario", "--firma", "1", "--setor", "", "2", "--pdf", pdf}, 1,
         QStringLiteral("Informe o setor inicial e final,\nou deixe os dois campos em branco")},
        {"a PPP range of one side", {"funcionario", "--firma", "1", "--ppp", "1", " ", "--pdf", pdf}, 1,
         QStringLiteral("Informe o PPP inicial e final,")},
        {"a sector that is no number", {"setor", "--firma", "1", "--setor", "1", "x", "--pdf", pdf}, 1,
         QStringLiteral("O setor final deve ser um número: \"x\"")},
        {"a period that is no date", {"exames", "--firma", "1", "--de", "31/02/2024", "--pdf", pdf}, 1,
         QStringLiteral("31/02/2024")},
        {"a company without a database", {"setor", "--firma", "2", "--pdf", pdf}, 1,
         QStringLiteral("A firma 2 não tem banco de dados")},
        {"a file that cannot be written", {"setor", "--firma", "1", "--html", file("nao-existe/setores.html")}, 1,
         QStringLiteral("Não foi possível gravar o arquivo")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cli(c.arguments), c.status) << c.name << ": " << err.toStdString();
        // A usage error must start with its message. A status-1 failure may have other text before
        // it, so containing the message is enough.
        EXPECT_TRUE(err.startsWith(c.said) || (c.status == 1 && err.contains(c.said)))
            << c.name << ": " << err.toStdString();
        if (c.status == 2) {
            // Every usage error is expected to print a usage text that names the exames listing.
            EXPECT_TRUE(err.contains(QStringLiteral("vxppp-cli listagem exames"))) << c.name;
        }
        EXPECT_TRUE(out.isEmpty()) << c.name << ": " << out.toStdString();
    }
    // None of the cases that point at saida.pdf may have created it, not even the refusals found
    // after the arguments were read.
    EXPECT_FALSE(QFileInfo::exists(pdf));
}
