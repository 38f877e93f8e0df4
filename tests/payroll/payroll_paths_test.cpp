/*
 * Tests the payroll path helpers and the index-key lookup by feeding them text pairs and a
 * temporary folder tree. The path helpers turn Windows-style text into slash-separated paths,
 * build a company folder, derive the shared "FIRMA0" folder and find an existing folder regardless
 * of letter case. The folder lookup is checked against real directories, because it depends on
 * what exists on disk. The index lookup maps index file names to their key expressions.
 */
#include "payroll/index_keys.h"
#include "payroll/payroll_paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PayrollPaths, WindowsTextsBecomeLocalPaths) {
    // Backslashes become slashes and doubled separators collapse to one, so "C:\\vx\\\\firma7\\"
    // gives "C:/vx/firma7/". A leading pair stays doubled, and a trailing separator is kept.
    const std::vector<std::pair<QString, QString>> cases = {
        {"C:\\vx\\firma7", "C:/vx/firma7"},
        {"/data/vx\\firma7", "/data/vx/firma7"},
        {"/srv/vx/", "/srv/vx/"},
        {"\\\\servidor\\vx\\firma7", "//servidor/vx/firma7"},  // a network path keeps its "//"
        {"C:\\vx\\\\firma7\\", "C:/vx/firma7/"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(payroll::payrollPath(text), expected) << text.toStdString();
}

TEST(PayrollPaths, FolderIsTheIniValueImmediatelyFollowedByTheCompanyPath) {
    // The two parts are joined with no separator of their own, and then normalized: "C:\\vx\\"
    // plus "firma7" gives "C:/vx/firma7", and "/srv/vx/" plus "\\firma3" collapses to one slash.
    EXPECT_EQ(payroll::payrollFolder("C:\\vx\\", "firma7"), "C:/vx/firma7");
    EXPECT_EQ(payroll::payrollFolder("/srv/vx", "/firma12"), "/srv/vx/firma12");
    EXPECT_EQ(payroll::payrollFolder("/srv/vx/", "\\firma3"), "/srv/vx/firma3");
    EXPECT_EQ(payroll::payrollFolder("/srv/vx", "firma7"), "/srv/vxfirma7");  // no separator is invented
}

// The path is cut at its first "firma", in any letter case, and "FIRMA0" replaces everything from
// there on. A path with no "firma" yields the bare relative "FIRMA0".
TEST(PayrollPaths, SharedFunctionsFolderReplacesFromTheFirstFirma) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"C:\\vx\\firma7", "C:/vx/FIRMA0"},
        {"/srv/vx/Firma12/", "/srv/vx/FIRMA0"},
        {"/srv/firmas/vx/firma7", "/srv/FIRMA0"},  // the first occurrence, even inside a longer name
        {"/srv/vx/empresa7", "FIRMA0"},            // none: the relative folder
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(payroll::sharedFunctionsFolder(path), expected) << path.toStdString();
}

TEST(PayrollPaths, FolderFoundWithoutRegardToLetterCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("vx/firma0"));
    // Only the part below dir.path() differs in case, and the folder's own spelling on disk is
    // returned. With a trailing backslash the result has no trailing slash, while a trailing "/"
    // is kept, as the next line shows.
    EXPECT_EQ(payroll::resolveFolder(dir.path() + "\\VX\\FIRMA0\\"), dir.path() + "/vx/firma0");
    EXPECT_EQ(payroll::resolveFolder(dir.path() + "/vx/firma0/"), dir.path() + "/vx/firma0/");
    // A folder that does not exist resolves to "", and an empty text resolves to the current
    // folder ".".
    EXPECT_EQ(payroll::resolveFolder(dir.path() + "/vx/firma1"), "");
    EXPECT_EQ(payroll::resolveFolder(""), ".");
}

// Names match in any letter case, with or without ".CDX", and an unknown index name gives "".
TEST(PayrollPaths, KnownIndexFilesMapToTheirKeys) {
    EXPECT_EQ(payroll::indexKeyExpression("FOCODSEC"), "CODIGO_SEC");
    EXPECT_EQ(payroll::indexKeyExpression("focodfun.cdx"), "CODIGO_FUN");
    EXPECT_EQ(payroll::indexKeyExpression("FONOMFUN"), "NOME_FUN");
    EXPECT_EQ(payroll::indexKeyExpression("FODATFUN.CDX"), "DTOS(DT_ADM_FUN)");
    EXPECT_EQ(payroll::indexKeyExpression("FOXYZ"), "");
}

}  // namespace
