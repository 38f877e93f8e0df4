#pragma once

#include <QString>
#include <optional>

// Which printed model of the PPP form: the one the INSS asks for since 29
// March 2022 (Anexo XVII of IN PRES/INSS 128/2022, as amended by IN 133/2022),
// or the one it replaced (Anexo XV of IN 77/2015), kept so that documents
// issued on it can be printed again as they were. Printing, "Verificar" and
// the command line all take one.
enum class PppFormModel { Vigente2022, Anterior };

// What the user reads: "Modelo vigente (IN 128/2022)", "Modelo anterior (IN 77/2015)".
QString formModelName(PppFormModel model);

// The command line's words for it, "2022" and "anterior", and back: nullopt
// for any other word.
QString formModelOption(PppFormModel model);
std::optional<PppFormModel> formModelFromOption(const QString& option);

// Only the previous model has the section of biological monitoring (its
// items 17 and 18: the exams and the doctor responsible); the exams now go
// to the eSocial S-2220 events alone.
inline bool hasMonitoracaoBiologica(PppFormModel model) { return model == PppFormModel::Anterior; }

// The model the print dialog chose last, kept in VxPPP.ini (section
// IMPRESSAO, key ModeloPPP); the model in force until a choice is kept, or
// when the key holds anything else. "Verificar" in the PPP editor checks it.
PppFormModel savedFormModel(const QString& iniPath);
// Keeps `model` as the last choice. Throws (in Portuguese) when the ini file
// cannot be written.
void saveFormModel(const QString& iniPath, PppFormModel model);
