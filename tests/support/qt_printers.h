#pragma once

#include <QString>
#include <ostream>

// Readable QStrings in test failures. Every test file must see it: gtest's
// printers are templates, and one file of a test executable printing QString
// another way would decide for all. The tests' precompiled header includes
// it, so none can miss it.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
