#pragma once

#include <QString>

// The creation and seed scripts of a company database, kept as texts beside
// the code and compiled in as resources.
QString creationScriptTemplate();
QString seedScript();
// eSocial Table 24 as INSERTs into AGENTE_NOCIVO, names with their accents.
QString agenteNocivoSeedScript();

// Line 6 of the creation script holds the database user and password; line 5
// the path of the new database. Both are written as quoted SQL strings, so a
// quote in a password or a path cannot end the string early.
QString withCredentialsLine(const QString& script, const QString& user, const QString& password);
QString withDatabaseLine(const QString& script, const QString& databaseName);

QString quotedSqlString(const QString& text);
