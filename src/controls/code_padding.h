#pragma once

#include <QString>

// The rule of the zero-padded code fields: the trimmed text as an integer,
// left-padded with zeros to `width` digits. An empty text counts as 1; so
// does a text that is not a number, which also sets *wasInvalid so the field
// can say "Código errado". A code wider than `width` is never cut.
QString padCode(const QString& text, int width, bool* wasInvalid = nullptr);
