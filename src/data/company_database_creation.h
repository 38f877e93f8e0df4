#pragma once

#include <QString>

// Creates a company database by running the creation script (whose line 6
// already holds the credentials) with `databaseName` on line 5, then the seed
// script, on a connection of their own, and adds what the program adds to
// every company database (upgradeSchema). A database that the scripts leave
// half built is dropped again, so the next start tries anew instead of
// working on a schema with parts missing. Throws what the server refused.
void createCompanyDatabase(const QString& creationScript, const QString& seed, const QString& databaseName);
