#pragma once

#include "data/prompts.h"

// The program's messages as Qt dialogs over the active window: icon by
// kind, the application title unless another is given, OK for messages,
// Yes/No for questions.
class MessageBoxPrompts : public Prompts {
public:
    void message(MessageKind kind, const QString& text, const QString& title = {}) override;
    bool question(const QString& text, const QString& title = {}) override;
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     const QString& initial = {}) override;
};

// Messages are written with "\r" (or "\r\n") for a line break, as the
// program has always written them; a dialog wants "\n".
QString messageBoxText(const QString& text);
