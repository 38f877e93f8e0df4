// What the import must never do with a payroll or a database it cannot
// fully trust: cut a code into another employee's, delete the PPPs for a
// table it cannot read, claim nothing was saved after a commit, go on after
// the connection is gone, or read a DOS table's names wrong.
#include "import_fixture.h"

#include "dbf_fixture.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "payroll/import/import_texts.h"

#include <QDate>
#include <QFile>

using payroll::ImportChoice;
using payroll::ImportEntry;
using payroll::ImportStepKind;
using payroll::StepOutcome;
using payroll_tables::Funciona;
namespace texts = payroll::import_texts;

namespace {

constexpr ImportChoice kEmployeesReplacingPpps{false, false, true, true};

QStringList entriesOf(const payroll::StepReport& report, ImportEntry::Kind kind) {
    QStringList texts;
    for (const ImportEntry& entry : report.entries)
        if (entry.kind == kind) texts << entry.text;
    return texts;
}

// Rewrites one field descriptor of a DBF file in place: its type and width,
// the record length following the width, so the header still adds up by
// size as a damaged table written by another program would.
void patchField(const QString& path, const char* name, char type, int width) {
    QByteArray bytes = dbf_fixture::readBytes(path);
    for (int at = 32; at + 32 <= bytes.size() && bytes[at] != 0x0D; at += 32) {
        if (qstrnicmp(bytes.constData() + at, name, 11) != 0) continue;
        const int delta = width - int(uchar(bytes[at + 16]));
        bytes[at + 11] = type;
        bytes[at + 16] = char(width);
        const int recordLength = int(uchar(bytes[10])) | (int(uchar(bytes[11])) << 8);
        bytes[10] = char((recordLength + delta) & 0xFF);
        bytes[11] = char(((recordLength + delta) >> 8) & 0xFF);
        dbf_fixture::writeBytes(path, bytes);
        return;
    }
    throw std::logic_error("no such field");
}

class ImportFaultsTest : public PayrollImportTest {
public:
    void SetUp() override {
        PayrollImportTest::SetUp();
        addSectors({1});
        addFunction(10, 2);
        oldPpps = {addPpp(QStringLiteral("ANTIGO UM"), 1, 10), addPpp(QStringLiteral("ANTIGO DOIS"), 1, 10)};
    }

    std::vector<int> ppps() const { return committedInts(QStringLiteral("select CODIGO from MOV order by CODIGO")); }

    std::vector<int> oldPpps;
};

}  // namespace

TEST_F(ImportFaultsTest, ACodeTooLongForThePppIsAFailedRecordNeverCut) {
    payroll_tables::writeFunciona(firma1, {{.codigo = "12345", .nome = "CINCO DÍGITOS", .funcao = "10"},
                                           {.codigo = "123456", .nome = "SEIS DÍGITOS", .funcao = "10"}});
    runImport(kEmployeesReplacingPpps);

    EXPECT_EQ(committedInts(QStringLiteral("select cast(COD_FUNC_FO as integer) from MOV")), (std::vector<int>{12345}));
    const payroll::StepReport& report = reportOf(ImportStepKind::Funcionario);
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.failed, 1);
    const QStringList failures = entriesOf(report, ImportEntry::Kind::Failure);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith(texts::kNaoFoiPossivelGravar + QStringLiteral("123456\rNome:SEIS DÍGITOS")))
        << failures[0].toStdString();
    EXPECT_TRUE(failures[0].contains(QStringLiteral("não cabe nos 5 dígitos"))) << failures[0].toStdString();
    EXPECT_TRUE(entriesOf(report, ImportEntry::Kind::Warning).isEmpty());
}

TEST_F(ImportFaultsTest, APayrollTableTheStepCannotReadIsRefusedBeforeAnyPppIsDeleted) {
    struct Case {
        const char* name;
        const char* field;
        char type;
        int width;
        const char* said;  // in the step's error, besides the field's name
    };
    const std::vector<Case> cases = {
        {"name of width 0", "NOME_FUN", 'C', 0, "largura 0"},
        {"binary integer code", "CODIGO_FUN", 'I', 4, "I (inteiro binário)"},
        {"binary double sector", "SECAO_FUN", 'B', 4, "B (número binário)"},
        {"currency function", "FUNCAO_FUN", 'Y', 4, "Y (moeda)"},
        {"date and time admission", "DT_ADM_FUN", 'T', 8, "T (data e hora)"},
        {"memo name", "NOME_FUN", 'M', 10, "M (memorando)"},
        {"date of six characters", "DT_NAS_FUN", 'D', 6, "largura 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        payroll_tables::writeFunciona(firma1, {{.codigo = "1", .nome = "NOVO", .funcao = "10"}});
        patchField(firma1 + QStringLiteral("/FUNCIONA.DBF"), c.field, c.type, c.width);
        runImport(kEmployeesReplacingPpps);

        const payroll::StepReport& report = reportOf(ImportStepKind::Funcionario);
        EXPECT_EQ(report.outcome, StepOutcome::Failed);
        EXPECT_TRUE(report.error.contains(QLatin1String(c.field))) << report.error.toStdString();
        EXPECT_TRUE(report.error.contains(QString::fromUtf8(c.said))) << report.error.toStdString();
        EXPECT_EQ(ppps(), oldPpps);
        EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_DESC")).toInt(), 2);
    }
}

TEST_F(ImportFaultsTest, WhenNoEmployeeCanBeWrittenTheStepIsUndoneAndTheOldPppsStay) {
    // Every employee in a sector the company does not have.
    payroll_tables::writeFunciona(firma1, {{.codigo = "1", .nome = "UM", .secao = "99", .funcao = "10"},
                                           {.codigo = "2", .nome = "DOIS", .secao = "98", .funcao = "10"},
                                           {.codigo = "3", .nome = "DEMITIDO", .funcao = "10", .situacao = "D"}});
    const int generatorBefore = generator("GEN_MOV_ID");
    runImport(kEmployeesReplacingPpps);

    const payroll::StepReport& report = reportOf(ImportStepKind::Funcionario);
    EXPECT_EQ(report.outcome, StepOutcome::Failed);
    EXPECT_EQ(report.error, texts::kNenhumFuncionarioGravado);
    EXPECT_EQ(report.failed, 2);
    EXPECT_EQ(entriesOf(report, ImportEntry::Kind::Failure).size(), 2) << "the reasons stay listed";
    EXPECT_TRUE(payroll::summaryText(report).contains(texts::kNenhumFuncionarioGravado));
    EXPECT_EQ(import->error(), nullptr) << "nothing for the error display: the results say it";
    EXPECT_EQ(ppps(), oldPpps);
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_EXPOSICAO")).toInt(), 2);
    EXPECT_EQ(generator("GEN_MOV_ID"), generatorBefore);
}

TEST_F(ImportFaultsTest, AGeneratorTheUserMayNotAlterRefusesTheStepWholeBeforeItsCommit) {
    // An office user who may read and write every table and draw codes from
    // the generators, but not set them.
    {
        fb::Connection owner = connect();
        fb::Transaction t(owner);
        std::vector<QString> grants;
        fb::Statement tables(t, QStringLiteral("select trim(rdb$relation_name) from rdb$relations where "
                                               "coalesce(rdb$system_flag, 0) = 0"));
        tables.execute();
        while (tables.fetch()) grants.push_back(QStringLiteral("grant all on %1 to ESCRITORIO").arg(tables.value(0).toString()));
        fb::Statement generators(t, QStringLiteral("select trim(rdb$generator_name) from rdb$generators where "
                                                   "coalesce(rdb$system_flag, 0) = 0"));
        generators.execute();
        while (generators.fetch())
            grants.push_back(QStringLiteral("grant usage on generator %1 to ESCRITORIO").arg(generators.value(0).toString()));
        for (const QString& grant : grants) t.executeImmediate(grant);
        t.commit();
    }
    dm.reset();
    startDataModule();
    dm->vgbusuarioBD = QStringLiteral("ESCRITORIO");

    std::vector<Funciona> employees;
    for (int i = 1; i <= 20; ++i) employees.push_back({.codigo = std::to_string(i), .nome = "NOVO", .funcao = "10"});
    payroll_tables::writeFunciona(firma1, employees);
    const int generatorBefore = generator("GEN_MOV_ID");
    runImport(kEmployeesReplacingPpps);

    // The summary says nothing of this step was saved: so it must be true.
    const payroll::StepReport& report = reportOf(ImportStepKind::Funcionario);
    ASSERT_EQ(report.outcome, StepOutcome::Failed);
    EXPECT_TRUE(payroll::summaryText(report).contains(QStringLiteral("nada desta etapa foi gravado")));
    EXPECT_TRUE(report.error.contains(QStringLiteral("GEN_MOV_ID"))) << report.error.toStdString();
    EXPECT_EQ(ppps(), oldPpps);
    EXPECT_EQ(generator("GEN_MOV_ID"), generatorBefore);
}

TEST_F(ImportFaultsTest, ALostConnectionStopsTheStepAtOnceWithOneMessage) {
    std::vector<Funciona> employees;
    for (int i = 1; i <= 40; ++i) employees.push_back({.codigo = std::to_string(i), .nome = "NOVO", .funcao = "10"});
    payroll_tables::writeFunciona(firma1, employees);

    payroll::PayrollImport& running = open();
    running.start(kEmployeesReplacingPpps);
    while (!running.progress() || running.progress()->step != ImportStepKind::Funcionario ||
           running.progress()->done < 5)
        ASSERT_TRUE(running.advance(std::chrono::milliseconds(0)));
    // The attachment ended under the import, as a server shutting down or
    // an administrator would end it.
    endTheProgramsAttachment();
    running.runToEnd();

    const payroll::StepReport& report = reportOf(ImportStepKind::Funcionario);
    EXPECT_EQ(report.outcome, StepOutcome::Failed);
    EXPECT_TRUE(report.error.startsWith(texts::kConexaoPerdida)) << report.error.toStdString();
    EXPECT_EQ(report.failed, 0) << "the records left are not listed one by one";
    EXPECT_TRUE(entriesOf(report, ImportEntry::Kind::Failure).isEmpty());
    EXPECT_EQ(ppps(), oldPpps);
}

TEST_F(ImportFaultsTest, ADosTableIsReadInItsCodePageAndWhatTheDatabaseCannotHoldIsListed) {
    // Code page 850 as the payroll program's DOS days wrote it (header byte
    // 29 = 2): Ã is 0xC7, Ç is 0x80, and the dotless ı (0xD5) has no place
    // in the database's ISO8859_1.
    payroll_tables::writeFunciona(firma1,
                                  {{.codigo = "1", .nome = "JOÃO CONCEIÇÃO", .funcao = "10"},
                                   {.codigo = "2", .nome = "AYSE", .funcao = "10", .bairro = "KADıKÖY"}},
                                  {}, payroll_tables::cp850(0x02));
    runImport(kEmployeesReplacingPpps);

    const auto rows = committedRows(QStringLiteral("select NOME, BAIRRO from MOV order by CODIGO"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("NOME").toString(), QStringLiteral("JOÃO CONCEIÇÃO"));
    EXPECT_EQ(rows[1].value("BAIRRO").toString(), QStringLiteral("KADKÖY"));
    const payroll::StepReport& report = reportOf(ImportStepKind::Funcionario);
    EXPECT_EQ(report.imported, 2);
    const QStringList warnings = entriesOf(report, ImportEntry::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1) << warnings.join(u'|').toStdString();
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Código:2 - AYSE\rBairro: \"KADıKÖY\"")))
        << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("gravado como \"KADKÖY\""))) << warnings[0].toStdString();
}

TEST_F(ImportFaultsTest, SharedFunctionsComeFromFirma0EvenWhenTheCompanyRowIsLocked) {
    payroll_tables::writeFuncao(firma1, {{"1", "DA FIRMA 1", ""}});
    payroll_tables::writeFuncao(folha + QStringLiteral("/FIRMA0"), {{"2", "COMPARTILHADA", ""}});
    payroll_tables::writeDados(firma1, {.arqFun = "S"});
    // Another workstation alters the company row and has not saved it yet.
    fb::Connection other = connect();
    fb::Transaction holding(other);
    holding.executeImmediate(QStringLiteral("update EMPRESA set NOME = NOME"));
    runImport({false, true, false});

    const payroll::StepReport& empresa = reportOf(ImportStepKind::Empresa);
    EXPECT_EQ(empresa.failed, 1) << "the company row could not be stored";
    EXPECT_EQ(reportOf(ImportStepKind::Funcao).outcome, StepOutcome::Completed);
    // FIRMA0's function, and function 10, which the payroll no longer has, kept.
    EXPECT_EQ(committedInts(QStringLiteral("select CODIGO from FUNCAO order by CODIGO")), (std::vector<int>{2, 10}));
    holding.rollback();
}
