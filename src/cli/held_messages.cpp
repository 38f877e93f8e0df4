/*
 * Collects messages instead of printing them and passes every other prompt on to console_. The
 * caller can then choose the output stream once it knows the outcome. release() writes the
 * messages in order and empties the list.
 */
#include "cli/held_messages.h"

namespace cli {

// Kind and title are dropped, so an error and a notice end up on the same stream at release.
void HeldMessages::message(MessageKind, const QString& text, const QString&) { held_ << displayText(text); }

bool HeldMessages::question(const QString& text, const QString& title, DefaultAnswer defaultAnswer) {
    return console_.question(text, title, defaultAnswer);
}

std::optional<QString> HeldMessages::inputText(const QString& title, const QString& prompt, const QString& initial) {
    return console_.inputText(title, prompt, initial);
}

std::optional<QString> HeldMessages::chooseFolder(const QString& title, const QString& startFolder) {
    return console_.chooseFolder(title, startFolder);
}

std::optional<QString> HeldMessages::chooseOpenFile(const QString& title, const QString& startPath,
                                                    const QString& filter) {
    return console_.chooseOpenFile(title, startPath, filter);
}

std::optional<QString> HeldMessages::chooseSaveFile(const QString& title, const QString& suggestedPath,
                                                    const QString& filter) {
    return console_.chooseSaveFile(title, suggestedPath, filter);
}

bool HeldMessages::setupPrinter(QPrinter& printer) { return console_.setupPrinter(printer); }

void HeldMessages::release(QTextStream& stream) {
    for (const QString& text : held_) stream << text << Qt::endl;
    // Cleared, so releasing twice writes each message only once.
    held_.clear();
}

}  // namespace cli
