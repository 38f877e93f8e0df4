// How the lookups compare a searched text with a field.
#include "controls/search_normalization.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(SearchNormalization, UpperCasesAsciiAndFoldsOnlyThePortugueseAccents) {
    const struct {
        const char* text;
        const char* normalized;
    } cases[] = {
        {"joão", "JOAO"},
        {"João", "JOAO"},
        {"JOAO", "JOAO"},
        {"ÀÁÂÃàáâã", "AAAAAAAA"},
        {"Çç", "CC"},
        {"ÉÊéê", "EEEE"},
        {"Íí", "II"},
        {"ÓÔÕóôõ", "OOOOOO"},
        {"Úú", "UU"},
        // Everything else stays, lower-case non-ASCII letters included.
        {"È Ü ü ñ Ñ è ì ò ù ÿ", "È Ü ü ñ Ñ è ì ò ù ÿ"},
        {"São Paulo-SP, nº 12/3", "SAO PAULO-SP, Nº 12/3"},
        {"€ Ł", "€ Ł"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizeForSearch(QString::fromUtf8(c.text)), QString::fromUtf8(c.normalized)) << c.text;
}

}  // namespace
