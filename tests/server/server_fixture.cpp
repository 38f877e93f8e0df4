/*
 * Prepares each server test: a fresh folder inside the test server's data folder, a VxPPP.ini that
 * points the program at the server and at a database in that folder, and payroll credentials for
 * the server user. The helpers each open a connection of their own to a company database through
 * the server, so they read only committed data and commit what they write before returning.
 */
#include "server_fixture.h"

#include "company_db.h"

#include "data/fb/transaction.h"
#include "data/ini_file.h"

#include <QFile>

void ServerProgramTest::SetUp() {
    ProgramFolderTest::SetUp();
    // The XXXXXX template gives each test a unique folder inside the server's data folder, which
    // QTemporaryDir removes when it is destroyed.
    serverFolder = std::make_unique<QTemporaryDir>(server.dataFolder + QStringLiteral("/test-XXXXXX"));
    ASSERT_TRUE(serverFolder->isValid());
    databaseFolder = serverFolder->path();

    IniFile ini(programFolder + "/VxPPP.ini");
    ini.setValue("INTERBASE", "ServidorNome", server.serverName());
    ini.setValue("INTERBASE", "BDNome", databaseFolder + "/sis001.gdb");
    ini.save();
    // The right credentials are written by default; a test may overwrite them with wrong ones.
    writePayrollCredentials(server.user, server.password);
}

void ServerProgramTest::seedOnePpp(int number) const {
    runOnServer(number, {"insert into EMPRESA (CODIGO, NOME) values (1, 'ACME')",
                         "insert into SETOR (CODIGO, NOME) values (1, 'SOLDA')",
                         "insert into FUNCAO (CODIGO, NOME, CBO) values (1, 'SOLDADOR', '010105')",
                         "insert into MOV (CODIGO, COD_EMPRESA, NOME, STATUS) values (500, 1, 'JOSE', 'L')",
                         "insert into MOV_DESC (COD_MOV, DT_INICIAL, COD_SETOR, COD_FUNCAO) "
                         "values (500, '2020-01-01', 1, 1)"});
}

void ServerProgramTest::writePayrollCredentials(const QString& user, const QString& password) {
    QFile vxicon(payrollFolder + "/VXICON.INI");
    ASSERT_TRUE(vxicon.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Latin-1 text with CRLF line ends; the Truncate mode on open replaces any earlier contents.
    vxicon.write("[GERAL]\r\nUC_USUARIO=" + user.toLatin1() + "\r\nUC_CHAVE=" + password.toLatin1() + "\r\n");
}

std::unique_ptr<TfrmDM> ServerProgramTest::workstation(int number, ScriptedPrompts& otherPrompts) const {
    auto dm = std::make_unique<TfrmDM>(otherPrompts, programFolder);
    dm->setDatabaseName(server.databaseName(databasePath(number)));
    return dm;
}

fb::Connection ServerProgramTest::serverConnection(int number) const {
    // Every fixture connection uses the ISO8859_1 character set.
    return fb::Connection::attach(
        {server.databaseName(databasePath(number)), server.user, server.password, QStringLiteral("ISO8859_1")});
}

QVariant ServerProgramTest::committedOnServer(int number, const QString& sql, const QVariant& code) const {
    fb::Connection connection = serverConnection(number);
    return firstValue(connection, sql, code);
}

void ServerProgramTest::runOnServer(int number, const QStringList& statements) const {
    fb::Connection connection = serverConnection(number);
    fb::Transaction transaction(connection);
    // All statements run in one transaction; if one of them throws, commit is never reached.
    for (const QString& sql : statements) transaction.executeImmediate(sql);
    transaction.commit();
}
