#pragma once

#include "data/prompts.h"

#include <QStringList>
#include <QTextStream>

namespace cli {

// Prompts that hold a run's messages until its outcome is known, so that a
// script finds the reason of a failure on standard error even where the
// window shows it in an information box ("Diretório não existe."), and
// the messages of a run that worked on standard output. Everything but
// messages goes to the console prompts as usual.
class HeldMessages : public Prompts {
public:
    explicit HeldMessages(Prompts& console) : console_(console) {}

    void message(MessageKind kind, const QString& text, const QString& title = {}) override;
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

    // Writes the held messages to `stream`, one per line, and forgets them.
    void release(QTextStream& stream);

private:
    Prompts& console_;
    QStringList held_;
};

}  // namespace cli
