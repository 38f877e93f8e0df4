#include "cli/backup_subcommand.h"

#include "cli/cli_context.h"
#include "cli/held_messages.h"
#include "utilities/backup/database_backup.h"

#include <QDir>

namespace cli {

int runBackup(CliContext& context) {
    CliArguments& arguments = context.arguments();
    const QString firma = arguments.required(QStringLiteral("--firma"));
    const QString pasta = arguments.required(QStringLiteral("--pasta"));
    arguments.finish();

    HeldMessages messages(context.prompts());
    DatabaseBackup backup(context.openCompany(firma), messages);
    if (backup.BackupExecute(pasta) != DatabaseBackup::Outcome::Done) {
        messages.release(context.err());
        return 1;
    }
    messages.release(context.out());
    context.out() << QDir::toNativeSeparators(backup.archivePath()) << Qt::endl;
    return 0;
}

}  // namespace cli
