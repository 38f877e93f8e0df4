/*
 * Maps a PPP form model to its display name and to its command-line word, and back again. It also
 * reads and writes the last chosen model in an ini file. Each ini helper opens the file for that
 * call only. Reading falls back to the model in force when the path is empty or the stored word
 * matches neither model.
 */
#include "ppp/ppp_form_model.h"

#include "data/ini_file.h"

namespace {

const QString kSection = QStringLiteral("IMPRESSAO");
const QString kKey = QStringLiteral("ModeloPPP");

}  // namespace

QString formModelName(PppFormModel model) {
    return model == PppFormModel::Vigente2022 ? QStringLiteral("Modelo vigente (IN 128/2022)")
                                              : QStringLiteral("Modelo anterior (IN 77/2015)");
}

QString formModelOption(PppFormModel model) {
    return model == PppFormModel::Vigente2022 ? QStringLiteral("2022") : QStringLiteral("anterior");
}

// The word is trimmed and compared ignoring case, so " Anterior " reads as Anterior.
std::optional<PppFormModel> formModelFromOption(const QString& option) {
    for (PppFormModel model : {PppFormModel::Vigente2022, PppFormModel::Anterior})
        if (option.trimmed().compare(formModelOption(model), Qt::CaseInsensitive) == 0) return model;
    return std::nullopt;
}

PppFormModel savedFormModel(const QString& iniPath) {
    // With no ini path there is nothing to read, so the model in force is returned.
    if (iniPath.isEmpty()) return PppFormModel::Vigente2022;
    return formModelFromOption(IniFile(iniPath).value(kSection, kKey)).value_or(PppFormModel::Vigente2022);
}

void saveFormModel(const QString& iniPath, PppFormModel model) {
    if (iniPath.isEmpty()) return;
    IniFile ini(iniPath);
    // The write is skipped when the stored word already matches, so an unchanged choice leaves the
    // file as it was.
    if (ini.value(kSection, kKey) == formModelOption(model)) return;
    ini.setValue(kSection, kKey, formModelOption(model));
    ini.save();
}
