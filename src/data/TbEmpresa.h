#pragma once

#include <QString>
#include <QStringList>

class TfrmDM;
class Prompts;

// Selects the company named on the command line and opens its database,
// creating it on the company's first start.
class TbEmpresa {
public:
    TbEmpresa(TfrmDM& dm, QStringList arguments);

    QString ArqINI = QStringLiteral("VxPPP");
    QString Script1;  // creation script; line 6 filled by the main window
    QString Script2;  // seed script

    // Opens (or creates) the company database. Reports a failure itself and
    // returns false: the program must then end.
    bool MostraTela();

    QString MostraFirma() const { return FFirma; }
    QString MostraEmpresa() const { return FNomeEmpresa; }
    QString MostraCPFCNPJ() const { return FCPFCNPJempr; }
    QString databaseName() const { return FDataBaseName; }

private:
    bool createDatabase();

    TfrmDM& dm_;
    QStringList arguments_;  // the five launcher arguments, without the program name
    QString FServidor, FPath, FFirma, FNomeEmpresa, FCPFCNPJempr, FDataBaseName;
};
