/*
 * Implements the CPF and CNPJ rules. cleanDocumentText strips punctuation and upper-cases the
 * text, hasValidCheckDigits checks it through the mod-11 weighted sums of expectedDigit, and
 * formatDocument lays it out. checkDocument and checkOnExit combine these for a field's mode and
 * options, and the mask helpers build the column's mask text and translate it for QLineEdit. No
 * state is kept between calls.
 */
#include "controls/cpf_cnpj.h"

#include <array>
#include <span>

namespace {

int lengthOf(DocumentKind kind) {
    return kind == DocumentKind::Cpf ? 11 : 14;
}

// Where a CNPJ's check digits start; before them a CNPJ may have letters.
constexpr int kCnpjBodyLength = 12;

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiUpper(QChar c) { return c >= u'A' && c <= u'Z'; }
bool isAsciiLower(QChar c) { return c >= u'a' && c <= u'z'; }

QChar asciiUpper(QChar c) { return isAsciiLower(c) ? QChar(c.unicode() - u'a' + u'A') : c; }

// Whether `characters` (upper case, no punctuation) are those of the kind.
bool hasDocumentCharacters(const QString& characters, DocumentKind kind) {
    if (characters.size() != lengthOf(kind))
        return false;
    // A CNPJ may hold letters in its twelve leading places; a CPF in none, so any letter fails a
    // CPF.
    const int lettersUpTo = kind == DocumentKind::Cnpj ? kCnpjBodyLength : 0;
    for (int i = 0; i < characters.size(); ++i) {
        const QChar c = characters[i];
        if (!isAsciiDigit(c) && !(i < lettersUpTo && isAsciiUpper(c)))
            return false;
    }
    return true;
}

// The character's value in the check-digit sums: its code minus 48, which
// gives digits their value and letters 17 ('A') to 42 ('Z').
int valueAt(const QString& characters, int i) {
    return characters[i].unicode() - u'0';
}

// The expected check digit after the characters that the weights cover.
int expectedDigit(const QString& characters, std::span<const int> weights) {
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        sum += valueAt(characters, int(i)) * weights[i];
    const int r = sum % 11;
    // A remainder of 0 or 1 gives the digit 0, and any other r gives 11 − r: a sum of 130 leaves
    // 130 % 11 = 9, so the digit is 2.
    return r < 2 ? 0 : 11 - r;
}

// Weights of the check-digit sums. Each table covers the characters before the digit it checks, so
// its size is also that digit's index: 9 and 10 for a CPF, 12 and 13 for a CNPJ.
constexpr std::array kCpfFirst{10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array kCpfSecond{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array kCnpjFirst{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array kCnpjSecond{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

DocumentCheck checkAs(const QString& text, DocumentKind kind) {
    const QString characters = cleanDocumentText(text, kind);
    if (hasValidCheckDigits(characters, kind))
        return {true, formatDocument(characters, kind), kind};
    return {false, characters, kind};
}

}  // namespace

QString cleanDocumentText(const QString& text, DocumentKind kind) {
    QString characters;
    for (QChar c : text) {
        // Any other character, a mask blank included, stays in and makes the characters check
        // fail.
        if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            characters += asciiUpper(c);
    }
    return hasDocumentCharacters(characters, kind) ? characters : QString();
}

bool hasValidCheckDigits(const QString& characters, DocumentKind kind) {
    if (!hasDocumentCharacters(characters, kind))
        return false;
    const bool cpf = kind == DocumentKind::Cpf;
    const std::span<const int> first = cpf ? std::span<const int>(kCpfFirst) : kCnpjFirst;
    const std::span<const int> second = cpf ? std::span<const int>(kCpfSecond) : kCnpjSecond;
    // Each check digit is compared with the sum over all characters before it, so the second sum
    // includes the first check digit.
    return expectedDigit(characters, first) == valueAt(characters, int(first.size()))
           && expectedDigit(characters, second) == valueAt(characters, int(second.size()));
}

QString formatDocument(const QString& characters, DocumentKind kind) {
    const QString pattern = kind == DocumentKind::Cpf ? QStringLiteral("###.###.###-##")
                                                      : QStringLiteral("##.###.###/####-##");
    if (characters.size() != lengthOf(kind))
        return characters;
    QString out;
    qsizetype next = 0;
    for (QChar c : pattern)
        out += c == u'#' ? characters[next++] : c;
    return out;
}

QString normalizedDocument(const QString& text, DocumentKind kind) {
    const QString characters = cleanDocumentText(text, kind);
    return hasValidCheckDigits(characters, kind) ? characters : QString();
}

QString cnpjRoot(const QString& text) {
    return normalizedDocument(text, DocumentKind::Cnpj).left(8);
}

QString documentText(const QString& text) {
    if (!checkDocument(text, CheckDocMode::moAutoDetect).valid)
        return text;
    QString out;
    out.reserve(text.size());
    // Only letters change case; dots, slash, hyphen and spacing keep the layout they were typed
    // with.
    for (QChar c : text)
        out += asciiUpper(c);
    return out;
}

bool acceptTypedDocument(QString& text) {
    int typed = 0;  // letters and digits so far
    for (QChar& c : text) {
        if (!c.isLetterOrNumber())
            continue;
        c = asciiUpper(c);
        // A letter is refused once twelve letters or digits precede it, e.g. an 'A' typed as the
        // thirteenth. Any letter or digit outside A-Z and 0-9, such as an accented letter, is
        // refused anywhere.
        if (isAsciiUpper(c) ? typed >= kCnpjBodyLength : !isAsciiDigit(c))
            return false;
        ++typed;
    }
    return true;
}

DocumentCheck checkDocument(const QString& text, CheckDocMode mode) {
    switch (mode) {
    case CheckDocMode::moCPF:
        return checkAs(text, DocumentKind::Cpf);
    case CheckDocMode::moCGC:
        return checkAs(text, DocumentKind::Cnpj);
    case CheckDocMode::moAutoDetect:
        break;
    }
    // A text that passes as a CPF is never tried as a CNPJ; the two lengths differ, so no text
    // passes both.
    if (DocumentCheck cpf = checkAs(text, DocumentKind::Cpf); cpf.valid)
        return cpf;
    DocumentCheck cnpj = checkAs(text, DocumentKind::Cnpj);
    if (!cnpj.valid)
        cnpj.kind = cnpj.text.size() > 11 ? DocumentKind::Cnpj : DocumentKind::Cpf;
    return cnpj;
}

QString inputMaskText(CheckDocMode mode, CheckDocOptions options, QChar defaultBlank) {
    if (!options.testFlag(CheckDocOption::opUseMask) || mode == CheckDocMode::moAutoDetect)
        return {};
    const QString mask = mode == CheckDocMode::moCPF ? QStringLiteral("999\\.999\\.999\\-99;")
                                                     : QStringLiteral(">aa\\.aaa\\.aaa\\/aaaa\\-99;");
    const QString saveLiterals = options.testFlag(CheckDocOption::opMaskSave) ? QStringLiteral("1;")
                                                                              : QStringLiteral("0;");
    return mask + saveLiterals + defaultBlank;
}

QString qtInputMask(CheckDocMode mode, CheckDocOptions options, QChar defaultBlank) {
    const QString text = inputMaskText(mode, options, defaultBlank);
    if (text.isEmpty())
        return {};
    // Only the part before the first ';' is the mask; the saved-literals flag is dropped and the
    // blank character is put back after it.
    const QString mask = text.section(u';', 0, 0);
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'\\' && i + 1 < mask.size()) {
            out += mask[i];
            out += mask[++i];
        } else {
            // Escaped literals are copied with their backslash. Of the unescaped characters only 9
            // and a change, so ">" and the separators pass through as they are.
            out += mask[i] == u'9' ? QChar(u'0') : mask[i] == u'a' ? QChar(u'n') : mask[i];
        }
    }
    return out + u';' + defaultBlank;
}

ExitCheck checkOnExit(const QString& text, CheckDocMode mode, CheckDocOptions options) {
    const DocumentCheck check = checkDocument(text, mode);
    // An untouched mask such as ___.___.___-__ cleans to empty, because the blanks fail the
    // characters check, so it passes as a blank when opAllowBlankValue is set.
    if (check.valid || (check.text.isEmpty() && options.testFlag(CheckDocOption::opAllowBlankValue))) {
        // Only automatic mode rewrites the text: it has no mask to group the digits.
        return {true, mode == CheckDocMode::moAutoDetect ? check.text : text, std::nullopt};
    }
    ExitCheck refused{false, text, std::nullopt};
    // With opAllowInvalidExit the result stays invalid but carries no kind, so the focus is not
    // taken back.
    if (!options.testFlag(CheckDocOption::opAllowInvalidExit))
        refused.refusedAs = check.kind;
    return refused;
}
