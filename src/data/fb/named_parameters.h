#pragma once

#include <QString>
#include <QStringList>

namespace fb {

// SQL with ":NAME" parameters rewritten to "?" placeholders, and the
// parameter names in order of appearance (upper case; a name may repeat).
// Quoted strings, quoted identifiers and comments are left alone.
struct PositionalSql {
    QString sql;
    QStringList names;
};

PositionalSql toPositional(const QString& sql);

}  // namespace fb
