#pragma once

#include <QString>
#include <ostream>

// Readable QStrings in test failures. Every test file of this binary must
// see it (through app_fixture.h or directly): gtest's printers are templates,
// and one file printing QString another way would decide for all.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
