#pragma once

#include "data/fb/connection.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline const QString kTestDbUser = QStringLiteral("SYSDBA");
inline const QString kTestDbPassword = QStringLiteral("masterkey");

// A company database made once per test process through the program's own
// creation path (both scripts); tests work on copies of it.
QString companyDatabaseTemplate();

// Copies the template into `folder` under `fileName` and returns its path.
QString copyCompanyDatabase(const QString& folder, const QString& fileName = QStringLiteral("PPP00001.GDB"));

// A fresh company database per test.
class CompanyDbTest : public ::testing::Test {
protected:
    void SetUp() override;

    fb::Connection connect() const;

    QTemporaryDir dir;
    QString dbPath;
};
