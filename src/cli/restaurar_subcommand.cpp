#include "cli/restaurar_subcommand.h"

#include "cli/cli_context.h"
#include "cli/held_messages.h"
#include "utilities/backup/database_restore.h"

namespace cli {

int runRestaurar(CliContext& context) {
    CliArguments& arguments = context.arguments();
    const QString arquivo = arguments.required(QStringLiteral("--arquivo"));
    const QString pasta = arguments.required(QStringLiteral("--pasta"));
    arguments.finish();

    HeldMessages messages(context.prompts());
    // The engine takes a database the archive replaces out of use; it is
    // reached with the same credentials as the company databases.
    const bool done =
        DatabaseRestore(messages, context.credentials()).RestoreExecute(arquivo, pasta) == DatabaseRestore::Outcome::Done;
    messages.release(done ? context.out() : context.err());
    return done ? 0 : 1;
}

}  // namespace cli
