/*
 * Line-break helpers shared by every Prompts implementation.
 */
#include "data/prompts.h"

QString displayText(const QString& text) {
    QString result = text;
    // "\r\n" is replaced first, so it yields one break rather than two.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

void Prompts::detailedMessage(MessageKind kind, const QString& text, const QString& details, const QString& title) {
    message(kind, details.isEmpty() ? text : text + QStringLiteral("\r\rDetalhes:\r") + details, title);
}
