#pragma once

#include <QString>

// The rule of the zero-padded code fields: the trimmed text as an integer,
// left-padded with zeros to `width` digits. Nothing is ever made up: an empty
// text stays empty (no code), and a text that is not a number gives an empty
// text and sets *wasInvalid, so the field can say "Código errado". A code
// wider than `width` is never cut.
QString padCode(const QString& text, int width, bool* wasInvalid = nullptr);
