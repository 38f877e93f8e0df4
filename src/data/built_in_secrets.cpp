/*
 * Returns each built-in word, replaced by its environment variable whenever that variable is set
 * and non-empty.
 */
#include "data/built_in_secrets.h"

#include <QtGlobal>

namespace {

QString fromEnvironment(const char* name, const QString& builtIn) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? builtIn : value;
}

}  // namespace

BuiltInSecrets builtInSecrets() {
    return {
        fromEnvironment("VXPPP_DB_PASSWORD_DEFAULT", QStringLiteral("quillpond")),
        fromEnvironment("VXPPP_LAUNCHER_USER", QStringLiteral("atendiz")),
        fromEnvironment("VXPPP_LAUNCHER_PASSWORD", QStringLiteral("kol47")),
    };
}
