// The model of the form as the command line names it and as VxPPP.ini keeps
// the print dialog's last choice.
#include "data/ini_file.h"
#include "ppp/ppp_form_model.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Writing the model to the ini file and reading it back checks three things: the two option words,
// their round trip, and what a missing or unreadable stored value gives.
TEST(PppFormModel, TheCommandLinesWordsAndTheKeptChoice) {
    const struct {
        const char* option;
        std::optional<PppFormModel> model;
    } options[] = {{"2022", PppFormModel::Vigente2022}, {"anterior", PppFormModel::Anterior},
                   {" Anterior ", PppFormModel::Anterior}, {"2015", std::nullopt}, {"", std::nullopt},
                   {"vigente", std::nullopt}};
    // The table shows surrounding spaces and capitals are ignored, so " Anterior " reads as
    // Anterior. "2015", an empty word and "vigente" give no model at all.
    for (const auto& o : options) EXPECT_EQ(formModelFromOption(QString::fromLatin1(o.option)), o.model) << o.option;
    // Each model's own word must read back to that model.
    for (PppFormModel m : {PppFormModel::Vigente2022, PppFormModel::Anterior})
        EXPECT_EQ(formModelFromOption(formModelOption(m)), m);

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("VxPPP.ini"));
    // Both a file that does not exist yet and an empty path fall back to Vigente2022.
    EXPECT_EQ(savedFormModel(ini), PppFormModel::Vigente2022) << "no file: the model in force";
    EXPECT_EQ(savedFormModel(QString()), PppFormModel::Vigente2022);
    saveFormModel(ini, PppFormModel::Anterior);
    EXPECT_EQ(savedFormModel(ini), PppFormModel::Anterior);
    // The choice is kept as the lowercase word under IMPRESSAO/ModeloPPP.
    EXPECT_EQ(IniFile(ini).value(QStringLiteral("IMPRESSAO"), QStringLiteral("ModeloPPP")), QStringLiteral("anterior"));
    // An unknown word written by hand must fall back to Vigente2022 rather than fail.
    IniFile edited(ini);
    edited.setValue(QStringLiteral("IMPRESSAO"), QStringLiteral("ModeloPPP"), QStringLiteral("1999"));
    edited.save();
    EXPECT_EQ(savedFormModel(ini), PppFormModel::Vigente2022) << "anything else: the model in force";
}
