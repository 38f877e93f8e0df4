// Creates a company database through the program's own path and, in the same
// run, through the server's interactive tool (isql-fb) on the same two
// scripts, and reports the ratio. Target: the program is no slower (≤ 1.0).
//
//   build/bin/create_company_bench [rounds]

#include "data/company_database_creation.h"
#include "data/schema_scripts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kUser = QStringLiteral("SYSDBA");
const QString kPassword = QStringLiteral("masterkey");

void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toLatin1());
}

// Times the program's own creation path: the credentials are put into the creation script, then
// the seed script runs, into a database named after the round.
double programMs(const QString& folder, int round) {
    const QString db = QStringLiteral("%1/programa-%2.gdb").arg(folder).arg(round);
    QElapsedTimer t;
    t.start();
    createCompanyDatabase(withCredentialsLine(creationScriptTemplate(), kUser, kPassword), seedScript(), db);
    return double(t.nsecsElapsed()) / 1e6;
}

// Times isql-fb on the same two scripts. The first call names no database, so the creation script
// carries the database line. The seed runs as a second process against the new file, with the
// credentials on the command line. The scripts are written before the timer starts.
double isqlMs(const QString& isql, const QString& folder, int round) {
    const QString db = QStringLiteral("%1/isql-%2.gdb").arg(folder).arg(round);
    const QString create = folder + QStringLiteral("/create.sql");
    const QString seed = folder + QStringLiteral("/seed.sql");
    writeFile(create, withDatabaseLine(withCredentialsLine(creationScriptTemplate(), kUser, kPassword), db));
    writeFile(seed, seedScript());
    QElapsedTimer t;
    t.start();
    for (const QStringList& args : {QStringList{"-q", "-i", create},
                                    QStringList{"-q", "-user", kUser, "-password", kPassword, db, "-i", seed}}) {
        QProcess p;
        p.start(isql, args);
        // Waits with no time limit; a non-zero exit ends the whole benchmark and prints isql's
        // error output.
        p.waitForFinished(-1);
        if (p.exitCode() != 0) {
            std::fprintf(stderr, "isql-fb failed: %s\n", p.readAllStandardError().constData());
            std::exit(1);
        }
    }
    return double(t.nsecsElapsed()) / 1e6;
}

// Takes the upper middle after sorting: five rounds give the third.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // At least one round, so median always has a value to take.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty()) {
        std::fprintf(stderr, "isql-fb not found (package firebird3.0-utils)\n");
        return 1;
    }
    QTemporaryDir dir;
    std::vector<double> program, tool;
    // Round -1 names its file programa--1.gdb, a name no timed round uses.
    programMs(dir.path(), -1);  // the engine's first load is nobody's cost
    // The two sides alternate within each round, and each writes a new file per round, so no run
    // reuses an earlier database.
    for (int i = 0; i < rounds; ++i) {
        program.push_back(programMs(dir.path(), i));
        tool.push_back(isqlMs(isql, dir.path(), i));
    }
    const double p = median(program), q = median(tool);
    std::printf("company database creation, median of %d rounds\n", rounds);
    std::printf("  program path: %8.1f ms\n", p);
    std::printf("  isql-fb:      %8.1f ms\n", q);
    std::printf("  ratio program/isql-fb: %.2f (target <= 1.00)\n", p / q);
    return 0;
}
