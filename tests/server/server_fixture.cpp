#include "server_fixture.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"

#include <QFile>

void ServerProgramTest::SetUp() {
    ProgramFolderTest::SetUp();
    serverFolder = std::make_unique<QTemporaryDir>(server.dataFolder + QStringLiteral("/test-XXXXXX"));
    ASSERT_TRUE(serverFolder->isValid());
    databaseFolder = serverFolder->path();

    IniFile ini(programFolder + "/VxPPP.ini");
    ini.setValue("INTERBASE", "ServidorNome", server.serverName());
    ini.setValue("INTERBASE", "BDNome", databaseFolder + "/sis001.gdb");
    ini.save();
    writePayrollCredentials(server.user, server.password);
}

void ServerProgramTest::writePayrollCredentials(const QString& user, const QString& password) {
    QFile vxicon(payrollFolder + "/VXICON.INI");
    ASSERT_TRUE(vxicon.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vxicon.write("[GERAL]\r\nUC_USUARIO=" + user.toLatin1() + "\r\nUC_CHAVE=" + password.toLatin1() + "\r\n");
}

std::unique_ptr<TfrmDM> ServerProgramTest::workstation(int number, ScriptedPrompts& otherPrompts) const {
    auto dm = std::make_unique<TfrmDM>(otherPrompts, programFolder);
    dm->setDatabaseName(server.databaseName(databasePath(number)));
    return dm;
}

fb::Connection ServerProgramTest::serverConnection(int number) const {
    return fb::Connection::attach(
        {server.databaseName(databasePath(number)), server.user, server.password, QStringLiteral("ISO8859_1")});
}

QVariant ServerProgramTest::committedOnServer(int number, const QString& sql, const QVariant& code) const {
    fb::Connection connection = serverConnection(number);
    fb::Transaction transaction(connection);
    fb::Statement s(transaction, sql);
    if (!code.isNull()) s.setParameter(QStringLiteral("CODE"), code);
    s.execute();
    QVariant value;
    if (s.fetch()) {
        value = s.value(0);
        s.closeCursor();
    }
    return value;
}

void ServerProgramTest::runOnServer(int number, const QStringList& statements) const {
    fb::Connection connection = serverConnection(number);
    fb::Transaction transaction(connection);
    for (const QString& sql : statements) transaction.executeImmediate(sql);
    transaction.commit();
}
