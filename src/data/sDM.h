#pragma once

#include "data/fb/connection.h"
#include "data/fb/transaction.h"

#include <QString>
#include <QVariantMap>
#include <memory>

class Prompts;
class QWidget;

// The data module: the one connection to the company database, the
// transaction every screen but the PPP editor shares, the company's own row
// and the services all screens use. Created first and destroyed last.
class TfrmDM {
public:
    // `programFolder` is where VxPPP.ini lives (the executable's folder).
    TfrmDM(Prompts& prompts, QString programFolder);
    ~TfrmDM();
    TfrmDM(const TfrmDM&) = delete;
    TfrmDM& operator=(const TfrmDM&) = delete;

    QString vgbusuarioBD;
    QString vgbSenhaBD;

    Prompts& prompts() const { return prompts_; }
    const QString& programFolder() const { return programFolder_; }
    QString pppIniPath() const;

    void setDatabaseName(const QString& name) { databaseName_ = name; }
    const QString& databaseName() const { return databaseName_; }
    void openConnection();   // with the credentials and ISO8859_1
    void closeConnection();  // rolls the shared transaction back first
    bool isConnected() const { return IBDatabase1_.isOpen(); }
    // When the server was stopped or the network failed, the attachment is
    // dead and every statement on it fails. Called as a screen opens (none
    // holds datasets on the connection then): a dead attachment is dropped
    // with the shared transaction, whose work the server has undone, and a
    // new one made, so the program works again once the server is back.
    // Throws when the server still cannot be reached.
    void reattachWhenLost();

    // Opening a dataset on a closed connection opens it, as screens expect.
    fb::Connection& IBDatabase1();
    fb::Transaction& IBTransaction1();

    // The company's own row ("select * from EMPRESA order by codigo"), the
    // first one; empty when the table has none. Read afresh at every call.
    QVariantMap ibqEmpresa();

    // Whether `tabela` has a row whose codigo is `cod`; shows "Item não
    // cadastrado" when not. An empty code is accepted without a query.
    bool ItemExiste(const QString& cod, const QString& tabela);

    // Prepares a screen as it is created: title-bar icons, centring, the size
    // rule, Esc closes it, colons after label captions. Safe to apply twice.
    void ConfiguraComponentesFormulario(QWidget* screen);

private:
    Prompts& prompts_;
    QString programFolder_;
    QString databaseName_;
    fb::Connection IBDatabase1_;
    std::unique_ptr<fb::Transaction> IBTransaction1_;
};
