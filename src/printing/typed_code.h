#pragma once

#include <QString>

// A code typed into a box, as a number. One that is no number is refused
// in plain words ("O setor inicial deve ser um número: "1a"") rather than by
// the database's conversion error. Throws std::runtime_error.
qint64 typedCode(const QString& typed, const QString& what);
