#pragma once

#include <QString>

// The full name of a company's database as handed to the database client.
// `server` and `path` are ServidorNome and BDNome of VxPPP.ini, `firma` the
// company number as the launcher gave it. Only the folder of `path` is used:
// every company of an installation lives in that one folder as PPPnnnnn.GDB.
// A server named LOCALHOST (any letter case) means the file is opened locally
// by its path alone; any other name gives "server:path".
QString companyDatabaseName(const QString& server, const QString& path, const QString& firma);

// The company name as the launcher passes it: "|" stands for a blank, since
// the launcher cannot pass blanks inside an argument.
QString companyNameFromArgument(const QString& argument);
