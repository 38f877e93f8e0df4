/*
 * Checks nextCode, which forms the code proposed for a new record from the last stored code
 * according to the field type. It also checks searchCodeText, which turns a typed search code into
 * the text to look up. Both are plain functions, so each is checked against fixed inputs, and a
 * failed conversion is expected to throw std::runtime_error.
 */
#include "controls/next_code.h"
#include "qt_printers.h"

#include <QDate>
#include <gtest/gtest.h>
#include <stdexcept>

// Readable failures.

namespace {

// One row of the table. lastCode is what the column held: null for an empty table, or text, or an
// integer. name tags the row in a failure message.
struct NextCodeCase {
    const char* name;
    TeDBTipoCampo tipo;
    QVariant lastCode;
    int width;
    QString expected;
};

TEST(NextCode, FormsTheProposedCodeFromTheLastOneByType) {
    // The rows show each type's rule. Integer adds one and never pads, so '007' gives '8'. Strzero
    // adds one and pads with zeros to the width, but grows past the width rather than wrap, so
    // '99999' at width 5 gives '100000'. Strbranco pads with spaces. A date gains one day. Livre
    // comes back as it was. Null or blank text counts as zero for the numeric types and gives an
    // empty string for dates and livre.
    const NextCodeCase cases[] = {
        {"integer, empty table", nDbInteger, QVariant(), 5, "1"},
        {"integer, integer column", nDbInteger, QVariant(qlonglong(41)), 5, "42"},
        {"integer, text with blanks", nDbInteger, QVariant(" 9 "), 5, "10"},
        {"integer, blank text", nDbInteger, QVariant("   "), 5, "1"},
        {"integer, never padded", nDbInteger, QVariant("007"), 5, "8"},
        {"strzero, null", nDbStrzero, QVariant(), 6, "000001"},
        {"strzero, text", nDbStrzero, QVariant("992225"), 6, "992226"},
        {"strzero, short text", nDbStrzero, QVariant("  12"), 6, "000013"},
        {"strzero, integer column", nDbStrzero, QVariant(qlonglong(99)), 5, "00100"},
        {"strzero, wider than the width", nDbStrzero, QVariant("99999"), 5, "100000"},
        {"strzero, blank text", nDbStrzero, QVariant("      "), 6, "000001"},
        {"livre, unchanged", nDbLivre, QVariant("AB-7"), 5, "AB-7"},
        {"livre, null", nDbLivre, QVariant(), 5, ""},
        {"data, date", nDbData, QVariant(QDate(2023, 12, 31)), 0, "01/01/2024"},
        {"data, leap day", nDbData, QVariant(QDate(2024, 2, 28)), 0, "29/02/2024"},
        {"data, date text", nDbData, QVariant("28/02/2023"), 0, "01/03/2023"},
        {"data, null", nDbData, QVariant(), 0, ""},
        {"strbranco, null", nDbStrBranco, QVariant(), 5, "    1"},
        {"strbranco, 64-bit text", nDbStrBranco, QVariant("9999999999"), 12, " 10000000000"},
        {"strbranco, integer column", nDbStrBranco, QVariant(qlonglong(7)), 3, "  8"},
    };
    // EXPECT_EQ does not stop at a failing row, so every case is checked and each failure carries
    // its row's name.
    for (const auto& c : cases) EXPECT_EQ(nextCode(c.tipo, c.lastCode, c.width), c.expected) << c.name;
}

TEST(NextCode, ALastCodeThatIsNoNumberFailsToConvert) {
    EXPECT_THROW(nextCode(nDbInteger, QVariant("A1"), 5), std::runtime_error);
    EXPECT_THROW(nextCode(nDbStrzero, QVariant("12X"), 6), std::runtime_error);
    EXPECT_THROW(nextCode(nDbStrBranco, QVariant("1 2"), 6), std::runtime_error);
    // An impossible date such as 31/02 fails the same way as text that is no number.
    EXPECT_THROW(nextCode(nDbData, QVariant("31/02/2023"), 0), std::runtime_error);
    EXPECT_EQ(nextCode(nDbLivre, QVariant("A1"), 5), QString("A1")) << "a free code is never converted";
}

TEST(SearchCodeText, PadsTypedCodesOnlyForZeroPaddedRegistries) {
    // Only strzero pads. Blanks around the typed text are trimmed first, and a code longer than
    // the width is kept whole, not cut.
    EXPECT_EQ(searchCodeText(nDbStrzero, "12", 6), QString("000012"));
    EXPECT_EQ(searchCodeText(nDbStrzero, " 000012 ", 6), QString("000012"));
    EXPECT_EQ(searchCodeText(nDbStrzero, "1234567", 6), QString("1234567"));
    EXPECT_EQ(searchCodeText(nDbInteger, "12", 5), QString("12"));
    // Other types return the text exactly as typed, surrounding blanks included.
    EXPECT_EQ(searchCodeText(nDbLivre, " x ", 5), QString(" x "));
    // try/catch is used instead of EXPECT_THROW so the message can be checked for the quoted
    // input.
    try {
        searchCodeText(nDbStrzero, "abc", 6);
        FAIL() << "a non-number converts to nothing";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf("'abc'"), -1) << "the error names what was typed";
    }
    // Empty text also fails to convert.
    EXPECT_THROW(searchCodeText(nDbStrzero, "", 6), std::runtime_error);
}

}  // namespace
