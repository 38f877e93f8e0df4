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
    const bool done = DatabaseRestore(messages).RestoreExecute(arquivo, pasta) == DatabaseRestore::Outcome::Done;
    messages.release(done ? context.out() : context.err());
    return done ? 0 : 1;
}

}  // namespace cli
