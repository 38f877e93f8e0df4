// A company whose CNPJ has letters, from the payroll to the printed PPP: its
// sector's CNPJ imported from the payroll, the PPP verified and printed
// through vxppp-cli, the PDF read back.
#include "cli_company_test.h"
#include "pdf_text.h"
#include "payroll_tables.h"

#include "data/fb/connection.h"
#include "data/fb/transaction.h"

#include <gtest/gtest.h>

namespace {

// The company's CNPJ has letters in both its root and its branch part.
const QString kEmpresaCnpj = QStringLiteral("12.ABC.345/01DE-35");
// The upper-case form of the sector's number as the payroll writes it, which is what the import
// must store.
const QString kSetorCnpj = QStringLiteral("12.ABC.345/0001-88");

class AlphanumericCnpjTest : public CliCompanyTest {
protected:
    void SetUp() override {
        CliCompanyTest::SetUp();
        const QString folha = dir.filePath(QStringLiteral("folha"));
        IniFile ini(dir.filePath(QStringLiteral("VxPPP.ini")));
        // FIRMA ends in '/', and the company's CAMINHO_FO 'firma1' names the folder beneath it
        // where the payroll tables are written.
        ini.setValue(kSectionImportacao, kKeyFirma, folha + u'/');
        ini.save();
        // The payroll keeps the sector's number in lower case.
        const QString firma1 = folha + QStringLiteral("/firma1");
        // The payroll files are written with one section, code 1, which becomes sector 1 on
        // import.
        payroll_tables::writeDados(firma1, {});
        payroll_tables::writeSecao(firma1, {{"1", "SOLDA", "12.abc.345/0001-88"}});

        fb::Connection c = connect();
        fb::Transaction t(c);
        for (const QString& sql : {
                 QStringLiteral("insert into EMPRESA (CODIGO, NOME, CPF_CNPJ, CNAE, INTEGRADO_FO, CAMINHO_FO) "
                                "values (1, 'NOVA EMPRESA LTDA', '%1', '2599-3/99', 'S', 'firma1')")
                     .arg(kEmpresaCnpj),
                 QStringLiteral("insert into FUNCAO (CODIGO, NOME, CBO) values (1, 'SOLDADOR', '724315')"),
             })
            t.executeImmediate(sql);
        // The rows are committed before the test runs vxppp-cli, so the command can see them.
        t.commit();
    }

    // A PPP with nothing to find, in the imported sector.
    void addPpp() {
        fb::Connection c = connect();
        fb::Transaction t(c);
        // The employee's SETOR_ATUAL and period both refer to sector 1, which only exists after
        // the import, so addPpp must run after "importar".
        for (const char* sql : {
                 "insert into MOV (CODIGO, COD_EMPRESA, NOME, NTI, DT_NASCIMENTO, SEXO, DT_ADM, RESPONSAVEL, "
                 "RESPONSAVEL_NIT, SETOR_ATUAL, STATUS, CPF, MATRICULA, RESPONSAVEL_CPF) values (501, 1, 'ANA LIMA', "
                 "'39825979191', '1990-01-01', 'F', '2026-08-03', 'MARIA', '75594709000', 1, 'L', '39053344705', "
                 "'501', '11144477735')",
                 "insert into MOV_DESC (COD_MOV, DT_INICIAL, COD_SETOR, COD_FUNCAO) values (501, '2026-08-03', 1, 1)",
             })
            t.executeImmediate(sql);
        t.commit();
    }

    QString pdf() const { return dir.filePath(QStringLiteral("ppp.pdf")); }
};

}  // namespace

TEST_F(AlphanumericCnpjTest, ImportedVerifiedAndPrinted) {
    ASSERT_EQ(vxpppCli({"importar", "--firma", "1", "--setor"}), 0) << err.toStdString();
    // The payroll's lower-case "abc" must come back stored as "ABC".
    EXPECT_EQ(committed(QStringLiteral("select CPF_CNPJ from SETOR where CODIGO = 1")), QVariant(kSetorCnpj))
        << "taken in upper case";
    addPpp();

    EXPECT_EQ(vxpppCli({"verificar", "--firma", "1", "--codigo", "501"}), 0) << out.toStdString();
    // A clean PPP exits 0 and prints only the summary line with zero errors and zero warnings.
    EXPECT_EQ(out.trimmed(), QStringLiteral("1 PPP verificado: 0 erros, 0 avisos."));

    ASSERT_EQ(vxpppCli({"ppp", "--firma", "1", "--codigo", "501", "--emissao", "10/08/2026", "--pdf", pdf()}), 0)
        << err.toStdString();
    // The PDF's text is searched for both numbers exactly as formatted, letters included.
    const QString text = pdf::text(pdf());
    EXPECT_TRUE(text.contains(kEmpresaCnpj)) << "item 1\n" << text.toStdString();
    EXPECT_TRUE(text.contains(kSetorCnpj)) << "item 13.2\n" << text.toStdString();

    // One wrong check digit, and the checker says so at item 1.
    fb::Connection c = connect();
    fb::Transaction t(c);
    // Only the last check digit changes, from 5 to 4; the update has no where clause and touches
    // every EMPRESA row.
    t.executeImmediate(QStringLiteral("update EMPRESA set CPF_CNPJ = '12.ABC.345/01DE-34'"));
    t.commit();
    // Exit 1 means errors were found; each error line holds the PPP code, the kind, the item
    // number and the message, separated by tabs, followed by the summary.
    EXPECT_EQ(vxpppCli({"verificar", "--firma", "1", "--codigo", "501"}), 1);
    EXPECT_EQ(out.split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("501\tErro\t1\tO CNPJ/CPF da empresa \"12.ABC.345/01DE-34\" não é um CNPJ "
                                          "nem um CPF válido."),
                           QStringLiteral("1 PPP verificado: 1 erro, 0 avisos.")}));
}
