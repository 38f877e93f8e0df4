#pragma once

#include "data/prompts.h"

#include <QTextStream>

namespace cli {

// The prompts of a run without a window: messages are written, one per
// line, errors and warnings to standard error and the rest to standard
// output. Nobody is there to answer, so a question is written out and
// answered No, and pickers and the printer dialog are cancelled: the
// command line says everything up front in its options.
class ConsolePrompts : public Prompts {
public:
    ConsolePrompts(QTextStream& out, QTextStream& err) : out_(out), err_(err) {}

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

private:
    QTextStream& out_;
    QTextStream& err_;
};

}  // namespace cli
