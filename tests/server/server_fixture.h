#pragma once

#include "app_fixture.h"
#include "test_server.h"

#include "data/fb/connection.h"

#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// A program folder, as the app tests have, whose VxPPP.ini points at the
// private test server: ServidorNome is "127.0.0.1/port", BDNome a folder of
// this test on the server, and VXICON.INI holds the server's SYSDBA password.
// The program reaches its databases through the server only.
class ServerProgramTest : public ProgramFolderTest {
protected:
    void SetUp() override;

    // Another workstation's data module on the same company database.
    std::unique_ptr<TfrmDM> workstation(int number, ScriptedPrompts& prompts) const;

    // A connection of its own through the server.
    fb::Connection serverConnection(int number) const;
    // The first column of the first row of `sql`, as another workstation
    // reads it now (null without a row); `code` is bound to ":CODE".
    QVariant committedOnServer(int number, const QString& sql, const QVariant& code = {}) const;
    // Runs statements on a connection of its own and commits them.
    void runOnServer(int number, const QStringList& statements) const;

    // The company, a sector, a function and PPP 500 "JOSE" with one open
    // function period.
    void seedOnePpp(int number) const;

    void writePayrollCredentials(const QString& user, const QString& password);

    const TestServer& server = TestServer::fixture();
    std::unique_ptr<QTemporaryDir> serverFolder;
};
