#pragma once

#include <QLatin1StringView>
#include <QString>

// What VxPPP.ini says about the eSocial events, section [ESOCIAL]:
//   Esquemas  the folder of the official schemas, as the user unpacked the
//             package downloaded from the eSocial site; empty: none
//   Ambiente  1 produção, 2 produção restrita; anything but 1 is 2, so that
//             nothing reaches production until the user says so
inline constexpr QLatin1StringView kSectionEsocial{"ESOCIAL"};
inline constexpr QLatin1StringView kKeyEsquemas{"Esquemas"};
inline constexpr QLatin1StringView kKeyAmbiente{"Ambiente"};

namespace esocial {

struct EsocialSettings {
    QString esquemas;
    int ambiente = 2;
};

EsocialSettings readEsocialSettings(const QString& iniPath);

// Writes the schema folder the window was given.
void saveSchemaFolder(const QString& iniPath, const QString& folder);

// Writes the environment the window was given (1 or 2).
void saveAmbiente(const QString& iniPath, int ambiente);

// "1 - Produção" / "2 - Produção restrita".
QString ambienteText(int ambiente);

}  // namespace esocial
