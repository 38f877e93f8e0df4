#pragma once

#include "data/prompts.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <stdexcept>

// Records every message and answers questions and input boxes from queues.
// A question or input box with no scripted answer is a test failure: it throws.
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        MessageKind kind;
        QString text;
        QString title;
    };

    std::vector<Shown> messages;
    QStringList questionsAsked;
    std::deque<bool> answers;
    std::deque<std::optional<QString>> inputs;

    void message(MessageKind kind, const QString& text, const QString& title = {}) override {
        messages.push_back({kind, text, title});
    }
    bool question(const QString& text, const QString& title = {}) override {
        questionsAsked << text;
        if (answers.empty())
            throw std::logic_error("unscripted question: " + text.toStdString());
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     const QString& initial = {}) override {
        questionsAsked << prompt;
        if (inputs.empty())
            throw std::logic_error("unscripted input box: " + prompt.toStdString());
        auto a = inputs.front();
        inputs.pop_front();
        return a;
    }

    QStringList texts() const {
        QStringList out;
        for (const auto& m : messages) out << m.text;
        return out;
    }
};
