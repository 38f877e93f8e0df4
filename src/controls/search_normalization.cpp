#include "controls/search_normalization.h"

#include <array>

namespace {

// One entry per Latin-1 character: the whole table is built once, and the
// scan of a large payroll table pays one lookup per character.
std::array<char16_t, 256> buildFolding() {
    std::array<char16_t, 256> folding{};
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

}  // namespace

QString normalizeForSearch(QStringView text) {
    static const std::array<char16_t, 256> folding = buildFolding();
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        *out++ = QChar(u < 256 ? folding[u] : u);
    }
    return result;
}
