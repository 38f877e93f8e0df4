// The payroll import against a real company database and payroll tables
// written by the tests.
#include "import_fixture.h"

#include "dbf_fixture.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "payroll/import/import_texts.h"

#include <QDate>
#include <QDir>
#include <QFile>

using payroll::ImportChoice;
using payroll::ImportEntry;
using payroll::ImportStepKind;
using payroll::StepOutcome;
using payroll_tables::Funciona;
namespace texts = payroll::import_texts;

namespace {

// Each choice turns on one step: the first three fields select the sector, function and employee
// steps, in that order.
constexpr ImportChoice kSetores{true, false, false};
constexpr ImportChoice kFuncoes{false, true, false};
constexpr ImportChoice kFuncionarios{false, false, true};

// Keeps the entries of one kind in report order, so a test can compare warnings and failures
// separately.
QStringList entryTexts(const payroll::StepReport& report, ImportEntry::Kind kind) {
    QStringList texts;
    for (const ImportEntry& entry : report.entries)
        if (entry.kind == kind) texts << entry.text;
    return texts;
}

}  // namespace

// In writeSecao the trailing {4} is a zero-based record index. It marks the fifth record, code 7
// "APAGADO", as deleted in the table.
TEST_F(PayrollImportTest, SectorsAreImportedByTheirPayrollCodes) {
    // In record order; read in code order. The blank code and the record
    // marked deleted are not imported.
    payroll_tables::writeSecao(firma1, {{"3", "ALMOXARIFADO", "86.420.975/0002-75"},
                                        {"1", "ADMINISTRAÇÃO", ""},
                                        {"", "SEM CÓDIGO", ""},
                                        {"2", "   ", ""},
                                        {"7", "APAGADO", ""}},
                               {4});
    runImport(kSetores);

    // Three sectors remain: codes 1, 2 and 3. The blank-name code 2 gets kSetorSemNome, and an
    // empty CNPJ is stored as NULL rather than as an empty string.
    const auto rows = committedRows(QStringLiteral("select CODIGO, NOME, CPF_CNPJ from SETOR order by CODIGO"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value("NOME").toString(), QStringLiteral("ADMINISTRAÇÃO"));
    EXPECT_TRUE(rows[0].value("CPF_CNPJ").isNull());
    EXPECT_EQ(rows[1].value("NOME").toString(), texts::kSetorSemNome);
    EXPECT_EQ(rows[2].value("CODIGO").toInt(), 3);
    EXPECT_EQ(rows[2].value("CPF_CNPJ").toString(), QStringLiteral("86.420.975/0002-75"));

    // Imported 3. Skipped 2: the blank code and the deleted record. GEN_SETOR_ID ends at 3, the
    // highest code written.
    const payroll::StepReport& report = reportOf(ImportStepKind::Setor);
    EXPECT_EQ(report.outcome, StepOutcome::Completed);
    EXPECT_EQ(report.imported, 3);
    EXPECT_EQ(report.skipped, 2);
    EXPECT_EQ(generator("GEN_SETOR_ID"), 3);
}

// A payroll CBO is left-padded to six digits and kept only if the CBO table has it. "4110" becomes
// "004110", which the test inserts. "5110" becomes "005110", which is absent, so it is stored as
// NULL and one warning names it.
TEST_F(PayrollImportTest, FunctionsTakeTheirCboOnlyWhenTheCodeExists) {
    run(QStringLiteral("insert into CBO (CODIGO, NOME) values ('004110', 'OCUPACAO DE TESTE')"));
    payroll_tables::writeFuncao(firma1, {{"10", "SOLDADOR", "724315"},
                                         {"11", "AUXILIAR", "4110"},     // 004110, in the CBO table
                                         {"12", "PORTEIRO", "5110"},     // 005110 is not
                                         {"13", "ESTAGIÁRIO", ""},
                                         {"", "SEM CÓDIGO", "724315"}});
    runImport(kFuncoes);

    const auto rows = committedRows(QStringLiteral("select CODIGO, NOME, CBO from FUNCAO order by CODIGO"));
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::pair<int, QVariant>> expected = {
        {10, QStringLiteral("724315")}, {11, QStringLiteral("004110")}, {12, QVariant()}, {13, QVariant()}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i].value("CODIGO").toInt(), expected[i].first);
        // A NULL expectation compares as an empty string, so functions 12 and 13 must have no CBO
        // at all.
        EXPECT_EQ(rows[i].value("CBO").toString(), expected[i].second.toString()) << expected[i].first;
    }
    const payroll::StepReport& report = reportOf(ImportStepKind::Funcao);
    EXPECT_EQ(report.imported, 4);
    // The record with the blank code is the one skipped, and GEN_FUNCAO_ID ends at 13.
    EXPECT_EQ(report.skipped, 1);
    const QStringList warnings = entryTexts(report, ImportEntry::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("005110"))) << warnings[0].toStdString();
    EXPECT_EQ(generator("GEN_FUNCAO_ID"), 13);
}

// Both steps run in one import, so each step's report and table are checked by the loop below.
TEST_F(PayrollImportTest, ARefusedSectorOrFunctionIsListedAndTheOthersAreKept) {
    // The same code twice: the second record is refused (a sector by the
    // primary key, a function before its write), and what was written
    // before it stays.
    payroll_tables::writeSecao(firma1, {{"1", "PRODUÇÃO", ""}, {"1", "REPETIDO", ""}, {"2", "ESCRITÓRIO", ""}});
    payroll_tables::writeFuncao(firma1, {{"10", "SOLDADOR", "724315"}, {"10", "REPETIDA", "724315"}, {"11", "AUXILIAR", ""}});
    runImport({true, true, false});

    // Each case holds a step, a query for its codes, the start every failure text must have (code,
    // then "\rNome:", then the name, with the CBO added for functions, before "\rERRO: "), and the
    // reason it must contain.
    const std::vector<std::tuple<ImportStepKind, const char*, QString, QString>> cases = {
        {ImportStepKind::Setor, "select CODIGO from SETOR order by CODIGO",
         texts::kNaoFoiPossivelGravar + QStringLiteral("1\rNome:REPETIDO\rERRO: "), QStringLiteral("Já existe")},
        {ImportStepKind::Funcao, "select CODIGO from FUNCAO order by CODIGO",
         texts::kNaoFoiPossivelGravar + QStringLiteral("10\rNome:REPETIDA\rCBO:724315\rERRO: "),
         QStringLiteral("O código 10 já apareceu em outro registro da tabela de funções")},
    };
    for (const auto& [step, codes, failure, why] : cases) {
        SCOPED_TRACE(payroll::stepName(step).toStdString());
        const payroll::StepReport& report = reportOf(step);
        EXPECT_EQ(report.outcome, StepOutcome::Completed);
        // Two of three records written and one failed: the duplicate, not the first holder of the
        // code.
        EXPECT_EQ(report.imported, 2);
        EXPECT_EQ(report.failed, 1);
        const QStringList failures = entryTexts(report, ImportEntry::Kind::Failure);
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(failures[0].startsWith(failure)) << failures[0].toStdString();
        EXPECT_TRUE(failures[0].contains(why)) << failures[0].toStdString();
        EXPECT_EQ(committedInts(QLatin1String(codes)).size(), 2u);
    }
    // The first record of each code is the one kept, so a later duplicate never overwrites it.
    EXPECT_EQ(committed(QStringLiteral("select NOME from SETOR where CODIGO = 1")).toString(), QStringLiteral("PRODUÇÃO"));
    EXPECT_EQ(committed(QStringLiteral("select NOME from FUNCAO where CODIGO = 10")).toString(), QStringLiteral("SOLDADOR"));
}

TEST_F(PayrollImportTest, ActiveEmployeesBecomeOpenPppsNumberedFromOne) {
    // The sectors and the function the payroll records refer to must exist before the import.
    addSectors({1, 2});
    addFunction(10);
    // The trailing {6} marks the seventh record, code 25 "APAGADO", as deleted.
    payroll_tables::writeFunciona(
        firma1,
        {
            {.codigo = "30", .nome = "ANA PAULA", .sexo = "2"},
            {.codigo = "7",
             .nome = "JOSÉ DA CONCEIÇÃO",
             .secao = "2",
             .funcao = "10",
             .sexo = "1",
             .admissao = "20190301",
             .nascimento = "19750820",
             .endereco = "RUA SÃO PAULO, 45",
             .bairro = "SAVASSI",
             .cidade = "BELO HORIZONTE",
             .cep = "30112-000",
             .estado = "MG",
             .carteira = "7654321",
             .serie = "0034",
             .ufCarteira = "SP",
             .pis = "170.33259.50-4"},
            {.codigo = "12", .nome = "DEMITIDO", .funcao = "10", .situacao = "D", .demissao = "20210110"},
            {.codigo = "15", .nome = "SEXO ZERO", .funcao = "10", .sexo = "0"},
            {.codigo = "", .nome = "SEM CÓDIGO", .funcao = "10"},
            {.codigo = "20", .nome = "DEMISSÃO FUTURA", .funcao = "10", .demissao = "20271231"},
            {.codigo = "25", .nome = "APAGADO", .funcao = "10"},
        },
        {6});
    // Ana Paula's function is 1, which this company does not have.
    addFunction(1);
    runImport(kFuncionarios);

    // Codes in payroll-code order, consecutive across the records skipped.
    const auto movs = committedRows(QStringLiteral("select * from MOV order by CODIGO"));
    // Four PPPs, numbered 1 to 4 in payroll-code order. The codes 7, 15, 20 and 30 are ordered as
    // numbers, not in record order (30 came first), and are padded to five digits. Sex "1" gives M
    // and "2" gives F. Code 15, with sex "0", is expected as F.
    ASSERT_EQ(movs.size(), 4u);
    const std::vector<std::tuple<int, const char*, const char*>> expected = {
        {1, "00007", "M"}, {2, "00015", "F"}, {3, "00020", "M"}, {4, "00030", "F"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [codigo, codFuncFo, sexo] = expected[i];
        EXPECT_EQ(movs[i].value("CODIGO").toInt(), codigo);
        EXPECT_EQ(movs[i].value("COD_FUNC_FO").toString(), QLatin1String(codFuncFo));
        EXPECT_EQ(movs[i].value("SEXO").toString(), QLatin1String(sexo)) << codFuncFo;
        EXPECT_EQ(movs[i].value("STATUS").toString(), QStringLiteral("L"));
    }
    // Code 20's demissao 20271231, with no dismissed situation, leaves DT_DEMISSAO empty on the
    // third PPP.
    EXPECT_TRUE(movs[2].value("DT_DEMISSAO").isNull()) << "an active worker's planned end is not a dismissal";

    const QVariantMap& jose = movs[0];
    // COD_EMPRESA and the three RESPONSAVEL columns are not set on the payroll record above; their
    // expected values are fixed by the company data in the fixture's database.
    const std::vector<std::pair<const char*, QVariant>> columns = {
        {"NOME", QStringLiteral("JOSÉ DA CONCEIÇÃO")},
        {"ENDERECO", QStringLiteral("RUA SÃO PAULO, 45")},
        {"BAIRRO", QStringLiteral("SAVASSI")},
        {"CIDADE", QStringLiteral("BELO HORIZONTE")},
        {"CEP", QStringLiteral("30112-000")},
        {"ESTADO", QStringLiteral("MG")},
        {"NUM_CARTEIRA", QStringLiteral("7654321")},
        {"SER_CARTEIRA", QStringLiteral("0034")},
        {"EST_CARTEIRA", QStringLiteral("SP")},
        {"NTI", QStringLiteral("170.33259.50-4")},
        {"DT_ADM", QDate(2019, 3, 1)},
        {"DT_DEMISSAO", QVariant()},
        {"DT_NASCIMENTO", QDate(1975, 8, 20)},
        {"SETOR_ATUAL", 2},
        {"COD_EMPRESA", 3},
        {"RESPONSAVEL_NIT", QStringLiteral("12345678901")},
        {"RESPONSAVEL_CPF", QStringLiteral("11144477735")},
        {"RESPONSAVEL", QStringLiteral("JOÃO COORDENADOR")},
        {"DT_EMISSAO", QVariant()},
        {"BR_PDH", QVariant()},
        {"REG_REVEZAMENTO", QVariant()},
        {"OBS", QVariant()},
    };
    // Both sides go through toString and the column's side is trimmed. That lets fixed-width
    // columns match, makes a NULL match an empty expectation, and compares dates in the same ISO
    // text.
    for (const auto& [column, value] : columns)
        EXPECT_EQ(jose.value(QLatin1String(column)).toString().trimmed(), value.toString()) << column;

    const payroll::StepReport& report = reportOf(ImportStepKind::Funcionario);
    // Skipped 3: the dismissed code 12, the blank code, and the deleted code 25. GEN_MOV_ID stops
    // at 4 because skipped records take no number.
    EXPECT_EQ(report.imported, 4);
    EXPECT_EQ(report.skipped, 3);
    EXPECT_EQ(report.failed, 0);
    // The counts say why a record was passed over.
    EXPECT_EQ(payroll::summaryText(report),
              QStringLiteral("Funcionários: 4 importados, 0 com erro, 3 ignorados: 1 demitido, 1 sem código, "
                             "1 apagado na folha"));
    EXPECT_EQ(generator("GEN_MOV_ID"), 4);
}

// Function 10 has three default exposures and function 11 none. Each employee's PPP should get six
// sections: description, exposures, CAT, exam, responsible and doctor.
TEST_F(PayrollImportTest, EachPppGetsItsSixSectionsWithTheFunctionsDefaultExposures) {
    addSectors({1});
    addFunction(10, 3);
    addFunction(11);
    payroll_tables::writeFunciona(firma1, {{.codigo = "1", .nome = "COM RISCOS", .funcao = "10", .admissao = "20180515"},
                                           {.codigo = "2", .nome = "SEM RISCOS", .funcao = "11"}});
    runImport(kFuncionarios);

    // The description row takes the employee's sector and function and opens at the admission,
    // 2018-05-15.
    const auto desc = committedRows(QStringLiteral("select * from MOV_DESC where COD_MOV = 1"));
    ASSERT_EQ(desc.size(), 1u);
    EXPECT_EQ(desc[0].value("COD_SETOR").toInt(), 1);
    EXPECT_EQ(desc[0].value("COD_FUNCAO").toInt(), 10);
    EXPECT_EQ(desc[0].value("DT_INICIAL").toDate(), QDate(2018, 5, 15));
    EXPECT_TRUE(desc[0].value("DT_FINAL").isNull());

    // Copies of the defaults, in their order, from the admission on; the
    // 15.9 flags are not copied.
    const auto exposures = committedRows(QStringLiteral("select * from MOV_EXPOSICAO where COD_MOV = 1 order by CODIGO"));
    ASSERT_EQ(exposures.size(), 3u);
    // The loop index i runs 0 to 2 while the expected values count 1 to 3, matching the defaults'
    // order.
    for (int i = 0; i < 3; ++i) {
        const QVariantMap& e = exposures[size_t(i)];
        EXPECT_EQ(e.value("FATOR_RISCO").toString(), QStringLiteral("RISCO %1").arg(i + 1));
        EXPECT_EQ(e.value("INTESID_CONCENT").toString(), QStringLiteral("%1 dB").arg(i + 1));
        EXPECT_EQ(e.value("CA_EPI").toString(), QStringLiteral("1234%1").arg(i + 1));
        EXPECT_EQ(e.value("TECNICA_UTILIZADA").toString(), QStringLiteral("DOSIMETRIA"));
        EXPECT_EQ(e.value("TIPO").toString(), QStringLiteral("F"));
        EXPECT_EQ(e.value("EPC_EFICAZ").toString(), QStringLiteral("S"));
        EXPECT_EQ(e.value("EPI_EFICAZ").toString(), QStringLiteral("S"));
        EXPECT_EQ(e.value("DT_INICIAL").toDate(), QDate(2018, 5, 15));
        EXPECT_TRUE(e.value("DT_FINAL").isNull());
        EXPECT_TRUE(e.value("C15_9_A").isNull());
    }
    // A function without defaults gives one empty exposure row.
    const auto empty = committedRows(QStringLiteral("select * from MOV_EXPOSICAO where COD_MOV = 2"));
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0].value("FATOR_RISCO").isNull());
    EXPECT_TRUE(empty[0].value("DT_INICIAL").isNull());

    // One row per PPP in each of these four sections, whatever the function has.
    for (const char* table : {"MOV_CAT", "MOV_EXAME", "MOV_RESPONSAVEL", "MOV_MEDICO"})
        EXPECT_EQ(committedInts(QStringLiteral("select COD_MOV from %1 order by COD_MOV").arg(QLatin1String(table))),
                  (std::vector<int>{1, 2}))
            << table;
    const auto exame = committedRows(QStringLiteral("select * from MOV_EXAME where COD_MOV = 1"));
    // Every flag of the exam row starts as 'F' and it has no date.
    for (const char* flag : {"NORMAL", "ALTERADO", "ESTAVEL", "AGRAVAMENTO", "OCUPACIONAL", "N_OCUPACIONAL"})
        EXPECT_EQ(exame[0].value(QLatin1String(flag)).toString(), QStringLiteral("F")) << flag;
    EXPECT_TRUE(exame[0].value("DATA").isNull());
}

// Reimports the function step over functions the user has already edited and PPPs are about to
// use.
TEST_F(PayrollImportTest, ReimportingFunctionsBringsNameAndCboUpToDateAndKeepsWhatTheUserRecorded) {
    addSectors({1});
    addFunction(10, 3);
    addFunction(20, 1);
    // Columns the payroll does not have, filled in by the user; the reimport must leave them as
    // they are.
    run(QStringLiteral("update FUNCAO set CARGO = 'SOLDADOR III', COD_GFIP = '04', REQUISITOS_ATIVIDADE = 'Solda "
                       "peças de aço.' where CODIGO = 10"));
    // Function 20 is gone from the payroll; 10 has a new name and its CBO;
    // 11 is new.
    payroll_tables::writeFuncao(firma1, {{"10", "SOLDADOR DE PRODUÇÃO", "724315"}, {"11", "AUXILIAR", ""}});
    payroll_tables::writeFunciona(firma1, {{.codigo = "1", .nome = "SOLDADOR UM", .funcao = "10"},
                                           {.codigo = "2", .nome = "SOLDADOR DOIS", .funcao = "10"}});
    // The first run imports functions and employees: function 10 gets its new name and CBO, 11 is
    // added, and the two employees become PPPs on function 10.
    runImport({false, true, true, true});

    const auto funcoes = committedRows(QStringLiteral(
        "select CODIGO, NOME, CBO, CARGO, COD_GFIP, REQUISITOS_ATIVIDADE from FUNCAO order by CODIGO"));
    ASSERT_EQ(funcoes.size(), 3u);
    EXPECT_EQ(funcoes[0].value("NOME").toString(), QStringLiteral("SOLDADOR DE PRODUÇÃO"));
    EXPECT_EQ(funcoes[0].value("CBO").toString(), QStringLiteral("724315"));
    EXPECT_EQ(funcoes[0].value("CARGO").toString(), QStringLiteral("SOLDADOR III"));
    EXPECT_EQ(funcoes[0].value("COD_GFIP").toString(), QStringLiteral("04"));
    EXPECT_EQ(funcoes[0].value("REQUISITOS_ATIVIDADE").toString(), QStringLiteral("Solda peças de aço."));
    EXPECT_EQ(funcoes[1].value("CODIGO").toInt(), 11);
    EXPECT_EQ(funcoes[2].value("CODIGO").toInt(), 20) << "kept though the payroll no longer has it";
    // The defaults of 10 (three) and 20 (one) are untouched by the reimport.
    EXPECT_EQ(committedInts(QStringLiteral("select COD_FUNCAO from FUNCAO_EXPOSICAO order by COD_FUNCAO")),
              (std::vector<int>{10, 10, 10, 20}));
    EXPECT_EQ(entryTexts(reportOf(ImportStepKind::Funcao), ImportEntry::Kind::Warning),
              QStringList{"Função 20 - FUNCAO 20: não está mais na folha e foi mantida."});
    // So each new PPP gets the function's exposures.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_EXPOSICAO where FATOR_RISCO is not null")).toInt(), 6);

    // A function the PPPs use is brought up to date again, never refused.
    payroll_tables::writeFuncao(firma1, {{"10", "SOLDADOR", "724315"}, {"11", "AUXILIAR", ""}});
    // A second run of only the function step, now that the PPPs use function 10.
    runImport({false, true, false});
    EXPECT_EQ(reportOf(ImportStepKind::Funcao).outcome, StepOutcome::Completed);
    EXPECT_EQ(committed(QStringLiteral("select NOME from FUNCAO where CODIGO = 10")).toString(), QStringLiteral("SOLDADOR"));
}

// Each refused employee becomes a failure entry in record order. Only ANA and FABIO are written,
// with the dismissed included.
TEST_F(PayrollImportTest, RecordsTheImportCannotTrustAreRefusedAndAPlannedEndIsNoDismissal) {
    addSectors({1});
    addFunction(10, 1);
    payroll_tables::writeFunciona(
        firma1, {{.codigo = "1", .nome = "ANA", .funcao = "10", .demissao = "20270630"},  // fixed-term contract
                 {.codigo = "2", .nome = "", .funcao = "10"},
                 {.codigo = "3", .nome = "CARLA", .funcao = "10", .admissao = ""},
                 {.codigo = "4", .nome = "DAVI", .funcao = "10", .admissao = "20990101"},
                 {.codigo = "5", .nome = "EVA", .funcao = "10", .situacao = "D", .demissao = "20991231"},
                 {.codigo = "6", .nome = "FABIO", .funcao = "10", .situacao = "D", .demissao = "20260310"},
                 {.codigo = "7", .nome = "GIL", .funcao = "10", .situacao = "D"},
                 {.codigo = "10", .nome = "HUGO", .funcao = "10"},
                 {.codigo = "000010", .nome = "IARA", .funcao = "10"}});
    // The third and fourth fields on, plus incluirDemitidos, so FABIO's dismissed record is
    // imported too.
    payroll::ImportChoice choice{false, false, true, true};
    choice.incluirDemitidos = true;
    runImport(choice);

    const payroll::StepReport& report = reportOf(ImportStepKind::Funcionario);
    EXPECT_EQ(report.imported, 2);
    const QStringList failures = entryTexts(report, ImportEntry::Kind::Failure);
    // "10" and "000010" are the same code. Both records are refused, and the message points at
    // them by their 1-based record positions, 8 and 9. IARA's entry is checked only up to her
    // name.
    const QStringList expected = {
        "2\rNome:\rSetor:1\rFunção:10\rERRO: O PPP não foi gravado: funcionário sem nome na folha.",
        "3\rNome:CARLA\rSetor:1\rFunção:10\rERRO: O PPP não foi gravado: funcionário sem data de admissão na "
        "folha.",
        "4\rNome:DAVI\rSetor:1\rFunção:10\rERRO: A data de admissão 01/01/2099 não é possível",
        "5\rNome:EVA\rSetor:1\rFunção:10\rERRO: A data de demissão 31/12/2099 não é possível",
        "7\rNome:GIL\rSetor:1\rFunção:10\rERRO: Demitido na folha sem data de demissão.",
        "10\rNome:HUGO\rSetor:1\rFunção:10\rERRO: O código 10 aparece em mais de um registro da folha "
        "(registro 8: HUGO e registro 9: IARA); nenhum deles foi gravado.",
        "000010\rNome:IARA"};
    ASSERT_EQ(failures.size(), expected.size()) << failures.join(u'|').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(failures[i].startsWith(texts::kNaoFoiPossivelGravar + expected[i])) << failures[i].toStdString();

    const auto ppps = committedRows(QStringLiteral("select CODIGO, NOME, DT_DEMISSAO from MOV order by CODIGO"));
    ASSERT_EQ(ppps.size(), 2u);
    EXPECT_EQ(ppps[0].value("NOME").toString(), QStringLiteral("ANA"));
    EXPECT_TRUE(ppps[0].value("DT_DEMISSAO").isNull()) << "an active worker's planned end is not a dismissal";
    // The PPP's code is bound to :CODE. ANA's description stays open despite her planned end in
    // 2027.
    EXPECT_TRUE(committed(QStringLiteral("select DT_FINAL from MOV_DESC where COD_MOV = :CODE"), ppps[0].value("CODIGO"))
                    .isNull());
    // "Incluir demitidos": FABIO's PPP, closed at his dismissal.
    EXPECT_EQ(ppps[1].value("NOME").toString(), QStringLiteral("FABIO"));
    EXPECT_EQ(ppps[1].value("DT_DEMISSAO").toDate(), QDate(2026, 3, 10));
    // FABIO's description and his exposure both close on his dismissal date, 2026-03-10.
    for (const char* table : {"MOV_DESC", "MOV_EXPOSICAO"})
        EXPECT_EQ(committed(QStringLiteral("select DT_FINAL from %1 where COD_MOV = :CODE").arg(QLatin1String(table)),
                            ppps[1].value("CODIGO"))
                      .toDate(),
                  QDate(2026, 3, 10))
            << table;
}

// Two existing PPPs, each with its sections, and one payroll employee to replace them.
TEST_F(PayrollImportTest, ReimportingEmployeesDeletesEveryPppWithItsSectionsAfterAsking) {
    addSectors({1});
    addFunction(10);
    const int old1 = addPpp(QStringLiteral("ANTIGO UM"), 1, 10);
    addPpp(QStringLiteral("ANTIGO DOIS"), 1, 10);
    payroll_tables::writeFunciona(firma1, {{.codigo = "5", .nome = "NOVO", .funcao = "10"}});
    prompts.answers = {true};
    runImport(kFuncionarios);

    ASSERT_EQ(prompts.questionsAsked.size(), 1);
    // The question names the count of PPPs to delete (2) and defaults to No.
    EXPECT_EQ(prompts.questionsAsked[0], texts::kApagarPpps.arg(2));
    EXPECT_EQ(prompts.questionDefaults[0], DefaultAnswer::No);
    // The one new PPP gets code 1, so the numbering starts over once the old PPPs are gone.
    EXPECT_EQ(committedInts(QStringLiteral("select CODIGO from MOV")), (std::vector<int>{1}));
    // Every section table holds only rows of the new PPP; old1 is printed if a leftover is found.
    for (const char* table : {"MOV_CAT", "MOV_DESC", "MOV_EXPOSICAO", "MOV_EXAME", "MOV_RESPONSAVEL", "MOV_MEDICO"})
        EXPECT_EQ(committedInts(QStringLiteral("select COD_MOV from %1").arg(QLatin1String(table))),
                  (std::vector<int>{1}))
            << table << " still holds rows of PPP " << old1;
}

TEST_F(PayrollImportTest, AnsweringNoKeepsEveryPpp) {
    addSectors({1});
    addFunction(10);
    const int ppp = addPpp(QStringLiteral("ANTIGO"), 1, 10);
    payroll_tables::writeFunciona(firma1, {{.codigo = "5", .nome = "NOVO", .funcao = "10"}});
    prompts.answers = {false};
    runImport(kFuncionarios);

    // Answering no gives Declined, keeps the old PPP and its section rows, and sets no import
    // error.
    EXPECT_EQ(reportOf(ImportStepKind::Funcionario).outcome, StepOutcome::Declined);
    EXPECT_EQ(committedInts(QStringLiteral("select CODIGO from MOV")), (std::vector<int>{ppp}));
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_DESC")).toInt(), 1);
    EXPECT_EQ(import->error(), nullptr);
}

// Employee 1 names sector 99 and employee 3 function 98, neither of which is registered, between
// two valid employees.
TEST_F(PayrollImportTest, AFailedEmployeeIsListedAndTheNextIsImportedWhole) {
    addSectors({1});
    addFunction(10);
    payroll_tables::writeFunciona(firma1, {{.codigo = "1", .nome = "SETOR ERRADO", .secao = "99", .funcao = "10"},
                                           {.codigo = "2", .nome = "CERTO UM", .funcao = "10"},
                                           {.codigo = "3", .nome = "FUNÇÃO ERRADA", .funcao = "98"},
                                           {.codigo = "4", .nome = "CERTO DOIS", .funcao = "10"}});
    runImport(kFuncionarios);

    const payroll::StepReport& report = reportOf(ImportStepKind::Funcionario);
    EXPECT_EQ(report.outcome, StepOutcome::Completed);
    EXPECT_EQ(report.imported, 2);
    EXPECT_EQ(report.failed, 2);
    const QStringList failures = entryTexts(report, ImportEntry::Kind::Failure);
    ASSERT_EQ(failures.size(), 2);
    EXPECT_TRUE(failures[0].startsWith(texts::kNaoFoiPossivelGravar +
                                       QStringLiteral("1\rNome:SETOR ERRADO\rSetor:99\rFunção:10\rERRO: ")))
        << failures[0].toStdString();
    // The server's constraint name stays in the text: FK_MOV_SETOR for the sector of MOV, and
    // FK_MOV_DESC_FUNCAO for the function of the description section.
    EXPECT_TRUE(failures[0].contains(QStringLiteral("FK_MOV_SETOR"))) << failures[0].toStdString();
    EXPECT_TRUE(failures[0].endsWith(QStringLiteral("\rErro!\rVerifique se este Setor está cadastrado")))
        << "the program's explanation follows the server's text";
    EXPECT_TRUE(failures[1].contains(QStringLiteral("FK_MOV_DESC_FUNCAO"))) << failures[1].toStdString();

    // A failed employee uses up its number and leaves nothing behind: its
    // PPP is written whole, sections included, or not at all.
    EXPECT_EQ(committedInts(QStringLiteral("select CODIGO from MOV order by CODIGO")), (std::vector<int>{2, 4}));
    for (const char* table : {"MOV_CAT", "MOV_DESC", "MOV_EXPOSICAO", "MOV_EXAME", "MOV_RESPONSAVEL", "MOV_MEDICO"})
        EXPECT_EQ(committedInts(QStringLiteral("select COD_MOV from %1 order by COD_MOV").arg(QLatin1String(table))),
                  (std::vector<int>{2, 4}))
            << table;
    EXPECT_EQ(generator("GEN_MOV_ID"), 4);
}

TEST_F(PayrollImportTest, TextsTooLongForTheirColumnsAreCutAndListed) {
    addSectors({1});
    addFunction(10);
    // Fifty-five letters, five more than the 50 the name column keeps.
    const std::string longName(55, 'A');
    // The digital work card's 11 digits fit its column whole.
    payroll_tables::writeFunciona(firma1,
                                  {{.codigo = "1", .nome = longName, .funcao = "10", .carteira = "12345678901"}});
    runImport(kFuncionarios);

    const auto movs = committedRows(QStringLiteral("select NOME, NUM_CARTEIRA from MOV"));
    ASSERT_EQ(movs.size(), 1u);
    // The name is cut to its first 50 characters, and the 11-digit work card is stored as written.
    EXPECT_EQ(movs[0].value("NOME").toString(), QString(50, u'A'));
    EXPECT_EQ(movs[0].value("NUM_CARTEIRA").toString(), QStringLiteral("12345678901"));
    const QStringList warnings = entryTexts(reportOf(ImportStepKind::Funcionario), ImportEntry::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    // Named as the screens name the field, never by its column.
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("\rNome: "))) << warnings[0].toStdString();
    // The comparison is case-sensitive, so "Nome" passes while the column name "NOME" must not
    // appear.
    EXPECT_FALSE(warnings[0].contains(QStringLiteral("NOME"))) << warnings[0].toStdString();
}

// A first run of all three steps gives one PPP on sector 1 and function 10.
TEST_F(PayrollImportTest, ASectorStepRefusedByThePppsDeletesNothingAndStopsTheRun) {
    payroll_tables::writeSecao(firma1, {{"1", "PRODUÇÃO", ""}});
    payroll_tables::writeFuncao(firma1, {{"10", "SOLDADOR", "724315"}});
    payroll_tables::writeFunciona(firma1, {{.codigo = "1", .nome = "SOLDADOR", .funcao = "10"}});
    runImport({true, true, true});
    ASSERT_EQ(committed(QStringLiteral("select count(*) from MOV")).toInt(), 1);

    // A later opening: the sectors are in use by the PPP just imported.
    payroll_tables::writeSecao(firma1, {{"2", "OUTRO SETOR", ""}});
    payroll_tables::writeFuncao(firma1, {{"20", "OUTRA FUNÇÃO", ""}});
    runImport({true, true, false});

    // Two reports, the company step and the sector step; the run stops at the failed step.
    EXPECT_EQ(import->reports().size(), 2u) << "the function step must not run after the sector step failed";
    const payroll::StepReport& setor = reportOf(ImportStepKind::Setor);
    EXPECT_EQ(setor.outcome, StepOutcome::Failed);
    EXPECT_TRUE(setor.error.contains(QStringLiteral("FK_MOV"))) << setor.error.toStdString();
    EXPECT_TRUE(setor.error.contains(QStringLiteral("Verifique se não existe nenhum PPP"))) << setor.error.toStdString();
    EXPECT_NE(import->error(), nullptr);
    // Sector 1 and function 10 are still there, so the failed step removed nothing.
    EXPECT_EQ(committedInts(QStringLiteral("select CODIGO from SETOR")), (std::vector<int>{1}));
    EXPECT_EQ(committedInts(QStringLiteral("select CODIGO from FUNCAO")), (std::vector<int>{10}));
}

// Functions come from the firma0 folder beside the company's folder when either the payroll's
// DADOS (arqFun "S") or the company's FIRMA0 setting says they are shared.
TEST_F(PayrollImportTest, SharedFunctionsAreReadFromFirma0BesideTheCompanyFolder) {
    // On disk the folder is "firma0"; the rule names it FIRMA0.
    payroll_tables::writeFuncao(firma1, {{"1", "DA FIRMA 1", ""}});
    payroll_tables::writeFuncao(folha + QStringLiteral("/firma0"), {{"2", "COMPARTILHADA", ""}});
    // A FIRMA typed with backslashes and a trailing separator must still lead to the same folders.
    QString backslashed = folha + u'/';
    backslashed.replace(u'/', u'\\');

    struct Case {
        const char* name;
        QString firma;
        const char* arqFun;
        // firma0After is the FIRMA0 the company row is expected to hold after the import.
        QVariant firma0;  // the company's setting when the import opens
        int expectedFunction;
        const char* firma0After;
    };
    const std::vector<Case> cases = {
        {"payroll says shared", backslashed, "S", QVariant(), 2, "Sim"},
        {"company says shared", folha + u'/', "N", QStringLiteral("Sim"), 2, "Sim"},
        {"not shared", folha + u'/', "N", QStringLiteral("Não"), 1, "Não"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFirma(c.firma);
        payroll_tables::writeDados(firma1, {.arqFun = c.arqFun});
        // Sets the company's FIRMA0 for this case. A null QVariant writes NULL.
        fb::Statement firma0(dm->IBTransaction1(), QStringLiteral("update EMPRESA set FIRMA0 = :F"));
        firma0.setParameter(QStringLiteral("F"), c.firma0);
        firma0.execute();
        // Each case from no function: the step keeps those the payroll no longer has.
        run(QStringLiteral("delete from FUNCAO"));
        // Commits the update and the delete while keeping the transaction open for the screens.
        dm->IBTransaction1().commitRetaining();

        runImport(kFuncoes);
        EXPECT_EQ(committedInts(QStringLiteral("select CODIGO from FUNCAO")), (std::vector<int>{c.expectedFunction}));
        EXPECT_EQ(committed(QStringLiteral("select FIRMA0 from EMPRESA")).toString(), QString::fromUtf8(c.firma0After));
    }
}

// Each case must leave the existing PPP and its description row untouched.
TEST_F(PayrollImportTest, WithoutAPayrollTableNothingIsDeletedAndTheUserIsTold) {
    addSectors({1});
    addFunction(10);
    const int ppp = addPpp(QStringLiteral("FICA"), 1, 10);
    // Three yes answers are queued so that no question can stop a case.
    prompts.answers = {true, true, true};

    struct Case {
        const char* name;
        const char* setup;    // SQL run before the opening, or null
        const char* removed;  // payroll file removed, or null
        QString message;      // shown at the opening, or empty
        StepOutcome employees;
    };
    // The cases run in order on the same database. The second case sets INTEGRADO_FO back to 'S',
    // and the third restores CAMINHO_FO before it removes the employee table.
    const std::vector<Case> cases = {
        {"not integrated", "update EMPRESA set INTEGRADO_FO = 'N'", nullptr, texts::kNaoCompartilhada,
         StepOutcome::NothingToDo},
        {"no payroll folder", "update EMPRESA set INTEGRADO_FO = 'S', CAMINHO_FO = null", nullptr,
         texts::kCaminhoNaoInformadoEmpresa, StepOutcome::NothingToDo},
        {"no employee table", "update EMPRESA set CAMINHO_FO = 'firma1'", "FUNCIONA.DBF", {}, StepOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.messages.clear();
        run(QLatin1String(c.setup));
        if (c.removed) QFile::remove(firma1 + u'/' + QLatin1String(c.removed));
        runImport(kFuncionarios);

        // Only the first two cases expect a message at the opening, shown as information and
        // followed by kCaminhoNaoInformadoConfiguracao.
        if (!c.message.isEmpty()) {
            ASSERT_FALSE(prompts.messages.empty());
            EXPECT_EQ(prompts.messages.front().text, c.message);
            EXPECT_EQ(prompts.messages.front().kind, MessageKind::Information);
            EXPECT_TRUE(prompts.texts().contains(texts::kCaminhoNaoInformadoConfiguracao));
        }
        EXPECT_EQ(reportOf(ImportStepKind::Funcionario).outcome, c.employees);
        EXPECT_EQ(committedInts(QStringLiteral("select CODIGO from MOV")), (std::vector<int>{ppp}));
        EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_DESC")).toInt(), 1);
    }
    // After the loop the report is the third case's, whose error names the missing table.
    EXPECT_TRUE(reportOf(ImportStepKind::Funcionario).error.contains(QStringLiteral("FUNCIONA")));
}

TEST_F(PayrollImportTest, ATableWithoutAFieldTheStepReadsIsRefusedBeforeAnythingIsDeleted) {
    addSectors({1});
    // A sector table with only the code and the description, lacking a field the step reads.
    dbf_fixture::writeTable(firma1 + QStringLiteral("/SECAO.DBF"), {{"CODIGO_SEC", 'N', 4}, {"DESC_SEC", 'C', 30}},
                            {{"2", "SEM CNPJ"}});
    runImport(kSetores);

    const payroll::StepReport& report = reportOf(ImportStepKind::Setor);
    EXPECT_EQ(report.outcome, StepOutcome::Failed);
    // The error names the missing field whatever its case, and sector 1 stays.
    EXPECT_TRUE(report.error.contains(QStringLiteral("cont_SEC"), Qt::CaseInsensitive)) << report.error.toStdString();
    EXPECT_EQ(committedInts(QStringLiteral("select CODIGO from SETOR")), (std::vector<int>{1}));
}

TEST_F(PayrollImportTest, AMissingCompanyTableStopsTheRunBeforeAnyStep) {
    addSectors({1});
    // Without DADOS.DBF the company step fails and no other step runs.
    QFile::remove(firma1 + QStringLiteral("/DADOS.DBF"));
    payroll_tables::writeSecao(firma1, {{"2", "NOVO", ""}});
    runImport(kSetores);

    // One report only: the company step's.
    ASSERT_EQ(import->reports().size(), 1u);
    EXPECT_EQ(reportOf(ImportStepKind::Empresa).outcome, StepOutcome::Failed);
    EXPECT_NE(import->error(), nullptr);
    EXPECT_EQ(committedInts(QStringLiteral("select CODIGO from SETOR")), (std::vector<int>{1}));
}

TEST_F(PayrollImportTest, CancelInTheMiddleOfAStepLeavesTheDatabaseAsBeforeIt) {
    addSectors({1});
    // Each of the two existing PPPs gets one exposure row, so there are two before the run.
    addFunction(10, 2);
    const std::vector<int> before = {addPpp(QStringLiteral("UM"), 1, 10), addPpp(QStringLiteral("DOIS"), 1, 10)};
    std::vector<Funciona> employees;
    for (int i = 1; i <= 20; ++i)
        employees.push_back({.codigo = std::to_string(i), .nome = "FUNCIONÁRIO " + std::to_string(i), .funcao = "10"});
    payroll_tables::writeFunciona(firma1, employees);

    // Drives the import directly rather than through runImport, to cancel between slices.
    payroll::PayrollImport& running = open();
    running.start({false, false, true, true});
    // Advances with zero-millisecond slices until the employee step reports at least 5 done.
    // advance must return true at each slice while the run is still going.
    while (!running.progress() || running.progress()->step != ImportStepKind::Funcionario ||
           running.progress()->done < 5)
        ASSERT_TRUE(running.advance(std::chrono::milliseconds(0)));
    running.cancel();

    EXPECT_FALSE(running.isRunning());
    EXPECT_EQ(reportOf(ImportStepKind::Funcionario).outcome, StepOutcome::Cancelled);
    EXPECT_EQ(reportOf(ImportStepKind::Empresa).outcome, StepOutcome::Completed);
    // The old PPPs' codes are all that MOV holds, and none of the employees done before the cancel
    // remains.
    EXPECT_EQ(committedInts(QStringLiteral("select CODIGO from MOV order by CODIGO")), before);
    // The shared transaction, which the screens go on using, sees the same.
    fb::Statement own(dm->IBTransaction1(), QStringLiteral("select count(*) from MOV_DESC"));
    own.execute();
    ASSERT_TRUE(own.fetch());
    EXPECT_EQ(own.value(0).toInt(), 2);
    // Two exposure rows, the old PPPs' own, as before the run.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_EXPOSICAO")).toInt(), 2);
}

TEST_F(PayrollImportTest, AnEmptyTableLeavesItsGeneratorAtOne) {
    // Only a record without a code and one marked deleted: no sector at all.
    payroll_tables::writeSecao(firma1, {{"", "SEM CÓDIGO", ""}, {"4", "APAGADO", ""}}, {1});
    addSectors({8});
    runImport(kSetores);
    // The existing sector 8 is gone, and GEN_SETOR_ID is left at 1 with no row written.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from SETOR")).toInt(), 0);
    EXPECT_EQ(generator("GEN_SETOR_ID"), 1);
}

// What the eSocial events need: each default exposure's event columns go
// with it into the PPP, the registration is the payroll code without its
// zeros, and CPF_FUN gives the CPF, digits only, when its check digits hold;
// one that fails is listed and left empty.
TEST_F(PayrollImportTest, EmployeesTakeTheirCpfAndRegistrationAndTheDefaultsTheirEsocialColumns) {
    // Function 10 has one default exposure; the update fills its eSocial columns, which must reach
    // the PPP's exposure.
    addSectors({1});
    addFunction(10, 1);
    run(QStringLiteral("update FUNCAO_EXPOSICAO set COD_AGNOC = '02.01.001', DSC_AGNOC = 'RUÍDO CONTÍNUO', "
                       "TP_AVAL = '1', INT_CONC = 87.5, LIM_TOL = 85, UN_MED = 4, TEC_MEDICAO = 'NHO 01', "
                       "UTILIZ_EPC = '1', UTILIZ_EPI = '2' where COD_FUNCAO = 10"));
    // CpfField::Text writes the CPF as a text field, mask included. Employee 7's CPF is valid,
    // employee 8's differs only in the last check digit, and employee 9's is empty.
    payroll_tables::writeFunciona(firma1,
                                  {{.codigo = "7", .nome = "CPF COM MÁSCARA", .funcao = "10", .cpf = "529.982.247-25"},
                                   {.codigo = "8", .nome = "CPF ERRADO", .funcao = "10", .cpf = "529.982.247-26"},
                                   {.codigo = "9", .nome = "SEM CPF", .funcao = "10", .cpf = ""}},
                                  {}, {}, payroll_tables::CpfField::Text);
    runImport(kFuncionarios);

    const auto movs = committedRows(QStringLiteral("select COD_FUNC_FO, CPF, MATRICULA from MOV order by CODIGO"));
    ASSERT_EQ(movs.size(), 3u);
    EXPECT_EQ(movs[0].value("COD_FUNC_FO").toString(), QStringLiteral("00007"));
    // MATRICULA is the payroll code "7" without the zeros that pad COD_FUNC_FO to "00007".
    EXPECT_EQ(movs[0].value("MATRICULA").toString(), QStringLiteral("7"));
    EXPECT_EQ(movs[0].value("CPF").toString(), QStringLiteral("52998224725"));
    // A CPF that fails its check is stored as NULL. The empty CPF is also NULL but gives no
    // warning, so only one warning appears.
    EXPECT_TRUE(movs[1].value("CPF").isNull());
    EXPECT_EQ(movs[1].value("MATRICULA").toString(), QStringLiteral("8"));
    EXPECT_TRUE(movs[2].value("CPF").isNull());
    const QStringList warnings = entryTexts(reportOf(ImportStepKind::Funcionario), ImportEntry::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1) << warnings.join(u'|').toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("CPF ERRADO")));
    EXPECT_TRUE(warnings[0].contains(
        QStringLiteral("O CPF \"529.982.247-26\" da folha não confere (dígitos verificadores); o CPF do PPP ficou "
                       "em branco.")));

    const auto exposures = committedRows(QStringLiteral("select * from MOV_EXPOSICAO where COD_MOV = 1"));
    ASSERT_EQ(exposures.size(), 1u);
    const QVariantMap& e = exposures[0];
    EXPECT_EQ(e.value("COD_AGNOC").toString(), QStringLiteral("02.01.001"));
    EXPECT_EQ(e.value("DSC_AGNOC").toString(), QStringLiteral("RUÍDO CONTÍNUO"));
    EXPECT_EQ(e.value("TP_AVAL").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(e.value("INT_CONC").toDouble(), 87.5);
    EXPECT_DOUBLE_EQ(e.value("LIM_TOL").toDouble(), 85.0);
    EXPECT_EQ(e.value("UN_MED").toInt(), 4);
    EXPECT_EQ(e.value("TEC_MEDICAO").toString(), QStringLiteral("NHO 01"));
    EXPECT_EQ(e.value("UTILIZ_EPC").toString(), QStringLiteral("1"));
    EXPECT_EQ(e.value("UTILIZ_EPI").toString(), QStringLiteral("2"));
    EXPECT_EQ(e.value("FATOR_RISCO").toString(), QStringLiteral("RISCO 1"));
}

// A CPF kept as a number has lost its leading zero; without the field the
// CPF stays empty and nobody is warned.
TEST_F(PayrollImportTest, ACpfKeptAsANumberGetsItsZerosBackAndATableWithoutTheFieldLeavesItEmpty) {
    addSectors({1});
    addFunction(10);
    // CpfField::Number stores the CPF as a number; the ten digits 1234567890 must come back as
    // eleven, 01234567890.
    payroll_tables::writeFunciona(firma1, {{.codigo = "1", .nome = "NUMERO", .funcao = "10", .cpf = "1234567890"}},
                                  {}, {}, payroll_tables::CpfField::Number);
    runImport(kFuncionarios);
    EXPECT_EQ(committed(QStringLiteral("select CPF from MOV")).toString(), QStringLiteral("01234567890"));

    // Rewritten without the CPF field. Code 1 still gives MATRICULA "1", while CPF stays NULL and
    // no warning is listed.
    payroll_tables::writeFunciona(firma1, {{.codigo = "1", .nome = "SEM CAMPO", .funcao = "10"}});
    prompts.answers = {true};  // the PPP of the first run is replaced
    runImport(kFuncionarios);
    EXPECT_TRUE(committed(QStringLiteral("select CPF from MOV")).isNull());
    EXPECT_EQ(committed(QStringLiteral("select MATRICULA from MOV")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(entryTexts(reportOf(ImportStepKind::Funcionario), ImportEntry::Kind::Warning).isEmpty());
}
