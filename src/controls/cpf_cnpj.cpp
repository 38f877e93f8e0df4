#include "controls/cpf_cnpj.h"

#include <array>
#include <span>

namespace {

int lengthOf(DocumentKind kind) {
    return kind == DocumentKind::Cpf ? 11 : 14;
}

bool isAsciiDigits(const QString& text) {
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int digitAt(const QString& digits, int i) {
    return digits[i].unicode() - u'0';
}

// The expected check digit after the digits that the weights cover.
int expectedDigit(const QString& digits, std::span<const int> weights) {
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        sum += digitAt(digits, int(i)) * weights[i];
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

constexpr std::array kCpfFirst{10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array kCpfSecond{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array kCnpjFirst{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array kCnpjSecond{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

DocumentCheck checkAs(const QString& text, DocumentKind kind) {
    const QString digits = cleanDocumentDigits(text, kind);
    if (hasValidCheckDigits(digits, kind))
        return {true, formatDocument(digits, kind), kind};
    return {false, digits, kind};
}

}  // namespace

QString cleanDocumentDigits(const QString& text, DocumentKind kind) {
    QString digits;
    for (QChar c : text) {
        if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            digits += c;
    }
    return digits.size() == lengthOf(kind) && isAsciiDigits(digits) ? digits : QString();
}

bool hasValidCheckDigits(const QString& digits, DocumentKind kind) {
    if (digits.size() != lengthOf(kind) || !isAsciiDigits(digits))
        return false;
    const bool cpf = kind == DocumentKind::Cpf;
    const std::span<const int> first = cpf ? std::span<const int>(kCpfFirst) : kCnpjFirst;
    const std::span<const int> second = cpf ? std::span<const int>(kCpfSecond) : kCnpjSecond;
    return expectedDigit(digits, first) == digitAt(digits, int(first.size()))
           && expectedDigit(digits, second) == digitAt(digits, int(second.size()));
}

QString formatDocument(const QString& digits, DocumentKind kind) {
    const QString pattern = kind == DocumentKind::Cpf ? QStringLiteral("###.###.###-##")
                                                      : QStringLiteral("##.###.###/####-##");
    if (digits.size() != lengthOf(kind))
        return digits;
    QString out;
    qsizetype next = 0;
    for (QChar c : pattern)
        out += c == u'#' ? digits[next++] : c;
    return out;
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
                                                     : QStringLiteral("99\\.999\\.999\\/9999\\-99;");
    const QString saveLiterals = options.testFlag(CheckDocOption::opMaskSave) ? QStringLiteral("1;")
                                                                              : QStringLiteral("0;");
    return mask + saveLiterals + defaultBlank;
}

QString qtInputMask(CheckDocMode mode, CheckDocOptions options, QChar defaultBlank) {
    const QString text = inputMaskText(mode, options, defaultBlank);
    if (text.isEmpty())
        return {};
    const QString mask = text.section(u';', 0, 0);
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'\\' && i + 1 < mask.size()) {
            out += mask[i];
            out += mask[++i];
        } else {
            out += mask[i] == u'9' ? QChar(u'0') : mask[i];
        }
    }
    return out + u';' + defaultBlank;
}

ExitCheck checkOnExit(const QString& text, CheckDocMode mode, CheckDocOptions options) {
    const DocumentCheck check = checkDocument(text, mode);
    if (check.valid || (check.text.isEmpty() && options.testFlag(CheckDocOption::opAllowBlankValue))) {
        // Only automatic mode rewrites the text: it has no mask to group the digits.
        return {true, mode == CheckDocMode::moAutoDetect ? check.text : text, std::nullopt};
    }
    ExitCheck refused{false, text, std::nullopt};
    if (!options.testFlag(CheckDocOption::opAllowInvalidExit))
        refused.refusedAs = check.kind;
    return refused;
}
