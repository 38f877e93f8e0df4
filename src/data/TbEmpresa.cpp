#include "data/TbEmpresa.h"

#include "data/company_database_check.h"
#include "data/company_database_creation.h"
#include "data/company_database_name.h"
#include "data/fb/db_error.h"
#include "data/fb/interruption.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/prompts.h"
#include "data/refusal_messages.h"
#include "data/sDM.h"

#include <QDir>
#include <QFileInfo>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {

QString argument(const QStringList& args, int position) {
    return position - 1 < args.size() ? args[position - 1] : QString();
}

bool isLocalServer(const QString& server) { return server.trimmed().compare(QLatin1String("LOCALHOST"), Qt::CaseInsensitive) == 0; }

// The kind of error, in words a support person can look up.
QString errorKindName(const std::exception& e) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : typeid(e).name());
    std::free(demangled);
    return name;
}

}  // namespace

TbEmpresa::TbEmpresa(TfrmDM& dm, QStringList arguments) : dm_(dm), arguments_(std::move(arguments)) {}

bool TbEmpresa::MostraTela() {
    dm_.closeConnection();

    const IniFile ini(dm_.programFolder() + u'/' + ArqINI + QStringLiteral(".ini"));
    FServidor = ini.value(kSectionInterbase, kKeyServidorNome);
    FPath = ini.value(kSectionInterbase, kKeyBDNome);

    FFirma = argument(arguments_, 3);
    FNomeEmpresa = companyNameFromArgument(argument(arguments_, 5));
    FCPFCNPJempr = argument(arguments_, 4);
    FDataBaseName = companyDatabaseName(FServidor, FPath, FFirma);

    dm_.setDatabaseName(FDataBaseName);
    try {
        dm_.openConnection();
        return true;
    } catch (const fb::Interrupted&) {
        return false;  // the program is ending
    } catch (const DamagedDatabaseError& e) {
        // Never a new, empty database in its place: the user would see all
        // his PPPs gone.
        dm_.prompts().detailedMessage(MessageKind::Error, QString::fromUtf8(e.what()), e.details());
        return false;
    } catch (const fb::DbError& e) {
        // A company database that exists but would not open is told as it
        // is; only one that is not there is created.
        if (isLocalServer(FServidor) && QFileInfo::exists(FDataBaseName)) {
            const QString server = QString::fromUtf8(e.what());
            dm_.prompts().detailedMessage(MessageKind::Error,
                                          e.isLoginRefused()
                                              ? QStringLiteral("Usuário ou Senha do Banco de Dados Inválido!")
                                              : QStringLiteral("Não foi possível abrir o banco de dados %1.\r%2")
                                                    .arg(QDir::toNativeSeparators(FDataBaseName),
                                                         refusalExplanation(server)),
                                          server);
            return false;
        }
    } catch (const std::exception&) {
        // Whatever else made the open fail, the creation attempt decides
        // what the user is told; an existing database is never overwritten
        // by it.
    }
    return createDatabase();
}

bool TbEmpresa::createDatabase() {
    try {
        if (isLocalServer(FServidor)) QDir().mkpath(QFileInfo(FDataBaseName).absolutePath());
        createCompanyDatabase(Script1, Script2, FDataBaseName);
        return true;
    } catch (const fb::Interrupted&) {
        return false;  // the program is ending; the half-made database is gone
    } catch (const fb::DbError&) {
        dm_.prompts().message(MessageKind::Information, QStringLiteral("Usuário ou Senha do Banco de Dados Inválido!"));
    } catch (const std::exception& e) {
        dm_.prompts().message(MessageKind::Information,
                              QStringLiteral("Erro! Provavelmente o servidor não está ativo:") +
                                  errorKindName(e) + u'\r' + QString::fromUtf8(e.what()));
    }
    return false;
}
