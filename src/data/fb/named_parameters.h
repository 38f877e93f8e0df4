#pragma once

#include <QString>
#include <QStringList>

namespace fb {

// SQL with ":NAME" parameters rewritten to "?" placeholders, and the
// parameter names in order of appearance (upper case; a name may repeat).
// Quoted strings, quoted identifiers and comments are left alone. In an
// EXECUTE BLOCK only the input parameter list is rewritten: its body names
// the block's own variables as ":NAME" too, which the server must see.
struct PositionalSql {
    QString sql;
    QStringList names;
};

PositionalSql toPositional(const QString& sql);

}  // namespace fb
