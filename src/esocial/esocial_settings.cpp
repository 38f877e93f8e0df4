/*
 * Reads and writes the [ESOCIAL] keys of the ini file through IniFile, opening the file anew on
 * each call. The writers save only when the stored text differs from the new one.
 */
#include "esocial/esocial_settings.h"

#include "data/ini_file.h"

namespace esocial {

EsocialSettings readEsocialSettings(const QString& iniPath) {
    const IniFile ini(iniPath);
    EsocialSettings s;
    s.esquemas = ini.value(kSectionEsocial, kKeyEsquemas);
    // Only a stored "1" selects production; an empty, missing or other value reads as 2.
    s.ambiente = ini.value(kSectionEsocial, kKeyAmbiente) == u"1" ? 1 : 2;
    return s;
}

void saveSchemaFolder(const QString& iniPath, const QString& folder) {
    IniFile ini(iniPath);
    if (ini.value(kSectionEsocial, kKeyEsquemas) == folder) return;
    ini.setValue(kSectionEsocial, kKeyEsquemas, folder);
    ini.save();
}

void saveAmbiente(const QString& iniPath, int ambiente) {
    IniFile ini(iniPath);
    // Any value but 1 is written as 2, which is what readEsocialSettings reads back.
    const QString value = QString::number(ambiente == 1 ? 1 : 2);
    if (ini.value(kSectionEsocial, kKeyAmbiente) == value) return;
    ini.setValue(kSectionEsocial, kKeyAmbiente, value);
    ini.save();
}

QString ambienteText(int ambiente) {
    return ambiente == 1 ? QStringLiteral("1 - Produção") : QStringLiteral("2 - Produção restrita");
}

}  // namespace esocial
