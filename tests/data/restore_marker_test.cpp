// A company database a restore holds out of use, and one a killed restore
// left out of use: the opening of the company tells them apart.
#include "company_db.h"

#include "data/fb/db_error.h"
#include "data/fb/service_manager.h"
#include "data/refusal_messages.h"
#include "data/restore_marker.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

class RestoreMarkerTest : public DataModuleDbTest {
protected:
    // What a restore does first to the database it replaces.
    std::unique_ptr<RestoreMarker> takeOutOfUse() {
        auto marker = std::make_unique<RestoreMarker>(dbPath);
        fb::ServiceManager::attach({{}, kTestDbUser, kTestDbPassword}).shutDown(dbPath);
        return marker;
    }
};

}  // namespace

TEST_F(RestoreMarkerTest, ARestoreAtWorkKeepsTheCompanyOutAndAKilledOnesDatabaseComesBack) {
    std::unique_ptr<RestoreMarker> atWork = takeOutOfUse();
    // A second restore of the same database is refused.
    EXPECT_THROW(RestoreMarker second(dbPath), std::runtime_error);
    try {
        dm->openConnection();
        ADD_FAILURE() << "opened while a restore holds it";
    } catch (const fb::DbError& e) {
        EXPECT_EQ(refusalExplanation(QString::fromUtf8(e.what())), kMsgBancoForaDeUso);
    }
    EXPECT_TRUE(prompts.messages.empty());

    // The restore is killed: its lock goes with its process, while its
    // marker and the database's state stay.
    atWork.reset();
    QFile left(RestoreMarker::markerPath(dbPath));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();

    dm->openConnection();
    EXPECT_TRUE(dm->isConnected());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Information);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("foi posto em uso de novo"))) << prompts.messages[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(RestoreMarker::markerPath(dbPath)));
    run("insert into SETOR (NOME) values ('DE VOLTA')");

    // A database out of use for another reason (the administrator's gfix)
    // has no marker, and stays out of use.
    dm->closeConnection();
    prompts.messages.clear();
    fb::ServiceManager::attach({{}, kTestDbUser, kTestDbPassword}).shutDown(dbPath);
    EXPECT_THROW(dm->openConnection(), fb::DbError);
    EXPECT_TRUE(prompts.messages.empty());
    fb::ServiceManager::attach({{}, kTestDbUser, kTestDbPassword}).bringOnline(dbPath);
}
