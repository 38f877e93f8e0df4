/*
 * Formats stored CPF and CNPJ numbers for print through the document helpers. printedInscricao
 * tries, in order, the CAEPF layout, a valid CNPJ, a valid CPF and twelve digits, and otherwise
 * falls back to printedDocument.
 */
#include "printing/printed_document.h"

#include "controls/cpf_cnpj.h"
#include "data/dataset/dataset_model.h"

#include <QRegularExpression>

QString printedDocument(const QVariant& stored) { return documentText(::displayText(stored)); }

QString printedInscricao(const QVariant& stored) {
    const QString text = ::displayText(stored).trimmed();
    // This is matched before the CNPJ test because a CAEPF also has fourteen digits and is known
    // only by this layout.
    static const QRegularExpression caepf(QStringLiteral("^\\d{3}\\.\\d{3}\\.\\d{3}/\\d{3}-\\d{2}$"));
    if (caepf.match(text).hasMatch()) return text;
    const QString cnpj = cleanDocumentText(text, DocumentKind::Cnpj);
    if (hasValidCheckDigits(cnpj, DocumentKind::Cnpj)) return formatDocument(cnpj, DocumentKind::Cnpj);
    const QString cpf = cleanDocumentText(text, DocumentKind::Cpf);
    if (hasValidCheckDigits(cpf, DocumentKind::Cpf)) return formatDocument(cpf, DocumentKind::Cpf);
    // The dots and the slash are optional, so 123456789012 prints as 12.345.67890/12.
    static const QRegularExpression twelveDigits(QStringLiteral("^(\\d{2})\\.?(\\d{3})\\.?(\\d{5})/?(\\d{2})$"));
    const QRegularExpressionMatch cei = twelveDigits.match(text);
    if (cei.hasMatch())
        return QStringLiteral("%1.%2.%3/%4").arg(cei.captured(1), cei.captured(2), cei.captured(3), cei.captured(4));
    return printedDocument(stored);
}

QString printedCpf(const QVariant& stored) {
    const QString text = ::displayText(stored).trimmed();
    const QString digits = cleanDocumentText(text, DocumentKind::Cpf);
    // With no digits left after cleaning, the trimmed text prints unchanged.
    return digits.isEmpty() ? text : formatDocument(digits, DocumentKind::Cpf);
}
