#pragma once

#include <QString>

// The program's title, as the launcher's suite has always shown it (its
// spelling included): the caption of every message box and of the
// application-wide error display.
inline QString applicationTitle() { return QStringLiteral("Perfil Profissiográgico Previdenciário"); }

// The program's version, from the build (the project version in CMake).
inline QString programVersion() { return QStringLiteral(VX_VERSION); }
