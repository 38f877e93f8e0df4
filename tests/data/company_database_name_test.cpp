/*
 * Tests that companyDatabaseName builds a company's database path from the server name, the
 * configured BDNome path and the company number, and that companyNameFromArgument turns bars in an
 * argument into blanks. Both tests are table- or example-driven, and each case's name is printed
 * when its expectation fails.
 */
#include "data/company_database_name.h"

#include <gtest/gtest.h>

namespace {

// Only the file part of BDNome is replaced, by PPP, the trimmed number zero-padded to five digits,
// and .GDB. For example, " 7 " trims to 7 and pads to PPP00007.GDB. Any server other than exactly
// localhost, in any letter case, is written in front with a colon.
TEST(CompanyDatabaseName, FolderOfBDNomeWithThePaddedCompanyNumber) {
    const struct {
        const char* name;
        QString server, path, firma, expected;
    } cases[] = {
        {"local by path alone", "localhost", "C:\\dados\\sis001.gdb", "7", "C:\\dados\\PPP00007.GDB"},
        {"LOCALHOST in any letter case", "LocalHost", "C:\\dados\\sis001.gdb", "7", "C:\\dados\\PPP00007.GDB"},
        {"server prefix", "H", "e:\\vx\\bd\\sis\\sis001.gdb", "12", "H:e:\\vx\\bd\\sis\\PPP00012.GDB"},
        {"blanks around the number", "LOCALHOST", "C:\\dados\\sis001.gdb", " 7 ", "C:\\dados\\PPP00007.GDB"},
        {"longer numbers used whole", "LOCALHOST", "C:\\dados\\sis001.gdb", "123456", "C:\\dados\\PPP123456.GDB"},
        {"exactly five digits", "LOCALHOST", "C:\\dados\\sis001.gdb", "54321", "C:\\dados\\PPP54321.GDB"},
        {"leading zeros: the same file as without", "LOCALHOST", "C:\\dados\\sis001.gdb", "007", "C:\\dados\\PPP00007.GDB"},
        {"empty number", "LOCALHOST", "C:\\dados\\sis001.gdb", "", "C:\\dados\\PPP00000.GDB"},
        {"unix path", "LOCALHOST", "/home/u/.local/share/VxPPP/bd/sis001.gdb", "1",
         "/home/u/.local/share/VxPPP/bd/PPP00001.GDB"},
        {"unix path on a server", "srv", "/var/lib/vx/sis001.gdb", "3", "srv:/var/lib/vx/PPP00003.GDB"},
        {"local file without a folder", "LOCALHOST", "sis001.gdb", "1", "PPP00001.GDB"},
        {"server file without a folder: the server prefix is the folder", "H", "sis001.gdb", "1",
         "H:PPP00001.GDB"},
        {"drive without a folder", "LOCALHOST", "C:sis001.gdb", "2", "C:PPP00002.GDB"},
        {"a server named like localhost is not local", "localhost2", "/bd/sis001.gdb", "1",
         "localhost2:/bd/PPP00001.GDB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(companyDatabaseName(c.server, c.path, c.firma), c.expected) << c.name;
}

// Each bar becomes exactly one blank, so leading, trailing and doubled bars keep their count, and
// accented letters pass through unchanged.
TEST(CompanyNameFromArgument, BarsStandForBlanks) {
    EXPECT_EQ(companyNameFromArgument("PADARIA|BOM|PAO"), "PADARIA BOM PAO");
    EXPECT_EQ(companyNameFromArgument("|A||B|"), " A  B ");
    EXPECT_EQ(companyNameFromArgument(QStringLiteral("AÇOUGUE SÃO JOÃO")), QStringLiteral("AÇOUGUE SÃO JOÃO"));
}

}  // namespace
