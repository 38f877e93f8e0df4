/*
 * Runs a backup from the command line. The options are read and finished before the database is
 * opened, and the backup's messages are held until its outcome is known.
 */
#include "cli/backup_subcommand.h"

#include "cli/cli_context.h"
#include "cli/held_messages.h"
#include "utilities/backup/database_backup.h"


namespace cli {

int runBackup(CliContext& context) {
    CliArguments& arguments = context.arguments();
    const QString firma = arguments.required(QStringLiteral("--firma"));
    const QString pasta = arguments.required(QStringLiteral("--pasta"));
    arguments.finish();

    HeldMessages messages(context.prompts());
    DatabaseBackup backup(context.openCompany(firma), messages);
    // Any outcome other than Done sends the held messages to standard error and exits with status
    // 1.
    if (backup.BackupExecute(pasta) != DatabaseBackup::Outcome::Done) {
        messages.release(context.err());
        return 1;
    }
    // "Backup concluído" names the archive on its last line, for a script.
    messages.release(context.out());
    return 0;
}

}  // namespace cli
