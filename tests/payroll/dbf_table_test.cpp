/*
 * Tests DbfTable on fixture tables. It covers reading each field type, conversion and
 * missing-field errors, and walking records in file order. It also covers ordering by keys or by
 * named indexes with ties in record order, locate in the current order, and hiding deleted records
 * through HideDeleted, even on tables already open. Row-indexed access, choosing the code page
 * from the header or from the text, and opening from bytes in memory are tested too. Most tests
 * rewrite the six employees to FUNCIONA.DBF through employees().
 */
#include "dbf_fixture.h"
#include "payroll_test_support.h"

#include "payroll/dbf_table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using payroll::DbfTable;
using payroll::LocateOptions;

namespace {

// Employees whose codes, names and admission dates give different orders,
// with ties, blanks, a negative code and an accented name ("ÁLVARO" in ISO8859_1).
const std::vector<dbf_fixture::Field> kEmployeeFields = {
    {"CODIGO_FUN", 'N', 6},
    {"NOME_FUN", 'C', 30},
    {"DT_ADM_FUN", 'D', 8},
    {"SITUAC_FUN", 'C', 1},
};
// The trailing numbers are 1-based record numbers. Records 3 and 5 tie on code and name and differ
// only by date. Record 4's blank code counts as 0.
const std::vector<dbf_fixture::Row> kEmployees = {
    {"12", "MARIA DA SILVA", "20200101", ""},  // 1
    {"-5", "ANA", "20191231", "D"},            // 2
    {"9", "JOSE", "", ""},                     // 3
    {"", "\xC1LVARO", "20200101", ""},         // 4
    {"9", "JOSE", "20200101", ""},             // 5
    {"100", "ana", "20050315", ""},            // 6
};

class DbfTableTest : public ::testing::Test {
protected:
    QString folder() const { return dir_.path(); }

    // Writes the file again on each call, so every test gets its own deleted flags and opens a
    // fresh table.
    DbfTable employees(const std::vector<int>& deleted = {}) {
        dbf_fixture::writeTable(dir_.filePath("FUNCIONA.DBF"), kEmployeeFields, kEmployees, deleted);
        return DbfTable(folder(), "FUNCIONA");
    }

    QTemporaryDir dir_;
};

TEST_F(DbfTableTest, ReadsEachFieldTypeAsTheCallersExpect) {
    const std::vector<dbf_fixture::Field> fields = {
        {"TEXTO", 'C', 10}, {"NUM", 'N', 5}, {"DEC", 'N', 8, 2}, {"DATA", 'D', 8}, {"LOGICO", 'L', 1},
    };
    dbf_fixture::writeTable(dir_.filePath("VALORES.DBF"), fields,
                            {
                                {"  AB", "42", "12.50", "20240229", "T"},
                                {"JO\xC3O", "-7", "-0.40", "19991231", "F"},
                                {"", "", "", "", ""},
                                {"123", nullptr, nullptr, nullptr, nullptr},
                            });
    // A lower-case name without an extension still finds VALORES.DBF.
    DbfTable table(folder(), "valores");

    // Leading blanks of a text are data, trailing ones padding; names in any case.
    EXPECT_EQ(table.text("texto"), "  AB");
    EXPECT_EQ(table.integer("Num"), 42);
    EXPECT_EQ(table.text("NUM"), "42");
    // A decimal number read as an integer is rounded: 12.50 gives 13, and -0.40 below gives 0.
    EXPECT_EQ(table.integer("DEC"), 13);
    EXPECT_EQ(table.text("DEC"), "12.50");
    EXPECT_EQ(table.date("DATA"), QDate(2024, 2, 29));
    // As text, a date is shown day first, while date() returns it as a QDate.
    EXPECT_EQ(table.text("DATA"), "29/02/2024");
    EXPECT_EQ(table.text("LOGICO"), "T");
    EXPECT_FALSE(table.isBlank("NUM"));

    table.next();
    EXPECT_EQ(table.text("TEXTO"), QString::fromUtf8("JOÃO"));  // ISO8859_1 bytes, untranslated
    EXPECT_EQ(table.integer("NUM"), -7);
    EXPECT_EQ(table.integer("DEC"), 0);
    EXPECT_EQ(table.date("DATA"), QDate(1999, 12, 31));

    // Blank as the payroll program leaves it, and shapelib's own null.
    for (int record : {3, 4}) {
        SCOPED_TRACE(record);
        table.next();
        ASSERT_EQ(table.recNo(), record);
        for (const char* name : {"NUM", "DEC", "DATA", "LOGICO"}) {
            EXPECT_TRUE(table.isBlank(name)) << name;
            EXPECT_EQ(table.text(name), "") << name;
        }
        EXPECT_EQ(table.integer("NUM"), 0);
        EXPECT_TRUE(table.date("DATA").isNull());
    }
    // Still on record 4: a text field whose content is digits converts to an integer.
    EXPECT_EQ(table.integer("TEXTO"), 123);  // a text holding a number

    table.next();
    ASSERT_TRUE(table.eof());
    // Past the last record, recNo is 0 and every reader returns an empty value instead of
    // throwing.
    EXPECT_EQ(table.recNo(), 0);
    EXPECT_EQ(table.text("TEXTO"), "");
    EXPECT_EQ(table.integer("NUM"), 0);
    EXPECT_TRUE(table.date("DATA").isNull());
}

TEST_F(DbfTableTest, ValueThatDoesNotConvertIsAnErrorNamingFieldAndTable) {
    dbf_fixture::writeTable(dir_.filePath("VALORES.DBF"), {{"TEXTO", 'C', 5}, {"NUM", 'N', 12}, {"DATA", 'D', 8}},
                            {{"ABC", "99999999999", "20231345"}});
    DbfTable table(folder(), "VALORES.DBF");

    EXPECT_EQ(errorOf([&] { table.integer("TEXTO"); }),
              QString::fromUtf8("Valor \"ABC\" do campo TEXTO na tabela VALORES.DBF não é um número inteiro"));
    // 99999999999 exceeds the 32-bit maximum of 2147483647, which gets its own wording.
    EXPECT_EQ(errorOf([&] { table.integer("NUM"); }),
              QString::fromUtf8("Valor \"99999999999\" do campo NUM na tabela VALORES.DBF não é um número inteiro "
                                "que caiba em 32 bits"));
    // 20231345 has month 13, so it is not a valid date.
    EXPECT_EQ(errorOf([&] { table.date("DATA"); }),
              QString::fromUtf8("Valor \"20231345\" do campo DATA na tabela VALORES.DBF não é uma data"));
    EXPECT_EQ(table.text("DATA"), "20231345");  // shown as stored rather than hidden
}

TEST_F(DbfTableTest, MissingFieldIsAnErrorNamingFieldAndTable) {
    DbfTable table = employees();
    const QString expected = QString::fromUtf8("Campo CODIGO_SEC não existe na tabela FUNCIONA.DBF");
    EXPECT_EQ(errorOf([&] { table.text("CODIGO_SEC"); }), expected);
    EXPECT_EQ(errorOf([&] { table.setOrder({"CODIGO_SEC"}); }), expected);
    EXPECT_EQ(errorOf([&] { table.locate("CODIGO_SEC", "1"); }), expected);
    // A known index whose key names a missing field reports that field, while an unknown index
    // name reports the index.
    EXPECT_EQ(errorOf([&] { table.openIndexes({"FOCODFUN", "FOCODSEC"}); }), expected);
    EXPECT_EQ(errorOf([&] { table.openIndexes({"FOCODFUN", "FOXYZ"}); }),
              QString::fromUtf8("Índice FOXYZ desconhecido para a tabela FUNCIONA.DBF"));
    EXPECT_FALSE(table.hasField("CODIGO_SEC"));
    EXPECT_TRUE(table.hasField("codigo_fun"));
}

TEST_F(DbfTableTest, WalksRecordsInFileOrderUntilEof) {
    DbfTable table = employees();
    EXPECT_EQ(table.recordCount(), 6);
    EXPECT_FALSE(table.isEmpty());
    // Opening the table positions it on record 1.
    EXPECT_EQ(table.recNo(), 1);  // an open table stands on its first record
    EXPECT_EQ(visitedRecords(table), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // visitedRecords leaves the table at the end, and another next() keeps it there.
    table.next();  // past the end stays at the end
    EXPECT_TRUE(table.eof());
    table.first();
    EXPECT_EQ(table.text("NOME_FUN"), "MARIA DA SILVA");
}

TEST_F(DbfTableTest, EmptyTableIsAtEofFromTheStart) {
    dbf_fixture::writeTable(dir_.filePath("DADOS.DBF"), {{"CODIGO", 'C', 6}}, {});
    DbfTable table(folder(), "DADOS");
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.recNo(), 0);
    EXPECT_EQ(table.text("CODIGO"), "");
    // Even an empty key finds nothing when there are no records.
    EXPECT_FALSE(table.locate("CODIGO", ""));
}

struct OrderCase {
    const char* name;
    QStringList keys;
    // When indexes is not empty, the test opens them and ignores keys.
    QStringList indexes;  // used instead of keys when not empty
    std::vector<int> expected;
};

class DbfTableOrderTest : public DbfTableTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DbfTableOrderTest, SortsOnTheIndexKeyWithTiesInRecordOrder) {
    const OrderCase& c = GetParam();
    DbfTable table = employees();
    // Moves off record 1 first, so the check below proves that a new order resets the position.
    table.next();
    if (c.indexes.isEmpty())
        table.setOrder(c.keys);
    else
        table.openIndexes(c.indexes);
    EXPECT_EQ(table.recNo(), c.expected.front());  // a new order starts at its first record
    EXPECT_EQ(visitedRecords(table), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DbfTableOrderTest,
    ::testing::Values(
        // Numbers by value: "-5" and blank (0) first, which their bytes would not give.
        OrderCase{"number", {"CODIGO_FUN"}, {}, {2, 4, 3, 5, 1, 6}},
        // Text by raw bytes: upper case before lower, "Á" (0xC1) after both.
        OrderCase{"text", {"nome_fun"}, {}, {2, 3, 5, 1, 6, 4}},
        // Dates by time, blank first: 31/12/2019 before 01/01/2020.
        OrderCase{"date", {"DTOS(DT_ADM_FUN)"}, {}, {3, 6, 2, 1, 4, 5}},
        OrderCase{"two keys", {"DT_ADM_FUN", "NOME_FUN"}, {}, {3, 6, 2, 5, 1, 4}},
        OrderCase{"record order", {}, {}, {1, 2, 3, 4, 5, 6}},
        // The first index opened sets the order.
        OrderCase{"editor indexes", {}, {"FODATFUN", "FONOMFUN", "FOCODFUN"}, {3, 6, 2, 1, 4, 5}},
        OrderCase{"import indexes", {}, {"focodfun.cdx", "FONOMFUN", "FODATFUN"}, {2, 4, 3, 5, 1, 6}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) {
        std::string name = info.param.name;
        // Spaces become underscores because gtest test names must not contain spaces.
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST_F(DbfTableTest, LocateFindsTheFirstMatchInTheCurrentOrder) {
    DbfTable table = employees();
    const LocateOptions anyCase{.caseInsensitive = true};
    const LocateOptions prefixAnyCase{.caseInsensitive = true, .partialKey = true};

    // Both ANA (2) and ana (6) match; record 2 wins because it comes first in file order.
    EXPECT_TRUE(table.locate("nome_fun", "ana", anyCase));
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_TRUE(table.locate("NOME_FUN", QString::fromUtf8("álv"), prefixAnyCase));
    EXPECT_EQ(table.recNo(), 4);
    // Finding record 3 after standing on 4 shows that each search starts from the top of the
    // current order, not from the current record.
    EXPECT_TRUE(table.locate("NOME_FUN", "jo", prefixAnyCase));
    EXPECT_EQ(table.recNo(), 3);
    // A date key is given as day/month/year text.
    EXPECT_TRUE(table.locate("DT_ADM_FUN", "31/12/2019"));
    EXPECT_EQ(table.recNo(), 2);

    table.openIndexes({"FODATFUN"});
    EXPECT_TRUE(table.locate("NOME_FUN", "ana", anyCase));
    EXPECT_EQ(table.recNo(), 6);  // admitted 2005, ahead of ANA's 2019

    table.setOrder({"CODIGO_FUN"});
    // A partial key on a number matches its text: "1" finds 12 (record 1) before 100, which comes
    // later in code order.
    EXPECT_TRUE(table.locate("CODIGO_FUN", "1", {.partialKey = true}));
    EXPECT_EQ(table.recNo(), 1);  // 12 comes before 100 by code

    // Without the options the text must match exactly; a miss stays put.
    EXPECT_FALSE(table.locate("NOME_FUN", "jo", {.partialKey = true}));
    EXPECT_FALSE(table.locate("NOME_FUN", "JOS"));
    table.locate("CODIGO_FUN", "100");
    // After a miss the table stays on record 6, the record found just before.
    EXPECT_FALSE(table.locate("NOME_FUN", "PEDRO", prefixAnyCase));
    EXPECT_EQ(table.recNo(), 6);
    EXPECT_FALSE(table.eof());
}

TEST_F(DbfTableTest, DeletedRecordsAreShownUntilHidingIsSwitchedOn) {
    const std::vector<int> deleted = {0, 3, 5};  // records 1, 4 and 6, first and last included
    {
        HideDeleted show(false);
        DbfTable table = employees(deleted);
        // With hiding off, deleted records are counted, visited and found like any other.
        EXPECT_EQ(table.recordCount(), 6);
        EXPECT_EQ(visitedRecords(table), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        table.first();
        EXPECT_TRUE(table.isDeleted());
        EXPECT_TRUE(table.locate("NOME_FUN", "ana"));
        EXPECT_EQ(table.recNo(), 6);
    }
    {
        HideDeleted hide(true);
        DbfTable table = employees(deleted);
        // With hiding on, the table opens on the first visible record.
        EXPECT_EQ(table.recNo(), 2);
        EXPECT_EQ(table.recordCount(), 3);
        EXPECT_EQ(visitedRecords(table), (std::vector<int>{2, 3, 5}));
        // The only exact "ana" is record 6, which is deleted, so only the case-insensitive search
        // succeeds, finding ANA (2).
        EXPECT_FALSE(table.locate("NOME_FUN", "ana"));
        EXPECT_TRUE(table.locate("NOME_FUN", "ana", {.caseInsensitive = true}));
        EXPECT_EQ(table.recNo(), 2);
        table.openIndexes({"FOCODFUN"});
        // The code order of the visible records happens to be their file order: -5, 9, 9.
        EXPECT_EQ(visitedRecords(table), (std::vector<int>{2, 3, 5}));
    }
}

TEST_F(DbfTableTest, HidingAppliesToTablesAlreadyOpen) {
    HideDeleted show(false);
    DbfTable table = employees({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(table.recordCount(), 6);
    HideDeleted hide(true);
    // Switching hiding on after the table was opened hides all six deleted records.
    EXPECT_TRUE(table.isEmpty());
    table.first();
    EXPECT_TRUE(table.eof());
}

TEST_F(DbfTableTest, RowsFollowTheOrderAndSkipHiddenRecords) {
    HideDeleted hide(true);
    DbfTable table = employees({1, 3});  // records 2 and 4
    table.openIndexes({"FOCODFUN"});     // visible by code: 3, 5, 1, 6
    const int name = table.fieldIndex("NOME_FUN");

    // Visible records by code are 3, 5, 1, 6, at rows 0 to 3; row numbers count only visible
    // records in the current order.
    ASSERT_EQ(table.recordCount(), 4);
    EXPECT_EQ(table.textAt(0, name), "JOSE");
    EXPECT_EQ(table.textAt(2, name), "MARIA DA SILVA");
    EXPECT_EQ(table.textAt(3, name), "ana");
    // A row past the end reads as empty text.
    EXPECT_EQ(table.textAt(4, name), "");

    table.setRow(2);
    // Row 2 is record 1 in this order.
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_EQ(table.row(), 2);
    table.next();
    EXPECT_EQ(table.row(), 3);
    table.next();
    // Past the last row, row() is -1.
    EXPECT_EQ(table.row(), -1);
    // An out-of-range row leaves the table at the end.
    table.setRow(9);
    EXPECT_TRUE(table.eof());
}

TEST_F(DbfTableTest, TextIsReadInTheCodePageTheHeaderNames) {
    // "JOÃO CONCEIÇÃO" as each code page stores it; the same bytes under
    // ISO8859_1 read "JOÇO CONCEI\x80ÇO".
    struct Case {
        const char* name;
        unsigned char languageDriver;
        const char* stored;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"DOS 850", 0x02, "JO\xC7O CONCEI\x80\xC7O", QString::fromUtf8("JOÃO CONCEIÇÃO")},
        {"DOS 860", 0x24, "JO\x8EO CONCEI\x80\x8EO", QString::fromUtf8("JOÃO CONCEIÇÃO")},
        {"DOS 437", 0x01, "CONCEI\x80\x82O", QString::fromUtf8("CONCEIÇéO")},
        {"Windows 1252", 0x03, "JO\xC3O \x80 10", QString::fromUtf8("JOÃO € 10")},
        {"none named", 0x00, "JO\xC3O CONCEI\xC7\xC3O", QString::fromUtf8("JOÃO CONCEIÇÃO")},
        // A DOS program that did not mark its table: the text says it is 850.
        {"none named, DOS text", 0x00, "JO\xC7O CONCEI\x80\xC7O", QString::fromUtf8("JOÃO CONCEIÇÃO")},
        {"one we do not know", 0x64, "JO\xC3O", QString::fromUtf8("JOÃO")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dbf_fixture::writeTable(dir_.filePath("FUNCIONA.DBF"), {{"CODIGO_FUN", 'N', 6}, {"NOME_FUN", 'C', 30}},
                                {{"1", "ANA"}, {"7", c.stored}}, {}, c.languageDriver);
        DbfTable table(folder(), "FUNCIONA");
        table.next();
        EXPECT_EQ(table.text("NOME_FUN"), c.expected);
        // The same decoded text must come from both the current-record reader and the row reader.
        EXPECT_EQ(table.textAt(1, table.fieldIndex("NOME_FUN")), c.expected);
        // The lookup's quick locate compares what the user sees.
        table.first();
        // A lower-cased, four-character prefix of the decoded text finds record 2, so locate
        // compares decoded text.
        EXPECT_TRUE(table.locate("NOME_FUN", c.expected.left(4).toLower(), {.caseInsensitive = true, .partialKey = true}));
        EXPECT_EQ(table.recNo(), 2);
    }
}

TEST_F(DbfTableTest, AnUnmarkedTableIsReadAs850OnlyWhenItsTextReadsAsLettersThere) {
    struct Case {
        const char* name;
        std::vector<const char*> names;
        QString expectedPage;
        QString firstName;
    };
    const std::vector<Case> cases = {
        {"DOS upper case", {"JOS\x90 ANT\xE2NIO", "GON\x80" "ALVES"}, "850 (DOS)", QString::fromUtf8("JOSÉ ANTÔNIO")},
        {"DOS mixed case", {"Jos\x82 Ant\x93nio", "Gon\x87" "alves"}, "850 (DOS)", QString::fromUtf8("José Antônio")},
        {"Windows upper case", {"JOS\xC9 ANT\xD4NIO", "GON\xC7" "ALVES"}, "ISO 8859-1 (Windows)",
         QString::fromUtf8("JOSÉ ANTÔNIO")},
        {"Windows mixed case", {"Jos\xE9 Ant\xF4nio", "Jo\xE3o"}, "ISO 8859-1 (Windows)", QString::fromUtf8("José Antônio")},
        // "JOÃO" alone reads as a name either way (Ã in 850 is Ç as stored):
        // nothing tips it, and the text stays as stored.
        {"undecided", {"JO\xC7O"}, "ISO 8859-1 (Windows)", QString::fromUtf8("JOÇO")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<dbf_fixture::Row> rows;
        // The first name gets code 1 and every later one code 2.
        for (size_t i = 0; i < c.names.size(); ++i) rows.push_back({i == 0 ? "1" : "2", c.names[i]});
        dbf_fixture::writeTable(dir_.filePath("FUNCIONA.DBF"), {{"CODIGO_FUN", 'N', 6}, {"NOME_FUN", 'C', 30}}, rows, {},
                                0x00);
        DbfTable table(folder(), "FUNCIONA");
        // guessed() is true whenever the unmarked table holds text outside ASCII; description()
        // names the page that was chosen.
        EXPECT_TRUE(table.codePage().guessed());
        EXPECT_EQ(table.codePage().description(), c.expectedPage);
        EXPECT_EQ(table.text("NOME_FUN"), c.firstName);
    }
    // Plain ASCII says nothing, and there is nothing to choose.
    dbf_fixture::writeTable(dir_.filePath("FUNCIONA.DBF"), {{"CODIGO_FUN", 'N', 6}, {"NOME_FUN", 'C', 30}},
                            {{"1", "JOAO"}}, {}, 0x00);
    // An ASCII-only table gives nothing to guess from, so guessed() stays false.
    EXPECT_FALSE(DbfTable(folder(), "FUNCIONA").codePage().guessed());
}

TEST_F(DbfTableTest, BytesInMemoryReadLikeTheFile) {
    dbf_fixture::writeTable(dir_.filePath("FUNCIONA.DBF"), kEmployeeFields, kEmployees);
    // The path given names the table: fileName() keeps only its last component.
    DbfTable table = DbfTable::fromBytes(dbf_fixture::readBytes(dir_.filePath("FUNCIONA.DBF")), "/mem/FUNCIONA.DBF");
    EXPECT_EQ(table.fileName(), "FUNCIONA.DBF");
    table.setOrder({"CODIGO_FUN"});
    // The code order matches the one from the file on disk.
    EXPECT_EQ(visitedRecords(table), (std::vector<int>{2, 4, 3, 5, 1, 6}));
}

}  // namespace
