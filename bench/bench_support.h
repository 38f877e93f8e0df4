#pragma once

#include "data/prompts.h"

#include <QString>
#include <QTemporaryDir>

// A company database made through the program's creation path and filled
// with `ppps` PPPs, each with a few rows in every section.
class BenchCompany {
public:
    explicit BenchCompany(int ppps);
    QString folder() const { return dir_.path(); }
    QString databasePath() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

// Benchmarks answer no question and show nothing.
class SilentPrompts : public Prompts {
public:
    void message(MessageKind, const QString&, const QString& = {}) override {}
    bool question(const QString&, const QString& = {}, DefaultAnswer = DefaultAnswer::Yes) override { return false; }
    std::optional<QString> inputText(const QString&, const QString&, const QString& = {}) override {
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool setupPrinter(QPrinter&) override { return false; }
};
