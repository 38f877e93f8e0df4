#include "data/company_database_name.h"

namespace {

// Up to and including the last "\", "/" or ":" (a drive or the server prefix);
// empty when the name has none of them.
QString folderPart(const QString& name) {
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        const QChar c = name[i];
        if (c == u'\\' || c == u'/' || c == u':')
            return name.left(i + 1);
    }
    return {};
}

}  // namespace

QString companyDatabaseName(const QString& server, const QString& path, const QString& firma) {
    const QString base = server.toUpper() == QLatin1StringView("LOCALHOST") ? path : server + u':' + path;
    // Longer numbers are used whole: rightJustified does not truncate by default.
    const QString number = firma.trimmed().rightJustified(5, u'0');
    return folderPart(base) + QStringLiteral("PPP") + number + QStringLiteral(".GDB");
}

QString companyNameFromArgument(const QString& argument) {
    QString name = argument;
    return name.replace(u'|', u' ');
}
