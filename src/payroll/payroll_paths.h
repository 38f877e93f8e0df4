#pragma once

#include <QString>

namespace payroll {

// The payroll program runs on Windows and its folder texts (the ini key FIRMA,
// the company's CAMINHO_FO) carry backslashes. This turns such a text into a
// local path: "\" becomes "/", runs of separators collapse (a leading "//" of a
// network path is kept). Nothing else changes; a trailing separator stays.
QString payrollPath(const QString& text);

// The company's payroll folder: the ini value FIRMA immediately followed by
// CAMINHO_FO, with no separator inserted ("C:\vx\" + "firma7" -> "C:/vx/firma7").
QString payrollFolder(const QString& firmaIniValue, const QString& caminhoFo);

// The folder of the shared function table: the payroll path cut just before
// its first "FIRMA" (ASCII letters compared upper-cased) with "FIRMA0"
// appended; a path without "FIRMA" gives the relative folder "FIRMA0".
QString sharedFunctionsFolder(const QString& payrollPathText);

// The folder as it exists on disk. Tables copied from Windows often differ
// from the stored text only in letter case ("FIRMA0" vs "firma0"), so every
// component missing under its own spelling is looked up without regard to
// case. Returns an empty string when no such folder exists. An empty text is
// the current folder.
QString resolveFolder(const QString& folderText);

}  // namespace payroll
