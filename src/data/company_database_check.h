#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace fb {
class Connection;
class DbError;
}  // namespace fb

// The tables of a company database, as its creation script makes them.
QStringList companyTables();

// "O arquivo … não é um banco de dados da empresa ou está danificado.", with
// what was found wrong as the details the user opens when he wants them.
class DamagedDatabaseError : public std::runtime_error {
public:
    DamagedDatabaseError(const QString& file, QString details);
    const QString& details() const { return details_; }

private:
    QString details_;
};

// Whether a refusal to open a database means that the file is no database,
// or a damaged one, rather than that it is missing, locked or the
// credentials wrong.
bool isDamagedDatabaseRefusal(const fb::DbError& error);

// Checks that `connection` is attached to a company database whole enough
// to work on: every company table is there and, for a file on this machine
// (`localFile`, empty for a database on a server), the file holds every
// page its inventory marks as in use. With `readEveryTable`, every row of
// every table is read too. Throws DamagedDatabaseError naming `file`.
void checkCompanyDatabase(fb::Connection& connection, const QString& file, const QString& localFile,
                          bool readEveryTable);
