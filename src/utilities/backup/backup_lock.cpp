#include "utilities/backup/backup_lock.h"

#include "data/fb/connection.h"
#include "utilities/backup/database_header.h"

#include <stdexcept>

BackupLock::BackupLock(fb::Connection& connection, QString filePath)
    : connection_(connection), filePath_(std::move(filePath)) {
    if (database_header::readBackupState(filePath_) != database_header::BackupState::Normal)
        throw std::runtime_error(
            QStringLiteral("O banco de dados %1 já está travado para cópia: outra cópia de segurança está em "
                           "andamento, ou uma foi interrompida. Aguarde o fim da outra cópia; se nenhuma estiver "
                           "em andamento, o administrador do banco de dados deve encerrar a trava (\"alter "
                           "database end backup\").")
                .arg(filePath_)
                .toStdString());
    try {
        connection_.executeImmediate(QStringLiteral("alter database begin backup"));
    } catch (const std::exception& e) {
        throw std::runtime_error(QStringLiteral("Não foi possível preparar o banco de dados %1 para a cópia: %2")
                                     .arg(filePath_, QString::fromUtf8(e.what()))
                                     .toStdString());
    }
    held_ = true;
    // Should the connection name another file than the one we are about to
    // read (a link, a second path to it), the copy would not be frozen.
    if (database_header::readBackupState(filePath_) != database_header::BackupState::Locked)
        throw std::runtime_error(QStringLiteral("O banco de dados %1 não ficou protegido para a cópia; a cópia de "
                                                "segurança não foi feita.")
                                     .arg(filePath_)
                                     .toStdString());
}

BackupLock::~BackupLock() {
    if (!held_) return;
    try {
        end();
    } catch (...) {
        // Already failing: the first error is the one to report. A lock that
        // could not end does no harm to the data; the engine goes on working
        // through it.
    }
}

void BackupLock::end() {
    held_ = false;
    connection_.executeImmediate(QStringLiteral("alter database end backup"));
}
