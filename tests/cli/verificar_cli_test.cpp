// vxppp-cli verificar: the findings of real PPPs read back through the
// command line, with an exit status a script can act on.
#include "cli/run_cli.h"
#include "cli_company_test.h"
#include "data/fb/transaction.h"

#include <gtest/gtest.h>

namespace {

// PPP 500 is seeded with the faults listed in kFindingsOf500. PPP 501 is correct for the previous
// model except that its sector PINTURA has no CNPJ.
class VerificarCliTest : public CliCompanyTest {
protected:
    void SetUp() override {
        CliCompanyTest::SetUp();
        fb::Connection c = connect();
        fb::Transaction t(c);
        // Every statement runs in one transaction, committed before any test runs the CLI.
        for (const char* sql : {
                 "insert into empresa (codigo, nome, cpf_cnpj, cnae) values (1, 'ACME', '86.420.975/0001-94', "
                 "'2599-3/99')",
                 "insert into setor (codigo, nome, cpf_cnpj) values (1, 'SOLDA', '11.222.333/0001-81')",
                 "insert into setor (codigo, nome) values (2, 'PINTURA')",
                 "insert into funcao (codigo, nome) values (1, 'SOLDADOR')",
                 "insert into funcao (codigo, nome, cbo) values (2, 'PINTOR', '010105')",
                 "insert into responsavel (codigo, nome, nit) values (1, 'ENG PAULA', '47564696060')",
                 // 500: a PPP with several things wrong, saved as the editor saves it
                 // (blank rows in the sections the user left empty).
                 "insert into mov (codigo, cod_empresa, nome, nti, sexo, dt_adm, responsavel, responsavel_nit, "
                 "setor_atual, status) values (500, 1, 'JOSE DA SILVA', '12345678901', 'M', '2010-03-01', "
                 "'MARIA', '75594709000', 1, 'L')",
                 "insert into mov_desc (cod_mov, dt_inicial, dt_final, cod_setor, cod_funcao) "
                 "values (500, '2010-02-01', '2014-12-31', 1, 1)",
                 "insert into mov_exposicao (cod_mov, dt_inicial, dt_final, tipo, fator_risco, epi_eficaz) "
                 "values (500, '2016-01-01', '2016-12-31', 'F', 'RUIDO', 'S')",
                 "insert into mov_responsavel (cod_mov, dt_inicial, cod_responsavel) values (500, '2010-03-01', 1)",
                 "insert into mov_cat (cod_mov) values (500)",
                 "insert into mov_exame (cod_mov) values (500)",
                 "insert into mov_exame (cod_mov, data, tipo, exame) values (500, '2012-05-01', 'P', 'S')",
                 "insert into mov_medico (cod_mov) values (500)",
                 // 501: right but for a sector without CNPJ, which is only a warning.
                 "insert into mov (codigo, cod_empresa, nome, nti, dt_nascimento, sexo, dt_adm, responsavel, "
                 "responsavel_nit, setor_atual, status) values (501, 1, 'ANA', '39825979191', '1990-01-01', 'F', "
                 "'2015-01-01', 'MARIA', '75594709000', 2, 'L')",
                 "insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (501, '2015-01-01', 2, 2)",
             })
            t.executeImmediate(sql);
        t.commit();
    }

    // Every call checks PPPs of company 1; the cases add the selection and the model.
    int cli(const QStringList& arguments) {
        return vxpppCli(QStringList{"verificar", "--firma", "1"} + arguments);
    }

    // SkipEmptyParts drops the empty piece left by a trailing newline, so the lists compare line
    // for line.
    static QStringList lines(const QString& text) { return text.split(u'\n', Qt::SkipEmptyParts); }
};

// Each finding is one tab-separated line: PPP code, Erro or Aviso, PPP item, message. These ten
// lines, in this order, are what the previous model reports for 500, matching "10 erros" in the
// summary.
const QStringList kFindingsOf500{
    "500\tErro\t6\tO NIT 12345678901 do trabalhador está errado: o dígito verificador não confere.",
    "500\tErro\t7\tA data de nascimento não está informada.",
    "500\tErro\t13.1\tO período de lotação em SOLDA, de 01/02/2010 a 31/12/2014, começa antes da admissão em "
    "01/03/2010.",
    "500\tErro\t13.6\tA função SOLDADOR não tem CBO.",
    "500\tErro\t15.1\tO período de exposição a RUIDO, de 01/01/2016 a 31/12/2016, está fora de todos os períodos de "
    "lotação.",
    "500\tErro\t15.4\tO período de exposição a RUIDO, de 01/01/2016 a 31/12/2016, não tem intensidade/concentração: "
    "informe o valor ou NA.",
    "500\tErro\t15.5\tO período de exposição a RUIDO, de 01/01/2016 a 31/12/2016, não tem a técnica utilizada: "
    "informe a técnica ou NA.",
    "500\tErro\t15.8\tO período de exposição a RUIDO tem EPI eficaz \"S\" e nenhum CA do EPI.",
    "500\tErro\t15.9\tO período de exposição a RUIDO tem EPI eficaz \"S\" e nenhuma resposta no item 15.9.",
    "500\tErro\t18\tO PPP tem exames (17) e nenhum responsável pela monitoração biológica (18).",
};

// The PPPs above were written for the previous model, which prints the NITs.
TEST_F(VerificarCliTest, OneLinePerFindingAndTheCountsLast) {
    const QStringList anterior{"--modelo", "anterior"};
    // Any error gives exit status 1.
    EXPECT_EQ(cli(QStringList{"--codigo", "500"} + anterior), 1) << err.toStdString();
    EXPECT_EQ(lines(out), (kFindingsOf500 + QStringList{"1 PPP verificado: 10 erros, 0 avisos."}));
    EXPECT_EQ(err, QString());

    // A warning alone leaves the status at 0.
    EXPECT_EQ(cli(QStringList{"--codigo", "501"} + anterior), 0) << "warnings alone do not fail a script";
    EXPECT_EQ(lines(out), (QStringList{"501\tAviso\t13.2\tO setor PINTURA não tem CNPJ/CEI.",
                                       "1 PPP verificado: 0 erros, 1 aviso."}));

    EXPECT_EQ(cli(QStringList{"--todos"} + anterior), 1);
    EXPECT_EQ(lines(out), (kFindingsOf500 + QStringList{"501\tAviso\t13.2\tO setor PINTURA não tem CNPJ/CEI.",
                                                        "2 PPPs verificados: 10 erros, 1 aviso."}));

    // Sectors 2 to 5 select only 501, whose current sector is 2.
    EXPECT_EQ(cli(QStringList{"--setor", "2", "5"} + anterior), 0);
    EXPECT_EQ(lines(out).last(), "1 PPP verificado: 0 erros, 1 aviso.");
    // A range with no PPPs reports zero checked and exits with 0, using the plural "PPPs
    // verificados" for zero.
    EXPECT_EQ(cli({"--setor", "3", "5"}), 0);
    EXPECT_EQ(lines(out), QStringList{"0 PPPs verificados: 0 erros, 0 avisos."});
}

// Without --modelo the model in force is checked: the CPFs and the
// matrícula it prints are asked, the NITs it no longer prints are not.
TEST_F(VerificarCliTest, TheModelInForceUnlessTold) {
    // Under the model in force, 501 is missing the worker's CPF, the eSocial matrícula and the
    // representative's CPF, while the sector warning stays.
    const QStringList vigente{"501\tErro\t6\tO CPF do trabalhador não está informado.",
                              "501\tErro\t9\tA matrícula do trabalhador no eSocial não está informada.",
                              "501\tAviso\t13.2\tO setor PINTURA não tem CNPJ/CEI.",
                              "501\tErro\t18.1\tO CPF do representante legal da empresa não está informado.",
                              "1 PPP verificado: 3 erros, 1 aviso."};
    EXPECT_EQ(cli({"--codigo", "501"}), 1);
    EXPECT_EQ(lines(out), vigente);
    EXPECT_EQ(cli({"--codigo", "501", "--modelo", "2022"}), 1);
    EXPECT_EQ(lines(out), vigente);
    // The model name is accepted in capitals. Under the previous model 501 has only its warning,
    // hence status 0.
    EXPECT_EQ(cli({"--codigo", "501", "--modelo", "ANTERIOR"}), 0);

    fb::Connection c = connect();
    fb::Transaction t(c);
    // Filling the CPFs and matrícula and clearing the NITs makes 501 pass the model in force and
    // fail the previous one on the missing NIT. The change is committed so that the CLI reads it.
    t.executeImmediate("update mov set cpf = '39053344705', matricula = '501', responsavel_cpf = '11144477735', "
                       "nti = null, responsavel_nit = null where codigo = 501");
    t.commit();
    EXPECT_EQ(cli({"--codigo", "501"}), 0) << out.toStdString();
    EXPECT_EQ(cli({"--codigo", "501", "--modelo", "anterior"}), 1);
    EXPECT_TRUE(out.contains("501\tErro\t6\tO NIT do trabalhador não está informado.")) << out.toStdString();
}

// Every malformed argument, non-numeric values included, exits with 2. Only a well-formed code
// that no PPP has exits with 1.
TEST_F(VerificarCliTest, WrongUsageAndUnknownPpps) {
    const struct {
        QStringList arguments;
        int status;
        QString reason;
    } cases[] = {
        {{}, 2, "Informe uma das opções --codigo, --setor ou --todos."},
        {{"--codigo", "500", "--todos"}, 2, "Informe uma das opções --codigo, --setor ou --todos."},
        {{"--setor", "1"}, 2, "A opção --setor pede 2 valor(es)."},
        {{"--codigo", "quinhentos"}, 2, "O código do PPP deve ser um número: quinhentos"},
        {{"--setor", "1", "dois"}, 2, "O setor final deve ser um número: dois"},
        {{"--codigo", "500", "--modelo", "2015"}, 2, "O modelo deve ser 2022 ou anterior: 2015"},
        {{"--codigo", "999"}, 1, "PPP não cadastrado"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli(c.arguments), c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(err.startsWith(c.reason)) << err.toStdString();
        // No case prints anything on standard output.
        EXPECT_EQ(out, QString()) << c.arguments.join(' ').toStdString();
    }
}

}  // namespace
