// What vxppp-cli refuses before it works, said as the windows say it: an
// output that is not a regular file or a folder it cannot write (refused
// before anything is generated or written back), a damaged company
// database, and the engine's common refusals in Portuguese with the
// server's own words under "Detalhes".
#include "cli_company_test.h"
#include "data/fb/connection.h"
#include "data/fb/service_manager.h"
#include "data/refusal_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

class RefusalsCliTest : public CliCompanyTest {
protected:
    void SetUp() override {
        CliCompanyTest::SetUp();
        fb::Connection c = connect();
        for (const char* sql :
             {"insert into EMPRESA (CODIGO, NOME) values (1, 'ACME')", "insert into SETOR (CODIGO, NOME) values (1, 'SOLDA')",
              "insert into FUNCAO (CODIGO, NOME, CBO) values (1, 'SOLDADOR', '010105')",
              "insert into MOV (CODIGO, COD_EMPRESA, NOME, STATUS, SETOR_ATUAL) values (500, 1, 'JOSE', 'L', 1)",
              "insert into MOV_DESC (COD_MOV, DT_INICIAL, COD_SETOR, COD_FUNCAO) values (500, '2020-01-01', 1, 1)"})
            c.executeImmediate(QString::fromLatin1(sql));
    }

    int emitted() const { return committed("select count(*) from MOV where DT_EMISSAO is not null").toInt(); }
};

}  // namespace

TEST_F(RefusalsCliTest, AnOutputThatIsNoRegularFileOrAFolderThatCannotBeWrittenIsRefusedFirst) {
    const QString fifo = dir.filePath(QStringLiteral("saida.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString readOnly = dir.filePath(QStringLiteral("somente-leitura"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    const bool mounted = ::mount("tmpfs", QFile::encodeName(readOnly).constData(), "tmpfs", MS_RDONLY, "size=1m") == 0;
    const struct {
        QStringList arguments;
        QString reason;
    } cases[] = {
        {{"ppp", "--firma", "1", "--codigo", "500", "--pdf", fifo}, QStringLiteral("não é um arquivo comum")},
        // A folder is taken as the place of the file (it gets the name the preview proposes); a device is not.
        {{"listagem", "setor", "--firma", "1", "--html", "/dev/full"}, QStringLiteral("não é um arquivo comum")},
        {{"ppp", "--firma", "1", "--codigo", "500", "--pdf", dir.filePath(QStringLiteral("nao-existe/ppp.pdf"))},
         QStringLiteral("não existe")},
        {{"ppp", "--firma", "1", "--codigo", "500", "--pdf", readOnly + QStringLiteral("/ppp.pdf")},
         QStringLiteral("somente leitura")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        if (c.reason == u"somente leitura" && !mounted) continue;  // needs to mount a file system
        EXPECT_EQ(vxpppCli(c.arguments), 1);
        EXPECT_TRUE(err.contains(QStringLiteral("Não foi possível gravar o arquivo"))) << err.toStdString();
        EXPECT_TRUE(err.contains(c.reason)) << err.toStdString();
        EXPECT_EQ(out, QString());
        EXPECT_EQ(emitted(), 0) << "nothing written back";
    }
    struct stat still {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &still), 0);
    EXPECT_TRUE(S_ISFIFO(still.st_mode)) << "the pipe is not replaced";
    if (mounted) ::umount2(QFile::encodeName(readOnly).constData(), MNT_DETACH);
}

TEST_F(RefusalsCliTest, ADamagedCompanyDatabaseAndOneOutOfUseAreToldWithTheServersWords) {
    // Taken out of use (a restore is putting a copy in its place).
    fb::ServiceManager::attach({{}, kTestDbUser, kTestDbPassword}).shutDown(dbPath);
    EXPECT_EQ(vxpppCli({"verificar", "--firma", "1", "--todos"}), 1);
    EXPECT_TRUE(err.contains(kMsgBancoForaDeUso)) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Detalhes: ")) && err.contains(QStringLiteral("shutdown")))
        << err.toStdString();
    fb::ServiceManager::attach({{}, kTestDbUser, kTestDbPassword}).bringOnline(dbPath);

    // Cut to half its size.
    QFile file(dbPath);
    ASSERT_TRUE(file.resize(file.size() / 2));
    EXPECT_EQ(vxpppCli({"verificar", "--firma", "1", "--todos"}), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("O arquivo %1 não é um banco de dados da empresa ou está danificado.")
                                 .arg(QDir::toNativeSeparators(dbPath))))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Detalhes: "))) << err.toStdString();
}
