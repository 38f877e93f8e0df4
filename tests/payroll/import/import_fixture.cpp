/*
 * Builds the import tests' world. A temporary payroll folder "folha/firma1" is recorded as the
 * firm path in the PPP ini, and a company row is linked to "firma1". open and runImport build a
 * PayrollImport over the data module and prompts, and reportOf searches the reports of the last
 * import. The add helpers seed sectors, functions and PPPs through the program's own transaction
 * and commit them. committedRows reads through a separate connection, so only committed data is
 * seen. endTheProgramsAttachment ends the program's attachment from outside it.
 */
#include "import_fixture.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"

#include <QDir>

void PayrollImportTest::SetUp() {
    DataModuleDbTest::SetUp();
    folha = dir.filePath(QStringLiteral("folha"));
    firma1 = folha + QStringLiteral("/firma1");
    QDir().mkpath(firma1);
    // The trailing slash makes the stored path end in a separator.
    setFirma(folha + u'/');
    // INTEGRADO_FO 'S' and CAMINHO_FO 'firma1' tie this company to the firm folder created above.
    run(QStringLiteral("insert into EMPRESA (NOME, CPF_CNPJ, INTEGRADO_FO, CAMINHO_FO, NIT_COORDENADOR, "
                       "TRABALHO_COORDENADOR, CPF_REPRESENTANTE) values ('EMPRESA DEMONSTRACAO LTDA', "
                       "'86.420.975/0001-94', 'S', 'firma1', '12345678901', 'JOÃO COORDENADOR', '11144477735')"));
    payroll_tables::writeDados(firma1, {});
}

void PayrollImportTest::TearDown() {
    import.reset();
    DataModuleDbTest::TearDown();
}

void PayrollImportTest::setFirma(const QString& value) {
    IniFile ini(dm->pppIniPath());
    ini.setValue(kSectionImportacao, kKeyFirma, value);
    ini.save();
}

payroll::PayrollImport& PayrollImportTest::open() {
    import.reset();
    import = std::make_unique<payroll::PayrollImport>(*dm, prompts);
    return *import;
}

payroll::PayrollImport& PayrollImportTest::runImport(const payroll::ImportChoice& choice) {
    payroll::PayrollImport& opened = open();
    opened.start(choice);
    opened.runToEnd();
    return opened;
}

const payroll::StepReport& PayrollImportTest::reportOf(payroll::ImportStepKind step) const {
    for (const payroll::StepReport& report : import->reports())
        if (report.step == step) return report;
    // Throws when no report has that step, instead of handing back a dangling reference.
    throw std::logic_error("the step did not run");
}

void PayrollImportTest::addSectors(std::initializer_list<int> codes) {
    // %1 is used twice, so code 3 inserts (3, 'SETOR 3').
    for (int code : codes) run(QStringLiteral("insert into SETOR (CODIGO, NOME) values (%1, 'SETOR %1')").arg(code));
}

void PayrollImportTest::addFunction(int code, int defaultExposures) {
    run(QStringLiteral("insert into FUNCAO (CODIGO, NOME) values (%1, 'FUNCAO %1')").arg(code));
    // Adds exposures numbered 1 to defaultExposures. For example, code 10 with 2 gives rows with
    // 'RISCO 1'/'12341' and 'RISCO 2'/'12342'. Zero adds none.
    for (int i = 1; i <= defaultExposures; ++i)
        run(QStringLiteral("insert into FUNCAO_EXPOSICAO (COD_FUNCAO, TIPO, FATOR_RISCO, INTESID_CONCENT, "
                           "TECNICA_UTILIZADA, EPC_EFICAZ, EPI_EFICAZ, CA_EPI, C15_9_A) values (%1, 'F', "
                           "'RISCO %2', '%2 dB', 'DOSIMETRIA', 'S', 'S', '1234%2', 'S')")
                .arg(code)
                .arg(i));
}

int PayrollImportTest::addPpp(const QString& nome, int setor, int funcao) {
    fb::Transaction& t = dm->IBTransaction1();
    fb::Statement mov(t, QStringLiteral("insert into MOV (COD_EMPRESA, NOME, STATUS, SETOR_ATUAL) values "
                                        "((select min(CODIGO) from EMPRESA), :NOME, 'L', :SETOR) returning CODIGO"));
    mov.setParameter(QStringLiteral("NOME"), nome);
    // A setor of 0 stores a null SETOR_ATUAL.
    mov.setParameter(QStringLiteral("SETOR"), setor ? QVariant(setor) : QVariant());
    mov.execute();
    const int code = mov.value(QStringLiteral("CODIGO")).toInt();
    // Adds one child row per table, holding only the PPP's code.
    for (const char* table : {"MOV_CAT", "MOV_EXPOSICAO", "MOV_EXAME", "MOV_RESPONSAVEL", "MOV_MEDICO"})
        t.executeImmediate(QStringLiteral("insert into %1 (COD_MOV) values (%2)").arg(QLatin1String(table)).arg(code));
    if (funcao)
        t.executeImmediate(QStringLiteral("insert into MOV_DESC (COD_MOV, COD_SETOR, COD_FUNCAO) values (%1, %2, %3)")
                               .arg(code)
                               .arg(setor)
                               .arg(funcao));
    // Commits so other connections see the PPP, while keeping the program's transaction open for
    // later use.
    t.commitRetaining();
    return code;
}

std::vector<QVariantMap> PayrollImportTest::committedRows(const QString& sql) const {
    fb::Connection other = connect();
    std::vector<QVariantMap> rows;
    fb::Transaction t(other);
    fb::Statement s(t, sql);
    s.execute();
    while (s.fetch()) {
        QVariantMap row;
        for (int i = 0; i < s.columnCount(); ++i) row.insert(s.column(i).name, s.value(i));
        rows.push_back(row);
    }
    return rows;
}

std::vector<int> PayrollImportTest::committedInts(const QString& sql) const {
    std::vector<int> values;
    // Takes each row map's first value. For a one-column query that is that column.
    for (const QVariantMap& row : committedRows(sql)) values.push_back(row.first().toInt());
    return values;
}

int PayrollImportTest::generator(const char* name) const {
    // gen_id with step 0 reads the generator's current value without changing it.
    return committed(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(QLatin1String(name))).toInt();
}

void PayrollImportTest::endTheProgramsAttachment() {
    // Reads the program's own attachment id inside its own transaction, before another connection
    // ends it.
    const int attachment = [&] {
        fb::Statement own(dm->IBTransaction1(), QStringLiteral("select current_connection from rdb$database"));
        own.execute();
        own.fetch();
        return own.value(0).toInt();
    }();
    {
        fb::Connection administrator = connect();
        fb::Transaction t(administrator);
        // Deleting a row from mon$attachments ends that attachment once the transaction commits.
        fb::Statement end(t, QStringLiteral("delete from mon$attachments where mon$attachment_id = :CODE"));
        end.setParameter(QStringLiteral("CODE"), attachment);
        end.execute();
        t.commit();
    }
}
