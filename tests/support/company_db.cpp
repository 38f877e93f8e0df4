/*
 * Sets up throwaway company databases for tests. One template is built per process through the
 * program's own creation scripts, and each test copies it into its fixture's temporary folder.
 * CompanyDbTest attaches to its copy directly, while DataModuleDbTest points a TfrmDM at the same
 * copy in SetUp and drops it in TearDown.
 */
#include "company_db.h"

#include "data/company_database_creation.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/schema_scripts.h"

#include <QFile>
#include <memory>
#include <stdexcept>

QString companyDatabaseTemplate() {
    static std::unique_ptr<QTemporaryDir> folder;
    static QString path;
    // An empty path means no template exists yet. If creation throws, path stays empty and the
    // next call tries again. The static folder keeps the file until the process ends.
    if (path.isEmpty()) {
        folder = std::make_unique<QTemporaryDir>();
        const QString target = folder->filePath(QStringLiteral("template.gdb"));
        createCompanyDatabase(withCredentialsLine(creationScriptTemplate(), kTestDbUser, kTestDbPassword),
                              seedScript(), target);
        path = target;
    }
    return path;
}

QString copyCompanyDatabase(const QString& folder, const QString& fileName) {
    const QString target = folder + u'/' + fileName;
    // QFile::copy does not overwrite an existing file, so a leftover copy is removed first.
    QFile::remove(target);
    if (!QFile::copy(companyDatabaseTemplate(), target))
        throw std::runtime_error("cannot copy the company database template");
    // Makes the copy readable and writable by its owner so the test can change it.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

void CompanyDbTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    dbPath = copyCompanyDatabase(dir.path());
}

fb::Connection CompanyDbTest::connect() const {
    return fb::Connection::attach({dbPath, kTestDbUser, kTestDbPassword, QStringLiteral("ISO8859_1")});
}

QVariant CompanyDbTest::committed(const QString& sql, const QVariant& code) const {
    // A second connection sees only committed work, not what the fixture's own connection still
    // holds open.
    fb::Connection other = connect();
    return firstValue(other, sql, code);
}

QVariant firstValue(fb::Connection& connection, const QString& sql, const QVariant& code) {
    fb::Transaction t(connection);
    fb::Statement s(t, sql);
    if (!code.isNull()) s.setParameter(QStringLiteral("CODE"), code);
    s.execute();
    QVariant value;
    if (s.fetch()) {
        value = s.value(0);
        s.closeCursor();
    }
    return value;
}

void DataModuleDbTest::SetUp() {
    CompanyDbTest::SetUp();
    startDataModule();
}

void DataModuleDbTest::TearDown() { dm.reset(); }

void DataModuleDbTest::startDataModule() {
    dm = std::make_unique<TfrmDM>(prompts, dir.path());
    dm->vgbusuarioBD = kTestDbUser;
    dm->vgbSenhaBD = kTestDbPassword;
    dm->setDatabaseName(dbPath);
}

void DataModuleDbTest::run(const QString& sql) {
    dm->IBTransaction1().executeImmediate(sql);
    dm->IBTransaction1().commitRetaining();
}
