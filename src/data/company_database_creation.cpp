#include "data/company_database_creation.h"

#include "data/fb/connection.h"
#include "data/fb/script_runner.h"
#include "data/schema_scripts.h"
#include "data/schema_upgrade.h"

void createCompanyDatabase(const QString& creationScript, const QString& seed, const QString& databaseName) {
    fb::ScriptRunner runner;
    try {
        runner.run(withDatabaseLine(creationScript, databaseName));
        runner.run(seed);
        // The scripts stay as they always were; what the program adds to a
        // company database comes right after, as at every opening.
        upgradeSchema(*runner.connection());
    } catch (...) {
        // Only a database this run created is dropped: the runner has no
        // connection when CREATE DATABASE itself was refused.
        if (fb::Connection* created = runner.connection()) {
            try {
                created->dropDatabase();
            } catch (...) {
                // The original error is the one worth reporting.
            }
        }
        throw;
    }
    runner.close();
}
