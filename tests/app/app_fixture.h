#pragma once

#include "modal_windows.h"
#include "qt_printers.h"
#include "scripted_prompts.h"

#include "app/sPrincipal.h"
#include "data/sDM.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace fb {
class Connection;
}

// The first record of a payroll table DADOS, as stored (ISO8859_1 bytes).
struct DadosRecord {
    QByteArray end = "RUA DAS FLORES, 100";
    QByteArray bairro = "CENTRO";
    QByteArray cidade = "BELO HORIZONTE";
    QByteArray cep = "30110-000";
    QByteArray uf = "MG";
    QByteArray cnae = "1091-1/01";
    QByteArray respons = "MARIA DA SILVA";
};

// The right launcher words, then the company.
QStringList launcherArguments(const QString& firma, const QString& cpfCnpj, const QString& nome);

// A program folder with its VxPPP.ini, a payroll base folder (FIRMA) with
// VXICON.INI, and the folder where the company databases live (BDNome).
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // DADOS in the payroll folder "firma" + number.
    void writeDados(int number, const DadosRecord& record = {});
    // A company database ready in the BDNome folder, so the main window opens
    // it instead of creating it (which takes a second or two).
    QString prepareCompanyDatabase(int number);
    QString databasePath(int number) const;

    // A data module and a main window as the program makes them.
    TfrmPrincipal& startProgram(const QStringList& arguments);
    // Ends the current run as the program does: window first, then data module.
    void stopProgram();

    // A connection of its own: sees only what the program committed.
    fb::Connection connectTo(int number) const;
    // The company rows, as "COLUMN" -> value, in code order.
    std::vector<QVariantMap> empresaRows(int number) const;

    QTemporaryDir dir;
    QString programFolder, payrollFolder, databaseFolder;
    ScriptedPrompts prompts;
    std::unique_ptr<TfrmDM> dm;
    std::unique_ptr<TfrmPrincipal> window;
};

// Sends the application-wide error display to `prompts` while alive.
class ErrorDisplayTo {
public:
    explicit ErrorDisplayTo(Prompts& prompts);
    ~ErrorDisplayTo();
    ErrorDisplayTo(const ErrorDisplayTo&) = delete;
    ErrorDisplayTo& operator=(const ErrorDisplayTo&) = delete;

private:
    Prompts* previous_;
};

// Processes events until `done` holds or `ms` pass; the result of `done`.
bool waitUntil(const std::function<bool()>& done, int ms = 5000);

