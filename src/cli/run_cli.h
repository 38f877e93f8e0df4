#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace fb {
class DbError;
}

namespace cli {

// Runs one vxppp-cli command line (without the program name) and returns its
// exit status: 0 done, 1 failed (the reason on `err`, in Portuguese), 2 wrong
// usage (the usage on `err`), 128 + the signal when SIGINT or SIGTERM
// stopped it (the running unit of work rolled back, temporary files
// removed). `programFolder` is where VxPPP.ini is read.
int runCli(const QString& programFolder, const QStringList& arguments, QTextStream& out, QTextStream& err);

// The line a run stopped by `signal` (SIGINT, SIGTERM) ends with; its exit
// status is then 128 + the signal.
QString interruptedText(int signal);

// A refusal of the database as a command line tells it: the Portuguese
// explanation, then the server's own text after "Detalhes: ".
QString databaseRefusal(const fb::DbError& error);

}  // namespace cli
