// The engine's own backup and restore, through the embedded engine's service
// manager: the same calls a Firebird server answers for a database on
// another machine.
#include "data/fb/connection.h"
#include "data/fb/db_error.h"
#include "data/fb/service_manager.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fb;

namespace {

const ServiceParams kEmbedded{{}, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")};

class ServiceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        CreateParams p;
        p.connection = {dir.filePath("origem.fdb"), kEmbedded.user, kEmbedded.password};
        source = Connection::create(p);
        source.executeImmediate("create table nota (codigo integer not null primary key, texto varchar(30))");
        Transaction t(source);
        t.executeImmediate("insert into nota values (1, 'AÇÃO GRAVADA')");
        t.commit();
    }

    // The backup's bytes, written to `file`.
    void backupTo(const QString& file) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ServiceManager::attach(kEmbedded).backup(dir.filePath("origem.fdb"), [&](const char* data, qsizetype size) {
            ASSERT_EQ(out.write(data, size), size);
        });
    }

    QTemporaryDir dir;
    Connection source;
};

}  // namespace

TEST_F(ServiceManagerTest, BackupStreamedToUsRestoresIntoADatabaseWithTheCommittedRows) {
    // Work not committed when the backup starts stays out of it.
    Transaction pending(source);
    pending.executeImmediate("insert into nota values (2, 'NAO CONFIRMADA')");

    backupTo(dir.filePath("copia.fbk"));
    ServiceManager::attach(kEmbedded).restore(dir.filePath("copia.fbk"), dir.filePath("restaurada.fdb"));

    Connection restored = Connection::attach({dir.filePath("restaurada.fdb"), kEmbedded.user, kEmbedded.password});
    Transaction t(restored);
    Statement s(t, "select codigo, texto from nota order by codigo");
    s.execute();
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.value("CODIGO").toInt(), 1);
    EXPECT_EQ(s.value("TEXTO").toString(), QStringLiteral("AÇÃO GRAVADA"));
    EXPECT_FALSE(s.fetch());
}

TEST_F(ServiceManagerTest, FailuresOfTheServiceAreErrors) {
    ServiceManager manager = ServiceManager::attach(kEmbedded);
    EXPECT_THROW(manager.backup(dir.filePath("nao-existe.fdb"), [](const char*, qsizetype) {}), DbError);

    // A restore never replaces a database: what was written after the
    // backup is still there.
    backupTo(dir.filePath("copia.fbk"));
    source.executeImmediate("insert into nota values (3, 'DEPOIS DA COPIA')");
    source.close();
    EXPECT_THROW(ServiceManager::attach(kEmbedded).restore(dir.filePath("copia.fbk"), dir.filePath("origem.fdb")),
                 DbError);
    Connection again = Connection::attach({dir.filePath("origem.fdb"), kEmbedded.user, kEmbedded.password});
    Transaction t(again);
    Statement s(t, "select count(*) from nota where codigo = 3");
    s.execute();
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.value(0).toInt(), 1);
}

