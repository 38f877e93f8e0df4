// The rules of the field controls and lookups that need neither widgets nor
// a database: code padding, list values, date entries, the search statements
// and the focus colour setting.
#include "controls/TEDbComboBox.h"
#include "controls/TeDBEditData.h"
#include "controls/code_padding.h"
#include "data/date_entry.h"
#include "controls/input_aids.h"
#include "controls/search_grid.h"
#include "controls/search_queries.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

// invalid is the value padCode is expected to leave in its optional flag.
struct PadCase {
    const char* name;
    QString text;
    int width;
    QString padded;
    bool invalid;
};

TEST(PadCode, PadsTrimmedIntegersAndMakesNoCodeUpForEmptyOrWrongText) {
    // Width counts digits only: "-5" at width 5 becomes "-00005". Text longer than the width comes
    // back whole. Empty or blank text yields an empty code, while anything that isn't an integer
    // yields an empty code with the flag set.
    const PadCase cases[] = {
        {"empty at width 6", "", 6, "", false},
        {"blanks only", "   ", 5, "", false},
        {"plain number", "12", 6, "000012", false},
        {"blanks around", " 7 ", 5, "00007", false},
        {"leading zeros kept as value", "0042", 5, "00042", false},
        {"zero", "0", 5, "00000", false},
        {"letters", "abc", 6, "", true},
        {"digits and letters", "12a", 5, "", true},
        {"blank inside", "1 2", 5, "", true},
        {"wider than the field is not cut", "1234567", 5, "1234567", false},
        {"negative keeps its sign before the zeros", "-5", 5, "-00005", false},
    };
    for (const PadCase& c : cases) {
        // The flag starts at the opposite of the expected value, so each case shows that padCode
        // actually wrote it.
        bool invalid = !c.invalid;
        EXPECT_EQ(padCode(c.text, c.width, &invalid), c.padded) << c.name;
        EXPECT_EQ(invalid, c.invalid) << c.name;
    }
    // The flag pointer may be omitted.
    EXPECT_EQ(padCode("9", 3), QString("009")) << "the flag is optional";
}

// Trailing blanks are ignored on both sides, so "BR " and "BR" match each other; leading blanks
// are not ignored. The comparison is case-sensitive.
TEST(IndexOfValue, IgnoresTheBlanksThatPadCharColumns) {
    const QStringList values{"A", "BR ", "NA", ""};
    EXPECT_EQ(indexOfValue(values, "BR "), 1);
    EXPECT_EQ(indexOfValue(values, "BR"), 1);
    EXPECT_EQ(indexOfValue({"BR"}, "BR   "), 0);
    EXPECT_EQ(indexOfValue(values, "NA "), 2);
    EXPECT_EQ(indexOfValue(values, " NA"), -1) << "leading blanks are part of the value";
    EXPECT_EQ(indexOfValue(values, "a"), -1) << "case matters";
    EXPECT_EQ(indexOfValue(values, "X"), -1);
    EXPECT_EQ(indexOfValue({"A", "I"}, ""), -1) << "an empty column selects nothing";
}

// The hundred-year window starts fifty years before the current year. In 2026, 76 gives 1976 and
// 75 gives 2075. In 2051 the window runs from 2001 to 2100, so 0 gives 2100.
TEST(TwoDigitYears, FallInTheHundredYearsFromFiftyYearsBack) {
    const struct {
        int yy, currentYear, expected;
    } cases[] = {
        {65, 2015, 1965}, {64, 2015, 2064}, {15, 2015, 2015}, {0, 2015, 2000}, {99, 2015, 1999},
        {76, 2026, 1976}, {75, 2026, 2075}, {26, 2026, 2026}, {0, 2026, 2000}, {99, 2026, 1999},
        {50, 2000, 1950}, {49, 2000, 2049}, {0, 2050, 2000}, {99, 2050, 2099}, {0, 2051, 2100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandTwoDigitYear(c.yy, c.currentYear), c.expected) << c.yy << " in " << c.currentYear;
    // Only 0 to 99 are accepted; anything else throws std::invalid_argument.
    EXPECT_THROW(expandTwoDigitYear(100, 2026), std::invalid_argument);
    EXPECT_THROW(expandTwoDigitYear(-1, 2026), std::invalid_argument);
}

TEST(ReadDateEntry, TellsBlankFromCalendarDatesFromTheRest) {
    // Any mix of blanks and slashes, or nothing, counts as blank; these calls also use the default
    // current-year argument.
    EXPECT_EQ(readDateEntry("  /  /    ").kind, DateEntry::Blank);
    EXPECT_EQ(readDateEntry("//").kind, DateEntry::Blank);
    EXPECT_EQ(readDateEntry("").kind, DateEntry::Blank);
    const struct {
        const char* typed;
        QDate date;  // in 2026
    } dates[] = {
        {"29/02/2024", QDate(2024, 2, 29)},
        {"01/02/25  ", QDate(2025, 2, 1)},  // the mask's blanks after a two-digit year
        {"01/02/25", QDate(2025, 2, 1)},
        {"01/02/80", QDate(1980, 2, 1)},
        {"31/12/75", QDate(2075, 12, 31)},
        {"01/01/76", QDate(1976, 1, 1)},
        {"29/02/00", QDate(2000, 2, 29)},
    };
    for (const auto& c : dates) {
        const DateEntry entry = readDateEntry(c.typed, 2026);
        EXPECT_EQ(entry.kind, DateEntry::Valid) << c.typed;
        EXPECT_EQ(entry.date, c.date) << c.typed;
    }
    // Refused: impossible days and months, a blank year, a year of one or three digits, all zeros,
    // a blank inside the day, and a fourth part.
    for (const char* wrong : {"31/02/2024", "29/02/2023", "12/13/2024", "1 /03/2024", "12/03/    ", "00/00/0000",
                              "31/02/24  ", "12/03/2   ", "12/03/202 ", "99/99/9999", "12/03/2024/1"})
        EXPECT_EQ(readDateEntry(wrong, 2026).kind, DateEntry::Invalid) << wrong;
}

// The code is bound as text, so its leading zeros reach the query.
TEST(SearchQueries, CodeLookupBindsTheCode) {
    const SearchQuery q = buildCodeLookup("SELECT CODIGO, NOME FROM SETOR", "00003");
    EXPECT_EQ(q.sql, QString("SELECT CODIGO, NOME FROM SETOR\nWhere Codigo=:CODIGO"));
    EXPECT_EQ(q.params, (QVariantMap{{"CODIGO", "00003"}}));
}

// The upper bound is the text with ZZZ appended, so the Between range catches names that start
// with the text. The SQL is compared exactly, including the trailing blank after "Order by 1".
TEST(SearchQueries, DbeditSearchBetweenTheTextAndTheTextWithZZZInEitherOrder) {
    struct Case {
        const char* name;
        QString text;
        SearchOrder order;
        QString sql;
        QVariantMap params;
    };
    const QString base = "select codigo, nome from cbo";
    const QString between = "\nWhere Nome Between cast(:TEXTO as varchar(1000)) and cast(:TEXTO_FIM as varchar(1000)) ";
    const Case cases[] = {
        {"no text, by name", "", SearchOrder::Nome, base + "\nOrder by 2", {}},
        {"no text, by code", "", SearchOrder::Codigo, base + "\nOrder by 1 ", {}},
        {"text, by name", "MEC", SearchOrder::Nome, base + between + "Order by 2",
         {{"TEXTO", "MEC"}, {"TEXTO_FIM", "MECZZZ"}}},
        {"text, by code", "MEC", SearchOrder::Codigo, base + between + "Order by 1 ",
         {{"TEXTO", "MEC"}, {"TEXTO_FIM", "MECZZZ"}}},
        {"a quote stays in the value", "D'AGUA", SearchOrder::Nome,
         base + between + "Order by 2", {{"TEXTO", "D'AGUA"}, {"TEXTO_FIM", "D'AGUAZZZ"}}},
    };
    for (const Case& c : cases) {
        const SearchQuery q = buildDbeditSearch(base, c.text, c.order);
        EXPECT_EQ(q.sql, c.sql) << c.name;
        EXPECT_EQ(q.params, c.params) << c.name;
    }
}

// The first column is trimmed of blanks and line breaks and keeps its table qualifier.
TEST(SearchQueries, FirstColumnIsTheTextBetweenSelectAndTheFirstComma) {
    EXPECT_EQ(firstColumnName("select codigo, nome from setor"), QString("codigo"));
    EXPECT_EQ(firstColumnName("SELECT F.CODIGO,F.NOME FROM FUNCAO F"), QString("F.CODIGO"));
    EXPECT_EQ(firstColumnName("Select\n  CODIGO ,\n NOME from CBO"), QString("CODIGO"));
    EXPECT_EQ(firstColumnName("select codigo from setor"), QString("codigo")) << "a single column ends at FROM";
}

// A query without its own filter gets a new Where. One that has a filter gets an added "and
// (...)". Either way the comparison uses the query's first column, here s.codigo.
TEST(SearchQueries, EdPesquisaLookupAddsWhereOrAndsToTheQuerysOwnFilter) {
    SearchQuery q = buildEdPesquisaLookup("select codigo, nome from setor", "7");
    EXPECT_EQ(q.sql, QString("select codigo, nome from setor\nwhere codigo = :CODIGO"));
    EXPECT_EQ(q.params, (QVariantMap{{"CODIGO", "7"}}));

    q = buildEdPesquisaLookup("select s.codigo, s.nome from setor s Where s.codigo > 5", "x' or ''='");
    EXPECT_EQ(q.sql, QString("select s.codigo, s.nome from setor s Where s.codigo > 5\nand (s.codigo = :CODIGO)"));
    // The odd text only becomes the parameter's value; the statement is the same as for any other
    // code.
    EXPECT_EQ(q.params.value("CODIGO"), QVariant("x' or ''='"));
}

TEST(SearchQueries, EdunitSearchFiltersTheChosenColumnByItsUpperCaseStart) {
    const QString base = "select codigo, nome from setor";
    const QStringList columns{"CODIGO", "NOME"};
    struct Case {
        const char* name;
        QString sql;
        QString column;
        QString text;
        QString ordemIni;
        QString expected;
        QVariantMap params;
    };
    const QString like = "like cast(:TEXTO as varchar(1000))";
    // The text is upper-cased and followed by %, so "d'ág" binds "D'ÁG%". Without text, a
    // non-blank OrdemIni replaces the column in the Order by. With text, OrdemIni is ignored.
    const Case cases[] = {
        {"text", base, "NOME", "d'ág", "", base + "\nWhere upper(NOME) " + like + " Order by NOME",
         {{"TEXTO", "D'ÁG%"}}},
        {"text on a query that filters", base + " where codigo > 5", "NOME", "sol", "",
         base + " where codigo > 5\nand (upper(NOME) " + like + ") Order by NOME", {{"TEXTO", "SOL%"}}},
        {"no text orders by the column", base, "CODIGO", "", "", base + "\n Order by CODIGO", {}},
        {"no text orders by OrdemIni", base, "NOME", "", "2 desc", base + "\n Order by 2 desc", {}},
        {"a blank OrdemIni is no order", base, "NOME", "", "  ", base + "\n Order by NOME", {}},
        {"OrdemIni only without text", base, "NOME", "a", "2 desc", base + "\nWhere upper(NOME) " + like + " Order by NOME",
         {{"TEXTO", "A%"}}},
    };
    for (const Case& c : cases) {
        const SearchQuery q = buildEdunitSearch(c.sql, columns, c.column, c.text, c.ordemIni);
        EXPECT_EQ(q.sql, c.expected) << c.name;
        EXPECT_EQ(q.params, c.params) << c.name;
    }
}

// The column must match one of the given names exactly, case included, otherwise
// std::invalid_argument is thrown.
TEST(SearchQueries, EdunitSearchTakesOnlyAColumnOfTheQuery) {
    const QStringList columns{"CODIGO", "NOME"};
    EXPECT_THROW(buildEdunitSearch("select codigo, nome from setor", columns, "NOME) like 'A%' or (1=1", "a", ""),
                 std::invalid_argument);
    EXPECT_THROW(buildEdunitSearch("select codigo, nome from setor", columns, "nome", "a", ""), std::invalid_argument)
        << "the name exactly as the query gives it";
    // A column name that is no plain identifier is quoted, never pasted.
    const SearchQuery q = buildEdunitSearch("select 1 as \"Meu \"\"campo\", nome from setor",
                                            {"Meu \"campo", "NOME"}, "Meu \"campo", "", "");
    // The quotes inside the name are doubled and the name is wrapped in quotes.
    EXPECT_TRUE(q.sql.endsWith("\n Order by \"Meu \"\"campo\"")) << q.sql.toStdString();
}

// Names are matched without regard to case or surrounding blanks. "$" hex and plain decimal
// numbers are read in blue-green-red order, so 255 is red. Empty text gives the second argument,
// and an unknown name gives kClInfoBk.
TEST(FocusColour, ReadsColourNamesAndNumbers) {
    EXPECT_EQ(colourFromSetting("clInfoBk"), QColor(0xFF, 0xFF, 0xE1));
    EXPECT_EQ(colourFromSetting(" CLYELLOW "), QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(colourFromSetting("$0000FF00"), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(colourFromSetting("$00FF0000"), QColor(0x00, 0x00, 0xFF)) << "blue-green-red order";
    EXPECT_EQ(colourFromSetting("255"), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(colourFromSetting("", Qt::white), QColor(Qt::white));
    EXPECT_EQ(colourFromSetting("clNaoExiste"), kClInfoBk);
    EXPECT_EQ(colourFromSetting("-16777192"), kClInfoBk) << "system colour numbers fall back";
}

// Expects 0 and 2 to give the light blue, and 1 white.
TEST(StripedRows, OddRecordNumbersAreLightBlue) {
    EXPECT_EQ(stripedRowColour(0), QColor(223, 239, 255));
    EXPECT_EQ(stripedRowColour(1), QColor(Qt::white));
    EXPECT_EQ(stripedRowColour(2), QColor(223, 239, 255));
}

}  // namespace
