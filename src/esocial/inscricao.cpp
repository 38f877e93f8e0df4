/*
 * Turns a stored CPF, CNPJ, CNO or CAEPF text into eSocial's tpInsc/nrInsc pair.
 * documentCharacters strips dots, slashes, hyphens and blanks and upper-cases letters. Each of the
 * three inscricao functions then tests that result against digit counts and the CNPJ pattern, in
 * its own order. cpfDigits goes through cleanDocumentText and check-digit validation instead.
 */
#include "esocial/inscricao.h"

#include "controls/cpf_cnpj.h"

#include <QRegularExpression>

namespace esocial {

namespace {

// Expects the output of documentCharacters: a lower-case letter in the first twelve places would
// not match.
bool isCnpj(const QString& characters) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9]{12}[0-9]{2}$"));
    return pattern.match(characters).hasMatch();
}

// Compares against '0'..'9', so only ASCII digits count. A text of any other length is refused at
// once.
bool isDigits(const QString& text, int count) {
    if (text.size() != count) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Tested on the text as typed, not on its stripped characters. Once the punctuation is gone, a
// CAEPF and a CNPJ are both fourteen digits.
bool hasCaepfMask(const QString& text) {
    static const QRegularExpression mask(QStringLiteral("^\\d{3}\\.\\d{3}\\.\\d{3}/\\d{3}-\\d{2}$"));
    return mask.match(text.trimmed()).hasMatch();
}

}  // namespace

QString documentCharacters(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'.' || c == u'/' || c == u'-' || c.isSpace()) continue;
        out.append(c.toUpper());
    }
    return out;
}

std::optional<Inscricao> employerInscricao(const QString& cpfCnpj) {
    const QString characters = documentCharacters(cpfCnpj);
    if (isDigits(characters, 11)) return Inscricao{2, characters};
    // The root is the first eight characters; for example "12.345.678/0001-95" gives "12345678".
    if (isCnpj(characters)) return Inscricao{1, characters.left(8)};
    return std::nullopt;
}

std::optional<Inscricao> fullInscricao(const QString& cpfCnpj) {
    const QString characters = documentCharacters(cpfCnpj);
    if (isDigits(characters, 11)) return Inscricao{2, characters};
    if (isCnpj(characters)) return Inscricao{1, characters};
    return std::nullopt;
}

std::optional<Inscricao> workplaceInscricao(const QString& cpfCnpj) {
    const QString characters = documentCharacters(cpfCnpj);
    // Comes before the CNPJ test because fourteen digits also match the CNPJ pattern; for example
    // "123.456.789/001-23" gives type 3.
    if (isDigits(characters, 14) && hasCaepfMask(cpfCnpj)) return Inscricao{3, characters};
    if (isCnpj(characters)) return Inscricao{1, characters};
    // An empty text matches none of the three tests and ends in nullopt.
    if (isDigits(characters, 12)) return Inscricao{4, characters};
    return std::nullopt;
}

QString cpfDigits(const QString& text) {
    const QString digits = cleanDocumentText(text, DocumentKind::Cpf);
    return hasValidCheckDigits(digits, DocumentKind::Cpf) ? digits : QString();
}

}  // namespace esocial
