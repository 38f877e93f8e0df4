#pragma once

#include <QString>

// A code as typed in a dialog's box or on the command line, as a number. One
// that is no number is refused in plain words (`what` names the field: "O
// código do PPP" gives "O código do PPP deve ser um número: "1a"") rather
// than by the database's conversion error. Throws std::runtime_error.
int typedCode(const QString& typed, const QString& what);
