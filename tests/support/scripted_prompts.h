/*
 * Stands in for the program's Prompts in tests. Each call is recorded in public lists and answered
 * from the front of the matching queue, which the test fills beforehand. Questions and input boxes
 * both log into questionsAsked, and the folder, open and save pickers share pickedPaths through
 * picked. An empty queue throws std::logic_error, so a dialog the test did not script ends the
 * test.
 */
#pragma once

#include "data/prompts.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <stdexcept>

// Records every message and answers questions, input boxes, pickers and
// printer dialogs from queues. One with no scripted answer is a test failure:
// it throws.
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        MessageKind kind;
        QString text;
        QString title;
        QString details = {};
    };

    std::vector<Shown> messages;
    QStringList questionsAsked;
    // Consumed front first: the first question asked gets answers.front().
    std::deque<bool> answers;
    // An empty optional is returned as it stands, for the caller to treat as no input.
    std::deque<std::optional<QString>> inputs;
    std::vector<DefaultAnswer> questionDefaults;  // beside questionsAsked
    std::deque<std::optional<QString>> pickedPaths;  // folders and files alike
    QStringList pickersShown;                       // their titles
    QStringList savePickerStarts;                   // the names save pickers started with
    std::deque<bool> printerAnswers;

    void message(MessageKind kind, const QString& text, const QString& title = {}) override {
        messages.push_back({kind, text, title});
    }
    void detailedMessage(MessageKind kind, const QString& text, const QString& details,
                         const QString& title = {}) override {
        messages.push_back({kind, text, title, details});
    }
    bool question(const QString& text, const QString& title = {},
                  DefaultAnswer defaultAnswer = DefaultAnswer::Yes) override {
        // The question is logged before the queue is checked, so a test that fails on an
        // unscripted question still has its text in questionsAsked.
        questionsAsked << text;
        questionDefaults.push_back(defaultAnswer);
        if (answers.empty())
            throw std::logic_error("unscripted question: " + text.toStdString());
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     const QString& initial = {}) override {
        // Input prompts share questionsAsked with questions but add nothing to questionDefaults.
        questionsAsked << prompt;
        if (inputs.empty())
            throw std::logic_error("unscripted input box: " + prompt.toStdString());
        auto a = inputs.front();
        inputs.pop_front();
        return a;
    }

    std::optional<QString> chooseFolder(const QString& title, const QString&) override { return picked(title); }
    std::optional<QString> chooseOpenFile(const QString& title, const QString&, const QString&) override {
        return picked(title);
    }
    std::optional<QString> chooseSaveFile(const QString& title, const QString& suggestedPath, const QString&) override {
        // Only save pickers record the path they started with.
        savePickerStarts << suggestedPath;
        return picked(title);
    }
    bool setupPrinter(QPrinter&) override {
        if (printerAnswers.empty()) throw std::logic_error("unscripted printer dialog");
        bool a = printerAnswers.front();
        printerAnswers.pop_front();
        return a;
    }

    // Returns message texts only, in the order shown; titles and details are left out.
    QStringList texts() const {
        QStringList out;
        for (const auto& m : messages) out << m.text;
        return out;
    }

private:
    std::optional<QString> picked(const QString& title) {
        pickersShown << title;
        if (pickedPaths.empty()) throw std::logic_error("unscripted picker: " + title.toStdString());
        auto a = pickedPaths.front();
        pickedPaths.pop_front();
        return a;
    }
};
