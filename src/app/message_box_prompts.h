#pragma once

#include "data/prompts.h"

// The program's messages as Qt dialogs over the active window: icon by
// kind, the application title unless another is given, OK for messages,
// Yes/No for questions; Qt's file, folder and printer dialogs.
class MessageBoxPrompts : public Prompts {
public:
    void message(MessageKind kind, const QString& text, const QString& title = {}) override;
    // The details behind Qt's own button of the box.
    void detailedMessage(MessageKind kind, const QString& text, const QString& details,
                         const QString& title = {}) override;
    bool question(const QString& text, const QString& title = {},
                  DefaultAnswer defaultAnswer = DefaultAnswer::Yes) override;
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     const QString& initial = {}) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& startPath,
                                          const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& suggestedPath,
                                          const QString& filter) override;
    bool setupPrinter(QPrinter& printer) override;
};
