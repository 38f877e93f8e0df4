#pragma once

#include <QString>

// The words the program has always had built in: the database password used
// when the payroll ini names none, and the two words the suite's launcher
// passes on the command line. They keep their historical values, but an
// installation can replace them through the environment without a rebuild:
//   VXPPP_DB_PASSWORD_DEFAULT, VXPPP_LAUNCHER_USER, VXPPP_LAUNCHER_PASSWORD
// An environment variable that is unset or empty leaves the built-in value.
struct BuiltInSecrets {
    QString databasePasswordDefault;
    QString launcherUser;
    QString launcherPassword;
};

// Read at each call, so a test or a launcher script can change them.
BuiltInSecrets builtInSecrets();
