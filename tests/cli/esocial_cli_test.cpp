// vxppp-cli esocial: the SST events of a company generated from the command
// line, their receipts typed, and an exit status a script can act on.
#include "cli/run_cli.h"
#include "cli_company_test.h"
#include "data/fb/transaction.h"
#include "esocial/esocial_settings.h"
#include "sst_fixture.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class EsocialCliTest : public CliCompanyTest {
protected:
    void SetUp() override {
        CliCompanyTest::SetUp();
        {
            fb::Connection c = connect();
            fb::Transaction t(c);
            insertSstCompany(t);
            insertSstPpps(t, 7, 1);
            t.executeImmediate("insert into mov (codigo, cod_empresa, nome, matricula, status) "
                               "values (8, 1, 'SEM CPF', 'M8', 'L')");
            t.commit();
        }
#ifdef VX_ESOCIAL_DIR
        IniFile ini(dir.filePath("VxPPP.ini"));
        ini.setValue(kSectionEsocial, kKeyEsquemas, VX_ESOCIAL_DIR "/xsd");
        ini.save();
#endif
        pasta = dir.filePath("eventos");
    }

    // Empty pieces are skipped, so a trailing newline never adds an empty last line.
    static QStringList lines(const QString& text) { return text.split(u'\n', Qt::SkipEmptyParts); }

    QString pasta;
};

// The first run selects PPP 7 alone with --lote. It must report six events of types S-2220 or
// S-2240, say that they were written unsigned because no certificate was given, and write six
// ID*.xml files and one batch file.
TEST_F(EsocialCliTest, GeneratesTheEventsOfTheSelectionAndTellsEachOne) {
    ASSERT_EQ(vxpppCli({"esocial", "--firma", "1", "--codigo", "7", "--pasta", pasta, "--lote"}), 0)
        << err.toStdString();
    const QStringList said = lines(out);
    // The pattern keeps only lines whose first field is PPP 7 and whose second is S-2220 or
    // S-2240. This leaves out the notice and the summary.
    const QStringList events = said.filter(QRegularExpression("^7\\tS-22[24]0\\t"));
    ASSERT_EQ(events.size(), 6) << out.toStdString();
    EXPECT_TRUE(events[0].startsWith("7\tS-2240\t01/01/2021\tgerado\tID1864209750000"));
    EXPECT_TRUE(said.contains("Eventos gravados sem assinatura: nenhum certificado foi informado."));
    EXPECT_EQ(said.last(), "1 PPP: 6 eventos gerados, 0 já gerados, 0 recusados; 1 lote.");
    EXPECT_EQ(QDir(pasta).entryList({"ID*.xml"}, QDir::Files).size(), 6);
    EXPECT_EQ(QDir(pasta).entryList({"lote-*.xml"}, QDir::Files), QStringList{"lote-0001.xml"});

    ASSERT_EQ(vxpppCli({"esocial", "--firma", "1", "--todos", "--eventos", "s2220", "--pasta", pasta}), 1)
        << "PPP 8 has no CPF";
    EXPECT_TRUE(lines(out).contains("8\tPPP\t\trecusado\t\tO trabalhador não tem CPF."));
    EXPECT_EQ(lines(out).filter("\tjá gerado\t").size(), 3) << "the S-2220 alone";
    EXPECT_EQ(lines(out).last(), "2 PPPs: 0 eventos gerados, 3 já gerados, 0 recusados; 1 PPP com recusa.");
}

TEST_F(EsocialCliTest, TypesTheReceiptOfAnEvent) {
    ASSERT_EQ(vxpppCli({"esocial", "--firma", "1", "--codigo", "7", "--eventos", "s2240", "--pasta", pasta}), 0);
    // The report is tab-separated: PPP, event, date, state, Id. Field 4 of the first line is
    // therefore the Id of the S-2240 event just generated.
    const QString id = lines(out).first().split('\t').value(4);
    ASSERT_TRUE(id.startsWith("ID1"));

    ASSERT_EQ(vxpppCli({"esocial", "recibo", "--firma", "1", "--id", id, "--recibo", "1.2.0000000000012345678"}), 0)
        << err.toStdString();
    EXPECT_EQ(out.trimmed(),
              QString("Recibo 1.2.0000000000012345678 gravado no evento %1 (S-2240 do PPP 7, de 01/01/2021).").arg(id));
    // The receipt is read back through a committed query, so the command must have committed it,
    // not merely printed it.
    EXPECT_EQ(committed("select recibo from esocial_evento where id = :CODE", id).toString(),
              "1.2.0000000000012345678");

    // A receipt not shaped like an eSocial receipt and an Id no event has both end with status 1,
    // each with its own message on standard error.
    EXPECT_EQ(vxpppCli({"esocial", "recibo", "--firma", "1", "--id", id, "--recibo", "123"}), 1);
    EXPECT_TRUE(err.startsWith("O recibo \"123\" não tem a forma dos recibos do eSocial"));
    EXPECT_EQ(vxpppCli({"esocial", "recibo", "--firma", "1", "--id", "ID1", "--recibo", "1.2.0000000000012345678"}), 1);
    EXPECT_EQ(err.trimmed(), "Nenhum evento gerado tem o Id ID1.");
}

// Missing --pasta, a certificate without its password file, an unsupported event type and "gerar"
// with no selection all end with status 2. An unreadable password file and an unknown PPP end with
// status 1.
TEST_F(EsocialCliTest, WrongUsageAndRefusalsEndWithTheirStatus) {
    EXPECT_EQ(vxpppCli({"esocial", "--firma", "1", "--todos"}), 2);
    EXPECT_TRUE(err.startsWith("Falta a opção --pasta."));
    EXPECT_EQ(vxpppCli({"esocial", "--firma", "1", "--todos", "--pasta", pasta, "--certificado", "a.pfx"}), 2);
    EXPECT_TRUE(err.startsWith("As opções --certificado e --senha-arquivo vão juntas."));
    EXPECT_EQ(vxpppCli({"esocial", "--firma", "1", "--todos", "--pasta", pasta, "--eventos", "s2210"}), 2);
    EXPECT_EQ(vxpppCli({"esocial", "gerar", "--firma", "1"}), 2);
    EXPECT_EQ(vxpppCli({"esocial", "--firma", "1", "--todos", "--pasta", pasta, "--certificado", "a.pfx",
                        "--senha-arquivo", dir.filePath("nao-existe.txt")}),
              1);
    EXPECT_TRUE(err.startsWith("Não foi possível ler o arquivo da senha"));
    EXPECT_EQ(vxpppCli({"esocial", "--firma", "1", "--codigo", "99", "--pasta", pasta}), 1);
    EXPECT_EQ(err.trimmed(), "PPP não cadastrado.");
    // After all these failures the events folder holds no file.
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
}

}  // namespace
