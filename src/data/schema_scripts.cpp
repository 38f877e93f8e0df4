/*
 * Reads the company database's SQL scripts from compiled-in Qt resources, and rewrites the
 * creation script's database and credentials lines with values quoted as SQL strings.
 */
#include "data/schema_scripts.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>

// The scripts live in a static library; referencing the resource's
// initialiser keeps the linker from dropping it.
static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace {

QByteArray resourceBytes(const QString& name) {
    initSchemaResources();
    QFile f(name);
    // A resource that will not open throws logic_error with its name.
    if (!f.open(QIODevice::ReadOnly)) throw std::logic_error("missing resource " + name.toStdString());
    return f.readAll();
}

// Latin-1 decoding serves the creation and seed scripts; the Table 24 script is read as UTF-8
// instead.
QString resourceText(const QString& name) { return QString::fromLatin1(resourceBytes(name)); }

// Lines count from 1, as the scripts are described.
QString replaceLine(const QString& script, int lineNumber, const QString& text) {
    QStringList lines = script.split(u'\n');
    if (lines.size() < lineNumber) throw std::logic_error("creation script shorter than expected");
    const bool crlf = lines[lineNumber - 1].endsWith(u'\r');
    lines[lineNumber - 1] = crlf ? text + u'\r' : text;
    return lines.join(u'\n');
}

}  // namespace

QString creationScriptTemplate() { return resourceText(QStringLiteral(":/schema/create.sql")); }

QString seedScript() { return resourceText(QStringLiteral(":/schema/seed.sql")); }

QString agenteNocivoSeedScript() { return QString::fromUtf8(resourceBytes(QStringLiteral(":/schema/agente_nocivo.sql"))); }

QString quotedSqlString(const QString& text) {
    QString doubled = text;
    // For example, O'Neil becomes 'O''Neil'.
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

QString withCredentialsLine(const QString& script, const QString& user, const QString& password) {
    return replaceLine(script, 6, QStringLiteral("USER ") + quotedSqlString(user) + QStringLiteral(" PASSWORD ") +
                                      quotedSqlString(password));
}

QString withDatabaseLine(const QString& script, const QString& databaseName) {
    return replaceLine(script, 5, QStringLiteral("CREATE DATABASE ") + quotedSqlString(databaseName));
}
