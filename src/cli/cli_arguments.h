#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace cli {

// Wrong usage of the command line: the caller prints the usage and ends with
// status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options of one subcommand, read in the order the subcommand asks for
// them. Options are "--name", optionally followed by a fixed number of
// values ("--setor 1 5"). Whatever is left unread when the subcommand calls
// finish() is a usage error, so a mistyped option never goes unnoticed.
class CliArguments {
public:
    explicit CliArguments(QStringList arguments);

    // Whether `--name` was given (and consumes it).
    bool flag(const QString& name);
    // The value after `--name`; empty when absent. Throws
    // UsageError when the option is given without a value or twice.
    QString value(const QString& name);
    // The value after `--name`; throws UsageError when absent.
    QString required(const QString& name);
    // The `count` values after `--name`; empty when absent.
    QStringList values(const QString& name, int count);
    // The next word that is not an option (a subcommand's own subcommand).
    QString word();

    // Throws UsageError naming the first argument nobody read.
    void finish() const;

private:
    qsizetype find(const QString& name) const;

    QStringList arguments_;
    QList<bool> used_;
};

}  // namespace cli
