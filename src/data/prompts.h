#pragma once

#include <QString>
#include <optional>

class QPrinter;

// Every message box, question, input box, file or folder picker and printer
// dialog of the program goes through this interface: the real one shows Qt
// dialogs, tests install a scripted one that records each message and answers
// each question and picker.
// In texts, "\r" stands for a line break, as the messages are written.
enum class MessageKind { Plain, Information, Warning, Error };

// Which button of a question Enter presses. Questions whose Yes destroys
// something start on No.
enum class DefaultAnswer { Yes, No };

class Prompts {
public:
    virtual ~Prompts() = default;

    // A box with an OK button. An empty title means the application title.
    virtual void message(MessageKind kind, const QString& text, const QString& title = {}) = 0;
    // The same box with a second part, "Detalhes", that the user opens when
    // he wants it: the server's own words under the program's explanation.
    // Where there is no such part, the details follow the text.
    virtual void detailedMessage(MessageKind kind, const QString& text, const QString& details,
                                 const QString& title = {});
    // A Yes/No question; true for Yes.
    virtual bool question(const QString& text, const QString& title = {},
                          DefaultAnswer defaultAnswer = DefaultAnswer::Yes) = 0;
    // A one-line input box; nullopt when cancelled.
    virtual std::optional<QString> inputText(const QString& title, const QString& prompt,
                                             const QString& initial = {}) = 0;

    // Pickers; each gives nullopt when cancelled. `filter` is in Qt's form,
    // e.g. "Arquivos ZIP (*.zip)".
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) = 0;
    virtual std::optional<QString> chooseOpenFile(const QString& title, const QString& startPath,
                                                  const QString& filter) = 0;
    virtual std::optional<QString> chooseSaveFile(const QString& title, const QString& suggestedPath,
                                                  const QString& filter) = 0;

    // The printer dialog over `printer`; false when the user cancels it.
    virtual bool setupPrinter(QPrinter& printer) = 0;
};

// Messages are written with "\r" (or "\r\n") for a line break, as the
// program has always written them; a dialog or a console wants "\n".
QString displayText(const QString& text);
