#pragma once

#include <QLatin1StringView>
#include <QString>

class IniFile;

// The program's own ini file, beside the executable, and the payroll
// program's ini file, in the payroll base folder (FIRMA).
inline constexpr QLatin1StringView kPppIniFileName{"VxPPP.ini"};
inline constexpr QLatin1StringView kPayrollIniFileName{"VXICON.INI"};

inline constexpr QLatin1StringView kSectionInterbase{"INTERBASE"};
inline constexpr QLatin1StringView kKeyServidorNome{"ServidorNome"};
inline constexpr QLatin1StringView kKeyBDNome{"BDNome"};
inline constexpr QLatin1StringView kKeyServidorIP{"ServidorIP"};

inline constexpr QLatin1StringView kSectionAmbiente{"AMBIENTE"};
inline constexpr QLatin1StringView kKeyCorForm{"CorForm"};
inline constexpr QLatin1StringView kKeyCorDbNav{"CorDbNav"};
inline constexpr QLatin1StringView kKeyCorFocus{"CorFocus"};

inline constexpr QLatin1StringView kSectionImportacao{"IMPORTACAO"};
inline constexpr QLatin1StringView kKeyFirma{"FIRMA"};
inline constexpr QLatin1StringView kKeyDadosCompartilhado{"DADOSCOMPARTILHADO"};

inline constexpr QLatin1StringView kSectionGeral{"GERAL"};
inline constexpr QLatin1StringView kKeyUcUsuario{"UC_USUARIO"};
inline constexpr QLatin1StringView kKeyUcChave{"UC_CHAVE"};

// What a first start writes into VxPPP.ini for the database server.
struct Defaults {
    QString serverAddress;  // ServidorIP
    QString serverName;     // ServidorNome
    QString databasePath;   // BDNome: only its folder matters
};

// On Windows the historical "e:\vx\bd\sis\sis001.gdb". Elsewhere a file in the
// user's data folder (~/.local/share/VxPPP/bd/sis001.gdb), so that a first
// start works at once on the embedded engine; the folder is not created here.
// Both use LOCALHOST, that is the embedded engine, until a server is configured.
Defaults platformDefaults();

// Writes, in this order and only where missing or blank: CorForm, CorDbNav,
// CorFocus, ServidorIP, ServidorNome, BDNome; then FIRMA of IMPORTACAO, empty,
// where the key is missing. True when anything was written; the caller saves
// the file.
bool writeMissingDefaults(IniFile& ini, const Defaults& defaults);

struct DatabaseCredentials {
    QString user;
    QString password;
};

// Reads UC_USUARIO and UC_CHAVE of section GERAL of VXICON.INI in the payroll
// base folder `firmaFolder` (the FIRMA value, with or without its trailing
// separator). Missing or blank values, or a missing file, give SYSDBA and the
// built-in password.
DatabaseCredentials readPayrollCredentials(const QString& firmaFolder);

// A folder as the payroll ini files write it, in this system's terms: "\" is a
// separator on every system, and trailing separators are dropped (the root
// stays "/"). An empty folder means the root, where the payroll program itself
// would look.
QString localFolderPath(const QString& folder);

// The path of `fileName` in `folder`, matching the name without regard to
// letter case when no file has it exactly (the payroll data comes from
// Windows, where "Vxicon.ini" and "VXICON.INI" are the same file). When no
// file matches, the exact path is returned.
QString findFileIgnoringCase(const QString& folder, const QString& fileName);
