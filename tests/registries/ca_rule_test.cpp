/*
 * Tabulates caRuleFlags: a company name holding the marked word, in any case or place, gets five
 * flags, all N for an empty CA or exactly "NA" and N N S S S otherwise, and any other company gets
 * no value.
 */
#include "registries/ca_rule.h"

#include <gtest/gtest.h>

TEST(CaRule, SetsTheFlagsOnlyForTheMarkedCompany) {
    const struct {
        const char* company;
        const char* ca;
        std::optional<QStringList> flags;
    } cases[] = {
        {"Zorim Metalurgica", "12345", QStringList{"N", "N", "S", "S", "S"}},
        {"METALURGICA ZORIM", "NA", QStringList{"N", "N", "N", "N", "N"}},
        {"zorim", "", QStringList{"N", "N", "N", "N", "N"}},
        {"ZORIM", "na", QStringList{"N", "N", "S", "S", "S"}},  // only "NA" as written means none
        {"ACME", "12345", std::nullopt},
        {"ACME", "NA", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(caRuleFlags(c.company, c.ca), c.flags) << c.company << " / " << c.ca;
}
