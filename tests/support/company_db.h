#pragma once

#include "data/fb/connection.h"
#include "data/sDM.h"
#include "scripted_prompts.h"

#include <QString>
#include <QVariant>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline const QString kTestDbUser = QStringLiteral("SYSDBA");
inline const QString kTestDbPassword = QStringLiteral("masterkey");

// A company database made once per test process through the program's own
// creation path (both scripts); tests work on copies of it.
QString companyDatabaseTemplate();

// Copies the template into `folder` under `fileName` and returns its path.
QString copyCompanyDatabase(const QString& folder, const QString& fileName = QStringLiteral("PPP00001.GDB"));

// The first column of the first row of `sql` on `connection`, in a
// transaction of its own (null without a row); `code`, when given, is bound
// to ":CODE".
QVariant firstValue(fb::Connection& connection, const QString& sql, const QVariant& code = {});

// A fresh company database per test.
class CompanyDbTest : public ::testing::Test {
protected:
    void SetUp() override;

    fb::Connection connect() const;
    // What another workstation sees: the first column of the first row of
    // `sql`, read on a connection of its own (null without a row). `code`,
    // when given, is bound to ":CODE".
    QVariant committed(const QString& sql, const QVariant& code = {}) const;

    QTemporaryDir dir;
    QString dbPath;
};

// A fresh company database per test, reached through a data module whose
// prompts the test scripts.
class DataModuleDbTest : public CompanyDbTest {
public:  // tables of cases act on the fixture from lambdas
    void SetUp() override;
    void TearDown() override;

    void startDataModule();
    // Runs one statement on the shared transaction and commits it.
    void run(const QString& sql);

    ScriptedPrompts prompts;
    std::unique_ptr<TfrmDM> dm;
};
