#include "cli/restaurar_subcommand.h"

#include "cli/cli_context.h"
#include "cli/held_messages.h"
#include "data/company_database_name.h"
#include "utilities/backup/database_restore.h"

#include <QFileInfo>

namespace cli {

int runRestaurar(CliContext& context) {
    CliArguments& arguments = context.arguments();
    const QString arquivo = arguments.required(QStringLiteral("--arquivo"));
    const QString pasta = arguments.required(QStringLiteral("--pasta"));
    const QString firma = arguments.value(QStringLiteral("--firma"));
    arguments.finish();

    HeldMessages messages(context.prompts());
    // Of an archive that holds several companies' databases, the one of
    // --firma ("PPP00002.GDB").
    if (!firma.isEmpty()) requireFirmaNumber(firma);
    const QString database =
        firma.isEmpty() ? QString() : QFileInfo(companyDatabaseName(QStringLiteral("LOCALHOST"), {}, firma)).fileName();
    // The engine takes a database the archive replaces out of use; it is
    // reached with the same credentials as the company databases.
    const bool done = DatabaseRestore(messages, context.credentials(), database).RestoreExecute(arquivo, pasta) ==
                      DatabaseRestore::Outcome::Done;
    messages.release(done ? context.out() : context.err());
    return done ? 0 : 1;
}

}  // namespace cli
