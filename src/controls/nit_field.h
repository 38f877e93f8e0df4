#pragma once

#include <QString>

class Prompts;
class QLineEdit;

// A NIT field checks the NIT's digits when it is left while it can be
// edited: a NIT whose check digit does not match, or that has not 11 digits,
// is kept only when the user says so; otherwise the field takes the focus
// back with the text selected, to be mended. A blank NIT passes, and so does
// a wrong one the user has already chosen to keep.
namespace nitfield {

inline const QString kNaoConfere =
    QStringLiteral("O NIT informado não confere com os dígitos verificadores. Deseja mantê-lo?");

void checkOnExit(QLineEdit* field, Prompts& prompts);

}  // namespace nitfield
