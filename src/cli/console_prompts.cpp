/*
 * Answers every prompt without waiting for input. Messages go to one of the two streams by kind, a
 * question is printed and refused, and each picker, text input and printer setup reports
 * cancellation.
 */
#include "cli/console_prompts.h"

namespace cli {

void ConsolePrompts::message(MessageKind kind, const QString& text, const QString&) {
    QTextStream& stream = kind == MessageKind::Error || kind == MessageKind::Warning ? err_ : out_;
    stream << displayText(text) << Qt::endl;
}

// The default answer is ignored: the result is always No, whatever the caller prefers.
bool ConsolePrompts::question(const QString& text, const QString&, DefaultAnswer) {
    err_ << displayText(text) << QStringLiteral(" Não (sem resposta na linha de comando).") << Qt::endl;
    return false;
}

std::optional<QString> ConsolePrompts::inputText(const QString&, const QString&, const QString&) { return std::nullopt; }

std::optional<QString> ConsolePrompts::chooseFolder(const QString&, const QString&) { return std::nullopt; }

std::optional<QString> ConsolePrompts::chooseOpenFile(const QString&, const QString&, const QString&) {
    return std::nullopt;
}

std::optional<QString> ConsolePrompts::chooseSaveFile(const QString&, const QString&, const QString&) {
    return std::nullopt;
}

bool ConsolePrompts::setupPrinter(QPrinter&) { return false; }

}  // namespace cli
