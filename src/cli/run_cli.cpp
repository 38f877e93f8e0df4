/*
 * Sends a vxppp-cli command line to its subcommand and turns the way it ended into an exit status
 * and text on standard error. Help words print the usage with status 0, and an unknown or missing
 * subcommand prints it on standard error with status 2. Exceptions from the run are sorted: a
 * usage error gives 2, while a database refusal or any other exception gives its message and 1. A
 * recorded interruption signal gives the stop text and 128 plus the signal.
 */
#include "cli/run_cli.h"

#include "cli/cli_context.h"
#include "cli/subcommands.h"
#include "data/fb/db_error.h"
#include "data/fb/interruption.h"
#include "data/refusal_messages.h"

#include <exception>
#include <optional>

namespace cli {

namespace {

const Subcommand* findSubcommand(const QString& name) {
    for (const Subcommand& subcommand : subcommands())
        if (name == subcommand.name) return &subcommand;
    return nullptr;
}

void writeUsage(QTextStream& stream, const Subcommand* only) {
    stream << "Uso:" << Qt::endl;
    for (const Subcommand& subcommand : subcommands())
        if (!only || only == &subcommand) stream << "  vxppp-cli " << subcommand.usage << Qt::endl;
}

// A help word is recognised only as the first argument.
bool asksForHelp(const QString& word) {
    return word == u"ajuda" || word == u"--ajuda" || word == u"--help" || word == u"-h";
}

}  // namespace

QString databaseRefusal(const fb::DbError& error) {
    const QString server = QString::fromUtf8(error.what());
    return refusalExplanation(server) + QStringLiteral("\nDetalhes: ") + server;
}

int runCli(const QString& programFolder, const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (!arguments.isEmpty() && asksForHelp(arguments.first())) {
        writeUsage(out, nullptr);
        return 0;
    }
    const Subcommand* subcommand = arguments.isEmpty() ? nullptr : findSubcommand(arguments.first());
    if (!subcommand) {
        if (!arguments.isEmpty()) err << "Comando desconhecido: " << arguments.first() << Qt::endl;
        writeUsage(err, nullptr);
        return 2;
    }

    // Stays 1 when an exception ended the run.
    int status = 1;
    QString failure;
    {
        // The company database closes, its uncommitted work rolled back,
        // before the run says how it ended; after a stop too.
        std::optional<fb::InterruptionShield> closing;
        CliContext context(programFolder, arguments.mid(1), out, err);
        try {
            status = subcommand->run(context);
        } catch (const UsageError& e) {
            err << QString::fromUtf8(e.what()) << Qt::endl;
            writeUsage(err, subcommand);
            // Returns from inside the block before the shield is set up; the context is still
            // destroyed on the way out.
            return 2;
        } catch (const fb::Interrupted&) {
            // Told below.
        } catch (const fb::DbError& e) {
            failure = databaseRefusal(e);
        } catch (const std::exception& e) {
            failure = displayText(QString::fromUtf8(e.what()));
        }
        closing.emplace();
    }
    // Checked before the failure text, so a stop overrides any failure message or status; SIGINT
    // (2) gives 130 and SIGTERM (15) gives 143.
    if (const int signal = fb::interruptionSignal()) {
        err << interruptedText(signal) << Qt::endl;
        return 128 + signal;
    }
    // A message is produced only when an exception left the run.
    if (!failure.isEmpty()) {
        err << failure << Qt::endl;
        return 1;
    }
    return status;
}

QString interruptedText(int signal) {
    return QString::fromUtf8(fb::Interrupted(signal).what()) +
           QStringLiteral(" O trabalho em andamento foi desfeito e os arquivos temporários foram removidos.");
}

}  // namespace cli
