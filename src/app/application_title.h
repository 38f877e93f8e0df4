#pragma once

#include <QString>

// The program's title: the caption of every message box and of the
// application-wide error display.
inline QString applicationTitle() { return QStringLiteral("Perfil Profissiográfico Previdenciário"); }

// The program's version, from the build (the project version in CMake).
inline QString programVersion() { return QStringLiteral(VX_VERSION); }
