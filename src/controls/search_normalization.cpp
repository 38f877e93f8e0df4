/*
 * Folds text for accent- and case-insensitive search through one 256-entry table indexed by
 * Latin-1 code. The table is built on first use and shared by both functions through folding().
 * normalizeForSearch returns a folded copy of a text. containsNormalized folds the text as it
 * scans and compares it with a needle that the caller has already folded. Characters at 256 or
 * above are never looked up and pass through unchanged.
 */
#include "controls/search_normalization.h"

#include <array>

namespace {

// One entry per Latin-1 character: the whole table is built once, and the
// scan of a large payroll table pays one lookup per character.
std::array<char16_t, 256> buildFolding() {
    std::array<char16_t, 256> folding{};
    // Identity first, so every Latin-1 character that the two loops below do not overwrite maps to
    // itself.
    for (int c = 0; c < 256; ++c) folding[size_t(c)] = char16_t(c);
    for (int c = 'a'; c <= 'z'; ++c) folding[size_t(c)] = char16_t(c - 'a' + 'A');
    const struct {
        const char16_t* from;
        char16_t to;
    } folds[] = {
        {u"ÀÁÂÃàáâã", u'A'}, {u"Çç", u'C'}, {u"ÉÊéê", u'E'}, {u"Íí", u'I'}, {u"ÓÔÕóôõ", u'O'}, {u"Úú", u'U'},
    };
    for (const auto& fold : folds)
        for (const char16_t* c = fold.from; *c; ++c) folding[size_t(*c)] = fold.to;
    return folding;
}

const std::array<char16_t, 256>& folding() {
    // A function-local static, so the table is built on the first call only, and its
    // initialisation is thread-safe under C++11.
    static const std::array<char16_t, 256> table = buildFolding();
    return table;
}

inline char16_t folded(const std::array<char16_t, 256>& table, QChar c) {
    const char16_t u = c.unicode();
    // For example, 'ã' (0xE3) becomes 'A', while '€' (0x20AC) is returned as it is.
    return u < 256 ? table[u] : u;
}

}  // namespace

QString normalizeForSearch(QStringView text) {
    const std::array<char16_t, 256>& table = folding();
    // Folding maps one character to one character, so the result has the input's length, and the
    // loop below writes every slot.
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (const QChar c : text) *out++ = QChar(folded(table, c));
    return result;
}

bool containsNormalized(QStringView text, QStringView normalizedText) {
    const qsizetype n = text.size();
    const qsizetype m = normalizedText.size();
    // An empty needle matches any text, including an empty one.
    if (m == 0) return true;
    const std::array<char16_t, 256>& table = folding();
    const char16_t first = normalizedText[0].unicode();
    // Stops once fewer than m characters remain: with n=5 and m=3, only i=0, 1 and 2 are tried.
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (folded(table, text[i]) != first) continue;
        qsizetype j = 1;
        while (j < m && folded(table, text[i + j]) == normalizedText[j].unicode()) ++j;
        if (j == m) return true;
    }
    return false;
}
