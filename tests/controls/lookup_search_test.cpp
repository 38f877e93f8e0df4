// How the lookups compare a searched text with a field.
#include "controls/search_normalization.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

// Only ASCII letters are upper-cased, and only the listed accented vowels and Ç are folded, in
// either case, to plain capitals. Every other character keeps its case, so "ü" stays lower while
// "ã" becomes "A". Empty input gives empty output.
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

// The field is passed raw and the text already normalized. The result must always equal
// normalizing the field and calling contains. An empty text is found in any field, and a field
// shorter than the text never matches.
TEST(SearchNormalization, ATextIsFoundAnywhereInAFieldOnceBothAreNormalized) {
    const struct {
        const char* field;
        const char* text;
        bool found;
    } cases[] = {
        {"Ana João Batista", "joão", true},
        {"PEDRO JOAO", "João", true},       // at the end
        {"JJOAO", "JOAO", true},            // a false start just before
        {"CARLOS JOAQUIM", "joao", false},
        {"RENÊ MUÑOZ", "MUNOZ", false},     // ñ is not folded
        {"RENÊ MUÑOZ", "rene", true},
        {"JO", "JOAO", false},              // shorter than the text
        {"", "A", false},
        {"QUALQUER", "", true},
    };
    for (const auto& c : cases) {
        const QString field = QString::fromUtf8(c.field);
        const QString wanted = normalizeForSearch(QString::fromUtf8(c.text));
        EXPECT_EQ(containsNormalized(field, wanted), c.found) << c.field << " / " << c.text;
        EXPECT_EQ(containsNormalized(field, wanted), normalizeForSearch(field).contains(wanted)) << c.field;
    }
}

}  // namespace
