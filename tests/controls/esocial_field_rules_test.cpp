// The small rules of the eSocial fields: the Table 24 code as typed, the
// registration from the payroll code, numbers the Brazilian way.
#include "controls/db_decimal_edit.h"
#include "data/esocial_data.h"

#include <gtest/gtest.h>

namespace {

// Only input with exactly seven digits is regrouped 2-2-3 with points, for example "0201001"
// becomes "02.01.001", and existing points or outer blanks do not stop it; six or eight digits,
// letters and empty text come back as typed.
TEST(EsocialFieldRules, TheAgentCodeGetsItsPointsFromSevenDigitsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"0201001", "02.01.001"},   {" 09.01.001 ", "09.01.001"}, {"02.01001", "02.01.001"},
        {"020100", "020100"},       {"02010011", "02010011"},     {"RUIDO", "RUIDO"},
        {"", ""},
    };
    for (const auto& [typed, code] : cases)
        EXPECT_EQ(esocial::agenteNocivoCode(QString::fromLatin1(typed)), QString::fromLatin1(code)) << typed;
}

// Leading zeros are dropped, but an all-zero code keeps a single "0"; blank or empty input gives
// an empty registration.
TEST(EsocialFieldRules, TheRegistrationIsThePayrollCodeWithoutItsLeadingZeros) {
    const std::pair<const char*, const char*> cases[] = {
        {"00042", "42"}, {"42", "42"}, {"00100", "100"}, {"00000", "0"}, {"  ", ""}, {"", ""},
    };
    for (const auto& [code, matricula] : cases)
        EXPECT_EQ(esocial::matriculaFromPayrollCode(QString::fromLatin1(code)), QString::fromLatin1(matricula))
            << code;
}

TEST(EsocialFieldRules, DecimalsAreShownAndReadWithAComma) {
    EXPECT_EQ(DbDecimalEdit::textOf(87.5, 4), QString("87,5"));
    EXPECT_EQ(DbDecimalEdit::textOf(90.0, 4), QString("90"));
    EXPECT_EQ(DbDecimalEdit::textOf(0.0125, 4), QString("0,0125"));
    EXPECT_EQ(DbDecimalEdit::textOf(QVariant(), 4), QString());
    EXPECT_DOUBLE_EQ(DbDecimalEdit::valueOf("87,5").toDouble(), 87.5);
    EXPECT_DOUBLE_EQ(DbDecimalEdit::valueOf("87.5").toDouble(), 87.5);
    EXPECT_TRUE(DbDecimalEdit::valueOf("").isNull());
    EXPECT_TRUE(DbDecimalEdit::valueOf(",").isNull());
}

// Each list pairs its shown items with the values stored in the column; the checks pin mostly the
// codes, plus one item text at index 3.
TEST(EsocialFieldRules, EachListStoresTheSchemasCodes) {
    EXPECT_EQ(esocial::unidadeMedidaList().values.size(), 30);
    EXPECT_EQ(esocial::unidadeMedidaList().values.first(), QString("1"));
    EXPECT_EQ(esocial::unidadeMedidaList().items.at(3), QString("4 - decibel (A) (dB(A))"));
    EXPECT_EQ(esocial::utilizacaoEpiList().values, (QStringList{"0", "1", "2"}));
    EXPECT_EQ(esocial::orgaoClasseList().values, (QStringList{"1", "4", "9"}));
    EXPECT_EQ(esocial::resultadoAsoList().values, (QStringList{"1", "2"}));
}

}  // namespace
