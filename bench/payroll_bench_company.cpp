/*
 * Builds the fixtures the payroll benchmarks share: a payroll employee derived from its index
 * alone, a template company database seeded with the company row, the sectors, the functions and
 * each function's exposures, and fresh copies of that template. prepareTemplate must run first.
 * copyOf then copies the finished file, so each round starts from the same registries without
 * creating the schema again. The sector and function codes an employee gets stay within the codes
 * 1 to kSectors and 1 to kFunctions that the template inserts.
 */
#include "payroll_bench_company.h"

#include "data/company_database_creation.h"
#include "data/fb/connection.h"
#include "data/fb/transaction.h"
#include "data/schema_scripts.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace payroll_bench {

payroll_tables::Funciona employee(int i) {
    payroll_tables::Funciona f;
    f.codigo = std::to_string(i);
    f.nome = "TRABALHADOR NÚMERO " + std::to_string(i);
    // i % kSectors runs from 0 to 29, so the code runs from 1 to 30, the rows prepareTemplate
    // inserts; for example, i = 30 gives sector "1".
    f.secao = std::to_string(1 + i % kSectors);
    f.funcao = std::to_string(1 + i % kFunctions);
    // Every third index (0, 3, 6, and so on) gets "2"; the rest get "1".
    f.sexo = i % 3 == 0 ? "2" : "1";
    // Spreads admissions over 8000 days from 3 January 2000, as yyyyMMdd text; i = 1 gives
    // "20000104".
    f.admissao = QDate(2000, 1, 3).addDays(i % 8000).toString("yyyyMMdd").toStdString();
    f.nascimento = QDate(1970, 6, 1).addDays(i % 9000).toString("yyyyMMdd").toStdString();
    f.endereco = "RUA DAS ACÁCIAS, " + std::to_string(i % 900);
    f.carteira = std::to_string(1000000 + i);
    f.pis = "120.12345.67-8";
    return f;
}

// A company database with the registries the employees refer to.
QString prepareTemplate(const QString& folder) {
    const QString path = folder + QStringLiteral("/template.gdb");
    createCompanyDatabase(withCredentialsLine(creationScriptTemplate(), "SYSDBA", "masterkey"), seedScript(), path);
    fb::Connection c = fb::Connection::attach({path, "SYSDBA", "masterkey"});
    fb::Transaction t(c);
    t.executeImmediate("insert into EMPRESA (CODIGO, NOME, INTEGRADO_FO, CAMINHO_FO, NIT_COORDENADOR, "
                       "TRABALHO_COORDENADOR) values (1, 'EMPRESA DE TESTE', 'S', 'firma1', '12345678901', "
                       "'MARIA DA CONCEIÇÃO')");
    for (int s = 1; s <= kSectors; ++s)
        t.executeImmediate(QString("insert into SETOR (CODIGO, NOME) values (%1, 'SETOR %1')").arg(s));
    for (int f = 1; f <= kFunctions; ++f) {
        t.executeImmediate(QString("insert into FUNCAO (CODIGO, NOME, CBO) values (%1, 'FUNCAO %1', '724315')").arg(f));
        // Three exposures per function give 300 FUNCAO_EXPOSICAO rows; %2 numbers the noise level,
        // the dose and the CA of each exposure.
        for (int e = 1; e <= kExposuresPerFunction; ++e)
            t.executeImmediate(QString("insert into FUNCAO_EXPOSICAO (COD_FUNCAO, TIPO, FATOR_RISCO, INTESID_CONCENT, "
                                       "TECNICA_UTILIZADA, EPC_EFICAZ, EPI_EFICAZ, CA_EPI) values (%1, 'F', "
                                       "'RUIDO CONTINUO %2', '%2 dB(A)', 'DOSIMETRIA', 'S', 'S', '1234%2')")
                                   .arg(f)
                                   .arg(e));
    }
    t.commit();
    return path;
}

QString copyOf(const QString& templatePath, const QString& name) {
    const QString target = QFileInfo(templatePath).absolutePath() + u'/' + name;
    // QFile::copy does not overwrite an existing file, so the old copy is removed first and each
    // call yields a fresh copy of the template.
    QFile::remove(target);
    QFile::copy(templatePath, target);
    // The copy is left readable and writable by its owner, so that the embedded engine in this
    // process can write to it.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

}  // namespace payroll_bench
