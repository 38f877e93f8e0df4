#pragma once

#include <QString>

namespace fb::detail {

// Where the token starting at `i` ends (one past it), for the tokens inside
// which ":" and ";" mean nothing: quoted text or identifiers (a doubled quote
// stays inside), block comments and line comments. Returns `i` when no such
// token starts there. An unterminated one runs to the end of `sql`.
qsizetype endOfOpaqueToken(const QString& sql, qsizetype i);

}  // namespace fb::detail
