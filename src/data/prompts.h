#pragma once

#include <QString>
#include <optional>

// Every message box, question and input box of the program goes through this
// interface: the real one shows Qt dialogs, tests install a scripted one that
// records each message and answers each question.
// In texts, "\r" stands for a line break, as the messages are written.
enum class MessageKind { Plain, Information, Warning, Error };

class Prompts {
public:
    virtual ~Prompts() = default;

    // A box with an OK button. An empty title means the application title.
    virtual void message(MessageKind kind, const QString& text, const QString& title = {}) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(const QString& text, const QString& title = {}) = 0;
    // A one-line input box; nullopt when cancelled.
    virtual std::optional<QString> inputText(const QString& title, const QString& prompt,
                                             const QString& initial = {}) = 0;
};
