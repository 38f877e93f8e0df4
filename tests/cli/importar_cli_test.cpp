// vxppp-cli importar, run in-process against a company database and payroll
// tables written by the test.
#include "cli/run_cli.h"
#include "company_db.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "payroll_tables.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Company 1 integrated with the payroll in folha/firma1, with two sectors,
// a function and three employees there, one of them dismissed and one in a
// sector the payroll does not have.
class ImportarTest : public CompanyDbTest {
protected:
    // VxPPP.ini names the company database folder and the payroll root with a trailing slash.
    // Together with the company's INTEGRADO_FO = 'S' and CAMINHO_FO = 'firma1', this makes
    // "--firma 1" read its payroll from folha/firma1.
    void SetUp() override {
        CompanyDbTest::SetUp();
        const QString folha = dir.filePath(QStringLiteral("folha"));
        firma1 = folha + QStringLiteral("/firma1");
        IniFile ini(dir.filePath(QStringLiteral("VxPPP.ini")));
        ini.setValue(kSectionInterbase, kKeyServidorNome, QStringLiteral("LOCALHOST"));
        ini.setValue(kSectionInterbase, kKeyBDNome, dir.filePath(QStringLiteral("sis001.gdb")));
        ini.setValue(kSectionImportacao, kKeyFirma, folha + u'/');
        ini.save();
        execute(QStringLiteral("insert into EMPRESA (NOME, INTEGRADO_FO, CAMINHO_FO) values ('ACME', 'S', 'firma1')"));

        // The payroll has sectors 1 and 2 only. Employee 3's section "9" therefore matches none,
        // and that is why he fails to be written in the tests.
        payroll_tables::writeDados(firma1, {});
        payroll_tables::writeSecao(firma1, {{"1", "PRODUÇÃO", ""}, {"2", "ESCRITÓRIO", ""}});
        payroll_tables::writeFuncao(firma1, {{"10", "SOLDADOR", "724315"}});
        payroll_tables::writeFunciona(firma1, {{.codigo = "1", .nome = "ATIVO", .funcao = "10"},
                                               {.codigo = "2", .nome = "DEMITIDO", .funcao = "10", .situacao = "D"},
                                               {.codigo = "3", .nome = "SEM SETOR", .secao = "9", .funcao = "10"}});
    }

    // Each call opens and commits its own transaction, so a later runCli, which connects on its
    // own, sees the change.
    void execute(const QString& sql) {
        fb::Connection c = connect();
        fb::Transaction t(c);
        t.executeImmediate(sql);
        t.commit();
    }

    // Same as CliCompanyTest::vxpppCli; the streams are cleared first so each run's output is
    // checked alone.
    int run(const QStringList& arguments) {
        out.clear();
        err.clear();
        return cli::runCli(dir.path(), arguments, outStream, errStream);
    }
    // Counts only committed rows, as seen by a separate connection.
    int movCount() const { return committed(QStringLiteral("select count(*) from MOV")).toInt(); }

    QString firma1;
    QString out, err;
    QTextStream outStream{&out}, errStream{&err};
};

}  // namespace

// Employee 3 fails, so the run ends with status 1 even though every step ran. The dismissed
// employee counts as ignored. The largest MOV code being 1 shows that only ATIVO got a PPP.
TEST_F(ImportarTest, RunsTheChosenStepsAndListsTheResults) {
    // Employee 3 could not be written: the work is not all done.
    ASSERT_EQ(run({"importar", "--firma", "1", "--setor", "--funcao", "--funcionario"}), 1) << err.toStdString();
    for (const char* line : {"Empresa: 1 importado, 0 com erro, 0 ignorados\n",
                             "Setores: 2 importados, 0 com erro, 0 ignorados\n",
                             "Funções: 1 importado, 0 com erro, 0 ignorados\n",
                             "Funcionários: 1 importado, 1 com erro, 1 ignorado: 1 demitido\n",
                             "    Não foi possível gravar o registro:\n    Código:3\n    Nome:SEM SETOR\n"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(line))) << line << "\n" << out.toStdString();
    EXPECT_EQ(committed(QStringLiteral("select max(CODIGO) from MOV")).toInt(), 1);
}

// After every PPP's name is changed, importing employees again without --apagar-ppps is refused,
// names that option and changes no row. With the option every edited row is replaced, and the
// status stays 1 only because of employee 3.
TEST_F(ImportarTest, EmployeesReplaceExistingPppsOnlyWhenTold) {
    ASSERT_EQ(run({"importar", "--firma", "1", "--setor", "--funcao", "--funcionario"}), 1) << "employee 3 is refused";
    execute(QStringLiteral("update MOV set NOME = 'EDITADO'"));

    EXPECT_EQ(run({"importar", "--firma", "1", "--funcionario"}), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("--apagar-ppps"))) << err.toStdString();
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV where NOME = 'EDITADO'")).toInt(), movCount());

    EXPECT_EQ(run({"importar", "--firma", "1", "--funcionario", "--apagar-ppps"}), 1) << err.toStdString();
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV where NOME = 'EDITADO'")).toInt(), 0);
}

// With FUNCIONA.DBF gone, the employee step fails after the sector step has already been written.
// Status 1 and the table named on standard error show the failure, and the sector line shows what
// was kept.
TEST_F(ImportarTest, AStepThatFailsEndsWithStatusOne) {
    QFile::remove(firma1 + QStringLiteral("/FUNCIONA.DBF"));
    EXPECT_EQ(run({"importar", "--firma", "1", "--setor", "--funcionario"}), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("FUNCIONA"))) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Setores: 2 importados"))) << "the steps before it stay done";

    // "--empresa" is not an option of importar, so the run is wrong usage with status 2.
    EXPECT_EQ(run({"importar", "--firma", "1", "--empresa"}), 2) << "an unknown option is wrong usage";
}

// The new payroll renames employee 1, gives employee 2 a dismissal date and adds employee 4. The
// simulation lists 3 and 4 as admissions, 2 as dismissed without a PPP and 1's rename, and changes
// nothing. The real run then writes everything but employee 3.
TEST_F(ImportarTest, AtualizarListsTheProposalsWritesNothingWhenSimulatedAndAppliesThemOtherwise) {
    ASSERT_EQ(run({"importar", "--firma", "1", "--setor", "--funcao", "--funcionario"}), 1) << err.toStdString();
    payroll_tables::writeFunciona(
        firma1, {{.codigo = "1", .nome = "ATIVO RENOMEADO", .funcao = "10"},
                 {.codigo = "2", .nome = "DEMITIDO", .funcao = "10", .situacao = "D", .demissao = "20260227"},
                 {.codigo = "3", .nome = "SEM SETOR", .secao = "9", .funcao = "10"},
                 {.codigo = "4", .nome = "NOVO", .funcao = "10"}});

    ASSERT_EQ(run({"importar", "--firma", "1", "--atualizar", "--incluir-demitidos", "--simular"}), 0)
        << err.toStdString();
    for (const char* line : {"Admissões (2)\n", "    Funcionário 4 - NOVO\n", "Demitidos sem PPP (1)\n",
                             "Dados pessoais alterados (1)\n", "        Nome: ATIVO -> ATIVO RENOMEADO\n",
                             "Simulação: nada foi gravado.\n"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(line))) << line << "\n" << out.toStdString();
    EXPECT_EQ(movCount(), 1);
    EXPECT_EQ(committed(QStringLiteral("select NOME from MOV")).toString(), QStringLiteral("ATIVO"));

    // 31/02/2026 does not exist, so the date is refused as wrong usage before anything is read or
    // written.
    EXPECT_EQ(run({"importar", "--firma", "1", "--atualizar", "--data-mudanca", "31/02/2026"}), 2)
        << "a date that does not exist is wrong usage";
    EXPECT_TRUE(err.contains(QStringLiteral("Data da mudança inválida"))) << err.toStdString();

    // Employee 3's sector exists nowhere: he fails alone, the others are written.
    EXPECT_EQ(run({"importar", "--firma", "1", "--atualizar", "--incluir-demitidos"}), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Funcionário 3 - SEM SETOR: não gravado."))) << err.toStdString();
    // The three updates are 4's admission, 2's admission as dismissed and 1's rename, which gives
    // three PPPs in all.
    EXPECT_TRUE(out.contains(QStringLiteral("3 atualizados, 1 com erro\n"))) << out.toStdString();
    EXPECT_EQ(movCount(), 3);
    // The payroll's 20260227 (year, month, day) is stored as 27/02/2026. Employee "2" is found by
    // the code zero-padded to five digits, "00002".
    EXPECT_EQ(committed(QStringLiteral("select DT_DEMISSAO from MOV where COD_FUNC_FO = '00002'")).toDate(),
              QDate(2026, 2, 27));

    // What is left is only what failed.
    EXPECT_EQ(run({"importar", "--firma", "1", "--atualizar", "--simular"}), 0);
    // Only employee 3 is still proposed, and the rename no longer appears because it was applied.
    EXPECT_TRUE(out.contains(QStringLiteral("Admissões (1)\n    Funcionário 3 - SEM SETOR\n"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("Dados pessoais"))) << out.toStdString();
}

// Employee 4's admission date 20990101 cannot be stored. The first import and the later
// synchronisation both refuse that one record with status 1 while the others are kept.
TEST_F(ImportarTest, ARecordThatCannotBeWrittenOrReadEndsWithStatusOneInBothWays) {
    payroll_tables::writeFunciona(
        firma1, {{.codigo = "1", .nome = "ATIVO", .funcao = "10"},
                 {.codigo = "2", .nome = "DEMITIDO", .funcao = "10", .situacao = "D", .demissao = "20260227"},
                 {.codigo = "4", .nome = "DATA IMPOSSIVEL", .funcao = "10", .admissao = "20990101"}});
    // The window's "Incluir demitidos": the dismissed get their PPPs, closed.
    EXPECT_EQ(run({"importar", "--firma", "1", "--setor", "--funcao", "--funcionario", "--incluir-demitidos"}), 1);
    // With --incluir-demitidos the dismissed employee is imported instead of ignored, which is why
    // 0 are ignored.
    EXPECT_TRUE(out.contains(QStringLiteral("Funcionários: 2 importados, 1 com erro, 0 ignorados\n"))) << out.toStdString();
    EXPECT_EQ(committed(QStringLiteral("select DT_DEMISSAO from MOV where COD_FUNC_FO = '00002'")).toDate(),
              QDate(2026, 2, 27));

    // The synchronisation refuses the same record, and says so.
    EXPECT_EQ(run({"importar", "--firma", "1", "--atualizar", "--simular"}), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Registro da folha recusado:\n    Código:4 - DATA IMPOSSIVEL\n    A data de "
                                            "admissão 01/01/2099 não é possível")))
        << err.toStdString();
    // Employees 1 and 2 are already up to date, and the refused record 4 is not proposed, so
    // nothing is left to update.
    EXPECT_TRUE(out.contains(QStringLiteral("Nada a atualizar"))) << out.toStdString();
}

namespace {

// vxppp-cli as a process, for what only a signal shows.
class ImportarProcessTest : public ImportarTest {
protected:
    // The copy sits beside the VxPPP.ini that ImportarTest::SetUp wrote, so the process reads the
    // fixture's settings.
    void SetUp() override {
        ImportarTest::SetUp();
        // The program reads VxPPP.ini beside itself: run a copy from the fixture's folder.
        program = dir.filePath(QStringLiteral("vxppp-cli"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VXPPP_CLI_PATH), program));
    }
    // A process still running is killed and reaped before the base TearDown runs.
    void TearDown() override {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        ImportarTest::TearDown();
    }

    QString program;
    QProcess process;
};

}  // namespace

// 6000 new hires and a rename make the writing long enough to interrupt. SIGTERM arrives after the
// last proposal is listed, and the run must then report that nothing was applied. No "não gravado"
// line and no summary may appear, and the database must still hold the one unchanged PPP.
TEST_F(ImportarProcessTest, SigtermWhileTheUpdateIsWrittenSaysNothingWasAppliedAndListsNoFailure) {
    ASSERT_EQ(run({"importar", "--firma", "1", "--setor", "--funcao", "--funcionario"}), 1);
    std::vector<payroll_tables::Funciona> hires;
    // Codes 100 to 6099 give 6000 hires, all with the function "10" that exists in the payroll.
    for (int i = 100; i < 6100; ++i) hires.push_back({.codigo = std::to_string(i), .nome = "NOVO", .funcao = "10"});
    hires.push_back({.codigo = "1", .nome = "ATIVO RENOMEADO", .funcao = "10"});
    payroll_tables::writeFunciona(firma1, hires);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, {"importar", "--firma", "1", "--atualizar"});
    ASSERT_TRUE(process.waitForStarted());
    // The proposals are listed before anything is written: the last one
    // listed, the writing has begun.
    QByteArray listed;
    // Output is gathered in 50 ms waits until the rename block, listed last, appears. The state
    // check makes a process that ended early fail the test instead of looping forever.
    while (!listed.contains("Funcionário 1 - ATIVO RENOMEADO (PPP 1)\n        Nome: ATIVO -> ATIVO RENOMEADO\n")) {
        ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
        process.waitForReadyRead(50);
        listed += process.readAllStandardOutput();
    }
    ::kill(pid_t(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(60000));
    // Whatever the process wrote between the signal and its end is collected, so the "atualizados"
    // check covers the whole output.
    listed += process.readAllStandardOutput();
    const QString said = QString::fromUtf8(process.readAllStandardError());

    // The process ends on its own with 128 plus the signal number, not killed by the signal.
    EXPECT_EQ(process.exitCode(), 128 + SIGTERM) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Atualização da folha: interrompido, nada aplicado.\n"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("não gravado"))) << "no proposal is listed as failed";
    EXPECT_FALSE(listed.contains("atualizados")) << listed.right(300).toStdString();
    EXPECT_EQ(movCount(), 1) << "the slice went with the transaction";
    EXPECT_EQ(committed(QStringLiteral("select NOME from MOV")).toString(), QStringLiteral("ATIVO"));
}
