#pragma once

#include "cli/cli_arguments.h"
#include "cli/console_prompts.h"
#include "data/ppp_settings.h"

#include <QString>
#include <QTextStream>
#include <memory>

class TfrmDM;

namespace cli {

// The value of --firma: a number of up to five digits, or a UsageError.
void requireFirmaNumber(const QString& firma);

// What a subcommand works with: its options, the two output streams, the
// console prompts, and the company database it opens.
class CliContext {
public:
    // `programFolder` is where VxPPP.ini is read, as by the program itself.
    CliContext(QString programFolder, QStringList arguments, QTextStream& out, QTextStream& err);
    ~CliContext();

    CliArguments& arguments() { return arguments_; }
    QTextStream& out() { return out_; }
    QTextStream& err() { return err_; }
    Prompts& prompts() { return prompts_; }
    const QString& programFolder() const { return programFolder_; }

    // The data module over company `firma` (the value of --firma), its
    // database opened as the program opens it, with the same VxPPP.ini and
    // credentials. The command line never creates a company database: a
    // company the program has not started yet is an error.
    TfrmDM& openCompany(const QString& firma);

    // The database user and password, read as the program reads them.
    DatabaseCredentials credentials() const;

private:
    QString programFolder_;
    CliArguments arguments_;
    QTextStream& out_;
    QTextStream& err_;
    ConsolePrompts prompts_;
    std::unique_ptr<TfrmDM> dm_;
};

}  // namespace cli
