#pragma once

#include "data/prompts.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

// A company database made through the program's creation path and filled
// with `ppps` PPPs, each with a few rows in every section.
class BenchCompany {
public:
    explicit BenchCompany(int ppps);
    QString folder() const { return dir_.path(); }
    QString databasePath() const { return path_; }
    // Makes the folder a program folder too: VxPPP.ini points at it, on the
    // embedded engine, so vxppp-cli --firma 1 opens this company.
    void writeProgramIni() const;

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

// Wall time and the process's processor time (user and system, all its
// threads, the embedded database engine's included) of one piece of work.
// The machine may be shared: processor time says what the work cost even
// when it had to wait for a core.
struct Cost {
    double wall = 0;
    double cpu = 0;
};

// The processor time the process has used so far, in milliseconds.
double cpuMs();

template <class Work>
Cost measure(Work&& work) {
    QElapsedTimer wall;
    const double cpu = cpuMs();
    wall.start();
    work();
    return {double(wall.nsecsElapsed()) / 1e6, cpuMs() - cpu};
}

// Runs `program` with `arguments` (its standard output thrown away) and
// gives its peak resident memory in MiB; -1 when it could not run or failed.
double peakMemoryOfRun(const QString& program, const QStringList& arguments);

// The median wall time and the median processor time of `runs`.
Cost median(std::vector<Cost> runs);
