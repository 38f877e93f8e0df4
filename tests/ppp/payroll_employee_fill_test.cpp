// Taking a payroll employee into the PPP being edited, over a real company
// database and a FUNCIONA table written by the test: the registry checks,
// the PPP's own columns, the first function period and the function's
// default exposures, all inside the editor's transaction.
#include "company_db.h"
#include "funciona_fixture.h"
#include "qt_printers.h"
#include "scripted_prompts.h"

#include "data/sDM.h"
#include "payroll/dbf_table.h"
#include "ppp/payroll_employee_fill.h"
#include "ppp/ppp_editor_data.h"

#include <QDate>
#include <optional>

namespace {

using funciona_fixture::Employee;
using Result = PayrollEmployeeFill::Result;

// The employee written into FUNCIONA. Dates are yyyyMMdd text, sector 1 and function 1 are
// registered in SetUp, and sexo 1 gives "M". Each case copies it and changes only the fields under
// test.
const Employee kJose = {.codigo = 42,
                        .nome = "JOSÉ DA SILVA",
                        .admissao = "20190311",
                        .secao = 1,
                        .funcao = 1,
                        .sexo = 1,
                        .demissao = "",
                        .nascimento = "19800102",
                        .endereco = "RUA DAS FLORES, 10",
                        .bairro = "CENTRO",
                        .cidade = "BELO HORIZONTE",
                        .cep = "30110-000",
                        .estado = "MG",
                        .carteira = "1234567",
                        .serie = "0012",
                        .ufCarteira = "SP",
                        .pis = "12345678901",
                        .situacao = "A"};

// Registers sectors 1 and 3 and functions 1 and 2. Only function 1 has default exposures: three
// rows, the first with every column filled so the copying of each column can be checked.
class PayrollEmployeeFillTest : public DataModuleDbTest {
public:  // tables of cases act on the fixture from lambdas
    void SetUp() override {
        DataModuleDbTest::SetUp();
        for (const char* sql :
             {"insert into empresa (codigo, nome) values (1, 'ACME')",
              "insert into setor (codigo, nome) values (1, 'SOLDA')",
              "insert into setor (codigo, nome) values (3, 'PINTURA')",
              "insert into funcao (codigo, nome) values (1, 'SOLDADOR')",
              "insert into funcao (codigo, nome) values (2, 'AJUDANTE')",
              "insert into funcao_exposicao (cod_funcao, tipo, fator_risco, intesid_concent, tecnica_utilizada, "
              "epc_eficaz, epi_eficaz, ca_epi, c15_9_a, c15_9_b, c15_9_c, c15_9_d, c15_9_e) "
              "values (1, 'F', 'RUIDO', '85 dB', 'DOSIMETRIA', 'S', 'N', '12345', 'S', 'N', 'S', 'N', 'S')",
              "insert into funcao_exposicao (cod_funcao, tipo, fator_risco) values (1, 'Q', 'FUMOS')",
              "insert into funcao_exposicao (cod_funcao, tipo, fator_risco) values (1, 'F', 'CALOR')"})
            run(sql);
    }
    // The editor data is released before the base fixture tears down the data module it was built
    // on.
    void TearDown() override {
        data.reset();
        DataModuleDbTest::TearDown();
    }

    void openEditorData() {
        data = std::make_unique<PppEditorData>(*dm);
        data->open();
    }

    // A new PPP, as the editor's include starts it, with a name typed.
    void includePpp() {
        // enterWorkerName must return Ok before a name is set. "DIGITADO" is the marker the
        // refusal cases check survives.
        data->ibdMov.append();
        ASSERT_EQ(data->enterWorkerName(), PppEditorData::NameEntry::Ok);
        data->ibdMov.setValue("NOME", QString("DIGITADO"));
    }

    // A saved PPP in alter: 500, with one period of function `funcao` and,
    // when asked, one exposure row.
    void alterSavedPpp(int funcao, bool withExposure) {
        // PPP 500 has name ANTIGO and sex M, so overwritten columns can be told from kept ones.
        run("insert into mov (codigo, cod_empresa, nome, status, sexo) values (500, 1, 'ANTIGO', 'L', 'M')");
        // The period is in sector 3, so the PPP's own period can be told from the employee's
        // sector 1.
        run(QString("insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) "
                    "values (500, '2001-01-01', 3, %1)")
                .arg(funcao));
        if (withExposure)
            run("insert into mov_exposicao (cod_mov, dt_inicial, tipo, fator_risco) "
                "values (500, '2001-01-01', 'B', 'VIRUS')");
        openEditorData();
        ASSERT_TRUE(data->ibdMov.locate("CODIGO", 500));
        data->ibdMov.edit();
    }

    Result fill(const Employee& employee) {
        // Each call rewrites FUNCIONA in the test directory with just this employee, then reads it
        // back through DbfTable for the fill.
        funciona_fixture::writeFunciona(dir.path(), {employee});
        payroll::DbfTable funciona(dir.path(), "FUNCIONA");
        return PayrollEmployeeFill(*data).fill(funciona);
    }

    // Reads the editor's dataset buffer, so it shows what fill set before anything is posted.
    QVariant mov(const char* column) const { return data->ibdMov.value(column); }

    std::unique_ptr<PppEditorData> data;
};

TEST_F(PayrollEmployeeFillTest, ANewPppTakesTheEmployeeAFirstPeriodAndTheFunctionsExposures) {
    openEditorData();
    includePpp();
    ASSERT_EQ(fill(kJose), Result::Filled);
    EXPECT_TRUE(prompts.messages.empty());

    const struct {
        const char* column;
        QVariant value;
    } columns[] = {
        {"COD_FUNC_FO", "42   "},  // CHAR(5): as the payroll gives it, not zero-filled
        {"NOME", "JOSÉ DA SILVA"},
        {"ENDERECO", "RUA DAS FLORES, 10"},
        {"BAIRRO", "CENTRO"},
        {"CIDADE", "BELO HORIZONTE"},
        {"CEP", "30110-000"},
        {"ESTADO", "MG"},
        {"NUM_CARTEIRA", "1234567"},
        {"SER_CARTEIRA", "0012"},
        {"EST_CARTEIRA", "SP"},
        {"NTI", "12345678901"},
        {"DT_ADM", QDate(2019, 3, 11)},
        {"DT_DEMISSAO", QVariant()},  // blank in the payroll: left empty
        {"DT_NASCIMENTO", QDate(1980, 1, 2)},
        {"SEXO", "M"},
        {"SETOR_ATUAL", 1},
    };

    // Saving the PPP is what makes it all permanent: read back what was written.
    data->ibdMov.post();
    // The code of the PPP just posted, used to read its rows back from the database.
    const int code = data->CodigoMestreDetalhe();
    for (const auto& c : columns) {
        const QVariant saved = committed(QString("select %1 from mov where codigo = :CODE").arg(c.column), code);
        // A null expectation needs a null column, dates compare as QDate, and everything else
        // compares as trimmed text, because CHAR columns come back padded.
        if (c.value.isNull())
            EXPECT_TRUE(saved.isNull()) << c.column;
        else if (c.value.typeId() == QMetaType::QDate)
            EXPECT_EQ(saved.toDate(), c.value.toDate()) << c.column;
        else
            EXPECT_EQ(saved.toString().trimmed(), c.value.toString().trimmed()) << c.column;
    }
    // An untrimmed check: the code is kept as "42" padded with spaces, not zero-filled to "00042".
    EXPECT_EQ(committed("select cod_func_fo from mov where codigo = :CODE", code).toString(), "42   ");

    EXPECT_EQ(committed("select count(*) from mov_desc where cod_mov = :CODE", code).toInt(), 1);
    // Function, sector and start date in one string: function 1 and sector 1 from kJose, and the
    // start date from admissao "20190311".
    EXPECT_EQ(committed("select cod_funcao || '/' || cod_setor || '/' || dt_inicial from mov_desc "
                        "where cod_mov = :CODE",
                        code)
                  .toString(),
              "1/1/2019-03-11")
        << "the first period starts at the admission date just filled";

    // Function 1 has three defaults, so three rows here mean nothing else was added.
    EXPECT_EQ(committed("select count(*) from mov_exposicao where cod_mov = :CODE", code).toInt(), 3)
        << "the defaults, and no blank row beside them";
    // All three start at the admission date, with no end date.
    EXPECT_EQ(committed("select count(*) from mov_exposicao where cod_mov = :CODE "
                        "and dt_inicial = '2019-03-11' and dt_final is null",
                        code)
                  .toInt(),
              3);
    // The RUIDO default's columns joined in order: 'F', '85 dB', 'DOSIMETRIA', 'S', 'N', '12345',
    // then the five flags S, N, S, N, S.
    EXPECT_EQ(committed("select tipo || intesid_concent || tecnica_utilizada || epc_eficaz || epi_eficaz || ca_epi || "
                        "c15_9_a || c15_9_b || c15_9_c || c15_9_d || c15_9_e from mov_exposicao "
                        "where cod_mov = :CODE and fator_risco = 'RUIDO'",
                        code)
                  .toString(),
              "F85 dBDOSIMETRIASN12345SNSNS")
        << "every column of the default, the 15.9 flags included";
    EXPECT_EQ(data->ibqAtividade.recordCount(), 1) << "item 14 shows the new period";
}

// The sector is checked before the function, so the case with both unknown gets the sector
// message. A blank sector (0) counts as unknown.
TEST_F(PayrollEmployeeFillTest, AnUnregisteredSectorOrFunctionIsRefusedAndNothingIsWritten) {
    const struct {
        const char* name;
        int secao;
        int funcao;
        Result result;
        const char* message;
    } cases[] = {
        {"sector", 9, 1, Result::UnknownSector, "O setor desse funcionário não está cadastrado"},
        {"blank sector", 0, 1, Result::UnknownSector, "O setor desse funcionário não está cadastrado"},
        {"function", 1, 9, Result::UnknownFunction, "A função desse funcionário não está cadastrada"},
        {"both: the sector is told", 9, 9, Result::UnknownSector, "O setor desse funcionário não está cadastrado"},
    };
    openEditorData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.messages.clear();
        // Each case appends a new PPP and cancels it at the end, so no case sees another's rows.
        includePpp();
        Employee employee = kJose;
        employee.secao = c.secao;
        employee.funcao = c.funcao;
        EXPECT_EQ(fill(employee), c.result);
        ASSERT_EQ(prompts.texts(), QStringList{c.message});
        EXPECT_EQ(prompts.messages[0].kind, MessageKind::Information);
        EXPECT_EQ(mov("NOME").toString(), "DIGITADO");
        // Nothing was written: the typed name remains, the payroll code and current sector are
        // still null, and no period or exposure exists.
        EXPECT_TRUE(mov("COD_FUNC_FO").isNull());
        EXPECT_TRUE(mov("SETOR_ATUAL").isNull());
        EXPECT_TRUE(data->ibdMovDesc.isEmpty());
        EXPECT_TRUE(data->ibdMovExposicao.isEmpty());
        data->ibdMov.cancel();
    }
}

TEST_F(PayrollEmployeeFillTest, APppWithPeriodAndExposuresOnlyHasItsOwnColumnsOverwritten) {
    // A saved PPP with a period of function 2 and a VIRUS exposure.
    alterSavedPpp(2, true);
    ASSERT_EQ(fill(kJose), Result::Filled);
    // The PPP's own columns take the employee's values: name, and current sector 1.
    EXPECT_EQ(mov("NOME").toString(), "JOSÉ DA SILVA");
    EXPECT_EQ(mov("SETOR_ATUAL").toInt(), 1);
    ASSERT_EQ(data->ibdMovDesc.recordCount(), 1);
    // The existing period keeps function 2 and sector 3 rather than the employee's 1 and 1, and no
    // defaults join the VIRUS row.
    EXPECT_EQ(data->ibdMovDesc.value("COD_FUNCAO").toInt(), 2);
    EXPECT_EQ(data->ibdMovDesc.value("COD_SETOR").toInt(), 3);
    ASSERT_EQ(data->ibdMovExposicao.recordCount(), 1);
    EXPECT_EQ(data->ibdMovExposicao.value("FATOR_RISCO").toString(), "VIRUS");
}

TEST_F(PayrollEmployeeFillTest, ExposuresComeFromTheFunctionOfThePppsCurrentPeriod) {
    // A function without defaults gives none.
    openEditorData();
    includePpp();
    Employee ajudante = kJose;
    ajudante.funcao = 2;
    // Function 2 has no default exposures, so the new period comes with none.
    ASSERT_EQ(fill(ajudante), Result::Filled);
    ASSERT_EQ(data->ibdMovDesc.recordCount(), 1);
    EXPECT_EQ(data->ibdMovDesc.value("COD_FUNCAO").toInt(), 2);
    EXPECT_TRUE(data->ibdMovExposicao.isEmpty());
    data->ibdMov.cancel();
    // Released so the next alterSavedPpp opens fresh editor data that sees the rows inserted
    // below.
    data.reset();

    // A PPP that already has a period keeps it, and its function's defaults
    // are the ones copied, not the employee's function's. The empty exposure
    // row an import gave it is no exposure: it takes the first of them.
    run("insert into mov_exposicao (cod_mov) values (500)");
    // The period is function 1, while the employee below is function 2.
    alterSavedPpp(1, false);
    ASSERT_EQ(fill(ajudante), Result::Filled);
    EXPECT_EQ(data->ibdMovDesc.value("COD_FUNCAO").toInt(), 1);
    // Three rows, not four: the blank row is reused, and each of the three ends up with a risk
    // factor.
    ASSERT_EQ(data->ibdMovExposicao.recordCount(), 3);
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(data->ibdMovExposicao.valueAt(row, "FATOR_RISCO").isNull());
}

TEST_F(PayrollEmployeeFillTest, SexOneIsMaleAnyOtherCodeFemaleAndABlankAdmissionStartsTheFirstPeriodToday) {
    const struct {
        int sexo;  // 0 writes a blank field
        const char* expected;
    } cases[] = {{1, "M"}, {2, "F"}, {0, "F"}};
    openEditorData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sexo);
        includePpp();
        Employee employee = kJose;
        employee.sexo = c.sexo;
        // A blank admission leaves DT_ADM null, and the first period starts on the current date.
        employee.admissao = "";
        ASSERT_EQ(fill(employee), Result::Filled);
        EXPECT_EQ(mov("SEXO").toString(), c.expected);
        EXPECT_TRUE(mov("DT_ADM").isNull());
        EXPECT_EQ(data->ibdMovDesc.value("DT_INICIAL").toDate(), QDate::currentDate());
        EXPECT_TRUE(data->ibdMovExposicao.value("DT_INICIAL").isNull()) << "the exposures start at the admission";
        // Cancelled so that the next case starts a new PPP.
        data->ibdMov.cancel();
    }
}

}  // namespace
