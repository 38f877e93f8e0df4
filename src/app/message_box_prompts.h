#pragma once

#include "data/prompts.h"

class QScreen;

// How wide a box must be to show `title` whole in its title bar, up to the
// width of `screen`.
int titleRoom(const QString& title, const QScreen* screen);

// The program's messages as Qt dialogs over the active window: icon by
// kind, the application title unless another is given, OK for messages,
// Yes/No for questions, each box as wide as its title; Qt's file, folder and
// printer dialogs.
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
