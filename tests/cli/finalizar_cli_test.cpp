// vxppp-cli finalizar over a real company database: a month's dismissed
// workers finalized at once, each stored as issued, and what a print of them
// gives afterwards.
#include "cli_company_test.h"
#include "ppp_sample_data.h"

#include "cli/run_cli.h"
#include "data/fb/connection.h"
#include "data/fb/transaction.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// José (filled) and Maria (bare) share the last argument 1. Carlos gets 3, which puts him outside
// the first test's --setor selection, so his PPP must stay "L".
class CliFinalizarTest : public CliCompanyTest {
protected:
    void SetUp() override {
        CliCompanyTest::SetUp();
        fb::Connection c = connect();
        fb::Transaction t(c);
        sample::addRegistries(t);
        jose = sample::addFilledPpp(t, QStringLiteral("JOSÉ CARLOS DA SILVA"), 1);
        maria = sample::addBarePpp(t, QStringLiteral("MARIA APARECIDA SOUZA"), 1);  // admitted 10/03/2008
        outra = sample::addBarePpp(t, QStringLiteral("CARLOS NUNES"), 3);
        t.commit();
    }

    // The report's first column is the PPP number zero-padded to six digits (7 gives "000007"),
    // and this builds the expected prefix.
    QString code(int ppp) const { return QStringLiteral("%1").arg(ppp, 6, 10, QChar(u'0')); }
    // Reads STATUS through a committed query, so only what the command committed is seen.
    QString status(int ppp) const {
        return committed(QStringLiteral("select STATUS from MOV where CODIGO = :CODE"), ppp).toString();
    }

    int jose = 0, maria = 0, outra = 0;
};

}  // namespace

// Finalizing stores status "B", the emission date and a document with its SHA-256. A later print
// of José with another --emissao must give the same PDF bytes and leave the stored date untouched.
// A rerun must report "já finalizado" without adding documents.
TEST_F(CliFinalizarTest, FinalizesTheSectorsPppsEachStoredAsIssued) {
    ASSERT_EQ(vxpppCli({"finalizar", "--firma", "1", "--setor", "1", "2", "--emissao", "02/04/2024"}), 0)
        << err.toStdString();
    // The output is trimmed before splitting, so the final newline does not add an empty fourth
    // line.
    const QStringList lines = out.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 3) << out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(code(jose) + "\tfinalizado\tJOSÉ CARLOS DA SILVA\tFinalizado com data de emissão "
                                                 "02/04/2024; documento guardado (SHA-256 "))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(code(maria) + "\tfinalizado\t"));
    EXPECT_EQ(lines[2], QStringLiteral("2 finalizado(s), 0 já finalizado(s), 0 recusado(s)."));
    for (int ppp : {jose, maria}) EXPECT_EQ(status(ppp), QStringLiteral("B"));
    EXPECT_EQ(status(outra), QStringLiteral("L"));
    EXPECT_EQ(committed(QStringLiteral("select DT_EMISSAO from MOV where CODIGO = :CODE"), jose), QVariant(QDate(2024, 4, 2)));

    // The stored SHA-256 is the PDF's, and printing gives that PDF again.
    const QString sha = committed(QStringLiteral("select SHA256 from MOV_DOCUMENTO where COD_MOV = :CODE"), jose).toString();
    const QString pdf = dir.filePath(QStringLiteral("jose.pdf"));
    ASSERT_EQ(vxpppCli({"ppp", "--firma", "1", "--codigo", QString::number(jose), "--emissao", "05/05/2024", "--pdf", pdf}),
              0)
        << err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Hashing the freshly printed PDF and comparing it with the stored hex digest shows that the
    // print returns the stored document, not a new layout.
    EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()), sha);
    EXPECT_EQ(committed(QStringLiteral("select DT_EMISSAO from MOV where CODIGO = :CODE"), jose), QVariant(QDate(2024, 4, 2)));

    // Again: both are finalized already and keep their documents.
    out.clear();
    ASSERT_EQ(vxpppCli({"finalizar", "--firma", "1", "--codigo", QString::number(jose)}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\tjá finalizado\t"))) << out.toStdString();
    // Two documents, one per PPP finalized in the first run; the rerun added none.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_DOCUMENTO")).toInt(), 2);
}

// Refusals are per PPP and give status 1; wrong options give status 2. In neither case is any PPP
// left with status "B".
TEST_F(CliFinalizarTest, RefusesWhatCannotBeIssuedAndWrongOptions) {
    // An emission date before the admissions (10/03/2008): each PPP refused on its own.
    ASSERT_EQ(vxpppCli({"finalizar", "--firma", "1", "--setor", "1", "3", "--emissao", "01/01/2008"}), 1)
        << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("recusado\tMARIA APARECIDA SOUZA\tA data de emissão 01/01/2008 é anterior à "
                                            "admissão do funcionário, em ")))
        << out.toStdString();
    EXPECT_EQ(status(maria), QStringLiteral("L"));

    const QList<QStringList> usage = {
        {"finalizar", "--firma", "1", "--todos"},
        {"finalizar", "--firma", "1", "--codigo", "1", "--modelo", "1999"},
        {"finalizar", "--firma", "1", "--codigo", "1", "--emissao", "31/02/2024"},
        {"finalizar", "--firma", "1"},
    };
    for (const QStringList& arguments : usage) EXPECT_EQ(vxpppCli(arguments), 2) << arguments.join(' ').toStdString();
    // None of the runs above, including the one that ended with status 1, may have marked any PPP
    // as finalized.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV where STATUS = 'B'")).toInt(), 0);
}
