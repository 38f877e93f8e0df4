/*
 * Keeps the program's single attachment to the company database and the transaction shared on it.
 * The constructor reads the database user and password from the ini in the program folder.
 * openConnection attaches, checks that the file is a company database, makes the shared
 * transaction and upgrades the schema, and drops both again if any of that throws. IBDatabase1 and
 * IBTransaction1 call openConnection first, so every caller gets an open connection.
 * reattachWhenLost and closeConnection tear it down, the transaction before the connection.
 */
#include "data/sDM.h"

#include "data/company_database_check.h"
#include "data/fb/db_error.h"
#include "data/fb/service_manager.h"
#include "data/fb/statement.h"
#include "data/form_setup.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/prompts.h"
#include "data/refusal_messages.h"
#include "data/restore_marker.h"
#include "data/schema_upgrade.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kBancoDeVoltaAoUso = QStringLiteral(
    "O banco de dados %1 tinha ficado fora de uso por uma restauração de cópia de segurança que foi interrompida "
    "antes de substituí-lo. Ele foi posto em uso de novo, como estava antes da restauração.");

}  // namespace

TfrmDM::TfrmDM(Prompts& prompts, QString programFolder)
    : prompts_(prompts), programFolder_(std::move(programFolder)) {
    // The credentials are read once, here, so a change to the ini takes effect only in a new data
    // module.
    const IniFile ini(pppIniPath());
    const DatabaseCredentials credentials = readPayrollCredentials(ini.value(kSectionImportacao, kKeyFirma));
    vgbusuarioBD = credentials.user;
    vgbSenhaBD = credentials.password;
}

TfrmDM::~TfrmDM() {
    try {
        closeConnection();
    } catch (...) {
        // At program end nothing is left to tell; the server rolls back
        // whatever was not committed.
    }
}

QString TfrmDM::pppIniPath() const { return programFolder_ + QStringLiteral("/") + QString(kPppIniFileName); }

void TfrmDM::openConnection() {
    // This is a no-op while attached, which lets the accessors call it on every use.
    if (IBDatabase1_.isOpen()) return;
    const auto attach = [this] {
        IBDatabase1_ = fb::Connection::attach({databaseName_, vgbusuarioBD, vgbSenhaBD, QStringLiteral("ISO8859_1")});
    };
    try {
        attach();
    } catch (const fb::DbError& e) {
        // A damaged file is reported as such before any out-of-use check is made.
        if (isDamagedDatabaseRefusal(e)) throw DamagedDatabaseError(databaseName_, QString::fromUtf8(e.what()));
        // Out of use and nobody restoring it: a restore stopped half way
        // (killed, a power cut) left the database as it was, but out of use.
        if (refusalExplanation(QString::fromUtf8(e.what())) != kMsgBancoForaDeUso ||
            !RestoreMarker::bringBackLeftDatabase(databaseName_, {{}, vgbusuarioBD, vgbSenhaBD}))
            throw;
        prompts_.message(MessageKind::Information, kBancoDeVoltaAoUso.arg(QDir::toNativeSeparators(databaseName_)));
        attach();
    }
    try {
        // Before anything works on it: a file that opens may still be no
        // company database, or one cut short.
        const QString localFile = QFileInfo::exists(databaseName_) ? databaseName_ : QString();
        checkCompanyDatabase(IBDatabase1_, databaseName_, localFile, false);
        IBTransaction1_ = std::make_unique<fb::Transaction>(IBDatabase1_);
        upgradeSchema(IBDatabase1_);
    } catch (...) {
        IBTransaction1_.reset();
        IBDatabase1_.close();
        throw;
    }
}

void TfrmDM::reattachWhenLost() {
    // Only an open but dead attachment is replaced; a closed one is left for the accessors to
    // open.
    if (!IBDatabase1_.isOpen() || IBDatabase1_.isAlive()) return;
    closeConnection();
    openConnection();
}

void TfrmDM::closeConnection() {
    if (IBTransaction1_) {
        IBTransaction1_->rollback();
        IBTransaction1_.reset();
    }
    IBDatabase1_.close();
}

fb::Connection& TfrmDM::IBDatabase1() {
    openConnection();
    return IBDatabase1_;
}

fb::Transaction& TfrmDM::IBTransaction1() {
    openConnection();
    // Once openConnection returns, the shared transaction exists, so the dereference holds.
    return *IBTransaction1_;
}

QVariantMap TfrmDM::ibqEmpresa() {
    fb::Statement q(IBTransaction1(), QStringLiteral("select * from EMPRESA order by codigo"));
    q.execute();
    QVariantMap row;
    // Only the first row is read, and a repeated column name keeps the later value.
    if (q.fetch())
        for (int i = 0; i < q.columnCount(); ++i) row.insert(q.column(i).name, q.value(i));
    q.closeCursor();
    return row;
}

bool TfrmDM::ItemExiste(const QString& cod, const QString& tabela) {
    if (cod.isEmpty()) return true;
    // The table name comes from the program, never from the user; the code is
    // always a parameter.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // "SETOR" passes, while "SETOR x" or a name with a quote throws before any query runs.
    if (!identifier.match(tabela).hasMatch()) throw std::invalid_argument("invalid table name");
    fb::Statement q(IBTransaction1(), QStringLiteral("select codigo,nome from ") + tabela +
                                          QStringLiteral(" where (codigo = :cod) order by codigo"));
    q.setParameter(QStringLiteral("cod"), cod);
    q.execute();
    const bool found = q.fetch();
    q.closeCursor();
    if (!found) prompts_.message(MessageKind::Plain, QStringLiteral("Item não cadastrado"));
    return found;
}

void TfrmDM::ConfiguraComponentesFormulario(QWidget* screen) { configureScreen(screen); }
