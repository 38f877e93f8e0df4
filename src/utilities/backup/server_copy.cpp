/*
 * Copies a database from a Firebird server in two steps. First the server's service manager
 * streams a backup into the local file `backupFile`. Then a second service manager attachment
 * restores that file into `target`. Each step's Firebird error becomes a Portuguese
 * std::runtime_error naming the server and the database, so the caller can tell which step failed.
 */
#include "utilities/backup/server_copy.h"

#include "data/fb/db_error.h"

#include <QFile>
#include <stdexcept>

void copyThroughServer(const fb::ServiceParams& server, const QString& serverPath, const QString& backupFile,
                       const QString& target) {
    {
        // The block around `out` ends before the restore, so the backup file is closed and whole
        // when the engine reads it.
        QFile out(backupFile);
        if (!out.open(QIODevice::WriteOnly))
            throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2.")
                                         .arg(backupFile, out.errorString())
                                         .toStdString());
        try {
            fb::ServiceManager::attach(server).backup(serverPath, [&](const char* data, qsizetype size) {
                // A write that takes fewer bytes than the chunk counts as a failure and throws
                // with the file's own error text.
                if (out.write(data, size) != size)
                    throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2.")
                                                 .arg(backupFile, out.errorString())
                                                 .toStdString());
            });
        } catch (const fb::DbError& e) {
            throw std::runtime_error(QStringLiteral("O servidor %1 não fez a cópia do banco de dados %2: %3")
                                         .arg(server.server, serverPath, QString::fromUtf8(e.what()))
                                         .toStdString());
        }
        // Buffered bytes are flushed here so that a full disk is reported as an error, not lost
        // silently when `out` closes.
        if (!out.flush())
            throw std::runtime_error(
                QStringLiteral("Não foi possível gravar %1: %2.").arg(backupFile, out.errorString()).toStdString());
    }
    try {
        // The first parameter is left empty and the same user and password are kept, so the
        // embedded engine does the restore and writes `target` on this machine.
        fb::ServiceManager::attach({{}, server.user, server.password}).restore(backupFile, target);
    } catch (const fb::DbError& e) {
        throw std::runtime_error(QStringLiteral("A cópia do banco de dados %1 recebida do servidor %2 não pôde ser "
                                                "montada em %3: %4")
                                     .arg(serverPath, server.server, target, QString::fromUtf8(e.what()))
                                     .toStdString());
    }
}
