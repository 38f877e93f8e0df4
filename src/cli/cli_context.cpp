/*
 * Gives subcommands their options, streams and console prompts, and opens a company database. The
 * firma is validated first, then the data module is built and the database name is made from the
 * ini's server and name settings. Opening failures are rethrown as messages that name the company
 * and the file.
 */
#include "cli/cli_context.h"

#include "cli/run_cli.h"
#include "data/company_database_check.h"
#include "data/company_database_name.h"
#include "data/fb/db_error.h"
#include "data/fb/interruption.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/sDM.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

namespace cli {

namespace {

bool isLocalServer(const QString& server) {
    // Surrounding spaces and letter case are ignored, so " localhost " counts as local.
    return server.trimmed().compare(QLatin1String("LOCALHOST"), Qt::CaseInsensitive) == 0;
}

}  // namespace

CliContext::CliContext(QString programFolder, QStringList arguments, QTextStream& out, QTextStream& err)
    : programFolder_(std::move(programFolder)), arguments_(std::move(arguments)), out_(out), err_(err),
      prompts_(out, err) {}

CliContext::~CliContext() = default;

DatabaseCredentials CliContext::credentials() const {
    const IniFile ini(programFolder_ + u'/' + QString(kPppIniFileName));
    return readPayrollCredentials(ini.value(kSectionImportacao, kKeyFirma));
}

void requireFirmaNumber(const QString& firma) {
    // Accepts one to five digits, leading zeros allowed. "007" passes, while "123456" and "" are
    // usage errors.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,5}$"));
    if (!number.match(firma).hasMatch())
        throw UsageError(QStringLiteral("A firma deve ser um número de até 5 dígitos: %1").arg(firma).toStdString());
}

TfrmDM& CliContext::openCompany(const QString& firma) {
    requireFirmaNumber(firma);

    // Each call builds a new data module and destroys the previous one. A reference returned by an
    // earlier call then no longer refers to a live object.
    dm_ = std::make_unique<TfrmDM>(prompts_, programFolder_);
    const IniFile ini(dm_->pppIniPath());
    const QString server = ini.value(kSectionInterbase, kKeyServidorNome);
    const QString name = companyDatabaseName(server, ini.value(kSectionInterbase, kKeyBDNome), firma);
    // Only a local server's file can be checked from here. For any other server, a missing
    // database shows up as an opening error instead.
    if (isLocalServer(server) && !QFileInfo::exists(name))
        throw std::runtime_error(QStringLiteral("A firma %1 não tem banco de dados (%2). Ele é criado quando o "
                                                "programa é aberto pela primeira vez para a firma.")
                                     .arg(firma, name)
                                     .toStdString());
    dm_->setDatabaseName(name);
    try {
        dm_->openConnection();
    } catch (const DamagedDatabaseError& e) {
        throw std::runtime_error(
            (QString::fromUtf8(e.what()) + QStringLiteral("\nDetalhes: ") + e.details()).toStdString());
    } catch (const fb::Interrupted&) {
        throw;
    } catch (const fb::DbError& e) {
        throw std::runtime_error(QStringLiteral("Não foi possível abrir o banco de dados da firma %1 (%2): %3")
                                     .arg(firma, name, databaseRefusal(e))
                                     .toStdString());
    } catch (const std::exception& e) {
        throw std::runtime_error(QStringLiteral("Não foi possível abrir o banco de dados da firma %1 (%2): %3")
                                     .arg(firma, name, QString::fromUtf8(e.what()))
                                     .toStdString());
    }
    return *dm_;
}

}  // namespace cli
