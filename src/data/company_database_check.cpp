/*
 * Decides whether an attached database is a usable company database and reports any failure as
 * DamagedDatabaseError. companyTables reads the expected table names out of the creation script
 * template. checkCompanyDatabase first compares a local file's size with the pages the engine
 * reports in use. It then compares the expected tables with the user tables in the system
 * catalogue and, when asked, reads each one. isDamagedDatabaseRefusal classifies an open failure
 * by its Firebird status codes, so that callers can tell damage apart from other refusals.
 */
#include "data/company_database_check.h"

#include "data/fb/connection.h"
#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/schema_scripts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Firebird's codes (iberror.h) for a file that is no database, or a
// damaged one.
constexpr intptr_t kBadDbFormat = 335544323;   // isc_bad_db_format
constexpr intptr_t kDbCorrupt = 335544335;     // isc_db_corrupt
constexpr intptr_t kBadPageType = 335544340;   // isc_badpagtyp: wrong page type
constexpr intptr_t kWrongOds = 335544379;      // isc_wrong_ods
constexpr intptr_t kBadChecksum = 335544649;   // isc_bad_checksum
constexpr intptr_t kIoError = 335544344;       // isc_io_error

}  // namespace

QStringList companyTables() {
    // Parsed once by an immediately invoked lambda. Names are upper-cased to compare with the
    // catalogue names, which are upper-cased below: "create table Funcao (" gives "FUNCAO".
    static const QStringList tables = [] {
        QStringList names;
        static const QRegularExpression createTable(QStringLiteral("CREATE\\s+TABLE\\s+(\\w+)"),
                                                    QRegularExpression::CaseInsensitiveOption);
        for (const QRegularExpressionMatch& m : createTable.globalMatch(creationScriptTemplate()))
            names << m.captured(1).toUpper();
        return names;
    }();
    return tables;
}

DamagedDatabaseError::DamagedDatabaseError(const QString& file, QString details)
    : std::runtime_error(QStringLiteral("O arquivo %1 não é um banco de dados da empresa ou está danificado.")
                             .arg(QDir::toNativeSeparators(file))
                             .toStdString()),
      details_(std::move(details)) {}

bool isDamagedDatabaseRefusal(const fb::DbError& error) {
    // Any one of these codes in the error is enough.
    for (const intptr_t code : {kBadDbFormat, kDbCorrupt, kBadPageType, kWrongOds, kBadChecksum})
        if (error.hasCode(code)) return true;
    // A file shorter than its pages (cut, empty, a few lines of text): the
    // engine fails reading it, where a missing one fails opening it.
    return error.hasCode(kIoError) && QString::fromUtf8(error.what()).contains(QLatin1String("\"read\" operation"));
}

void checkCompanyDatabase(fb::Connection& connection, const QString& file, const QString& localFile,
                          bool readEveryTable) {
    // The lambda only builds the error; each use throws it, and it always names `file`, not
    // `localFile`.
    const auto damaged = [&](const QString& details) { return DamagedDatabaseError(file, details); };
    try {
        if (!localFile.isEmpty()) {
            const fb::Connection::SizeInfo size = connection.sizeInfo();
            const qint64 bytes = QFileInfo(localFile).size();
            // A page size of 0 skips the check. At 100 pages of 8192 bytes, the file needs at
            // least 819200 bytes, so a 500000-byte file is reported as cut short.
            if (size.pageSize > 0 && size.pagesInUse * size.pageSize > bytes)
                throw damaged(QStringLiteral("O arquivo tem %1 bytes, mas o banco de dados usa %2 páginas de %3 "
                                             "bytes: falta o fim do arquivo.")
                                  .arg(bytes)
                                  .arg(size.pagesInUse)
                                  .arg(size.pageSize));
        }
        // Read-only and rolled back at the end, because the check never writes.
        fb::Transaction transaction(connection, {.readOnly = true});
        QStringList present;
        {
            // A null or zero system flag selects user tables only; trim removes the blank padding
            // from relation names.
            fb::Statement tables(transaction, QStringLiteral("select trim(rdb$relation_name) from rdb$relations "
                                                             "where coalesce(rdb$system_flag, 0) = 0"));
            tables.execute();
            while (tables.fetch()) present << tables.value(0).toString().toUpper();
        }
        QStringList missing;
        // Every missing table is collected, so the details name them all at once, in script order.
        for (const QString& table : companyTables())
            if (!present.contains(table)) missing << table;
        if (!missing.isEmpty())
            throw damaged(QStringLiteral("Faltam as tabelas %1.").arg(missing.join(QStringLiteral(", "))));
        if (readEveryTable)
            for (const QString& table : companyTables()) {
                // The names come from our own script, never from a user.
                fb::Statement read(transaction, QStringLiteral("select count(*) from ") + table);
                read.execute();
                read.fetch();
                // The cursor is closed before the next table's statement runs on the same
                // transaction.
                read.closeCursor();
            }
        transaction.rollback();
    } catch (const fb::DbError& e) {
        throw damaged(QString::fromUtf8(e.what()));
    }
}
