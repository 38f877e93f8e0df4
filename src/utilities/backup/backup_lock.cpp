#include "utilities/backup/backup_lock.h"

#include "data/fb/connection.h"
#include "data/fb/db_error.h"
#include "data/fb/interruption.h"
#include "data/system_error_text.h"
#include "utilities/backup/database_header.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <stdexcept>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString kTravadoPorOutraCopia = QStringLiteral(
    "O banco de dados %1 já está travado para cópia: outra cópia de segurança dele está em andamento. Aguarde o "
    "fim dela e faça a cópia de novo.");

}  // namespace

QString BackupLock::markerPath(const QString& filePath) { return filePath + QStringLiteral(".vxppp-copia"); }

BackupLock::BackupLock(fb::Connection& connection, QString filePath)
    : connection_(connection), filePath_(std::move(filePath)) {
    const QString native = QDir::toNativeSeparators(filePath_);
#ifndef Q_OS_WIN
    const QByteArray marker = QFile::encodeName(markerPath(filePath_));
    for (;;) {
        markerFd_ = ::open(marker.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (markerFd_ < 0) {
            const int error = errno;
            throw std::runtime_error(QStringLiteral("Não foi possível preparar o banco de dados %1 para a cópia: "
                                                    "não se pode gravar no seu diretório (%2).")
                                         .arg(native, systemErrorText(error))
                                         .toStdString());
        }
        if (::flock(markerFd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(markerFd_);
            markerFd_ = -1;
            throw std::runtime_error(kTravadoPorOutraCopia.arg(native).toStdString());
        }
        // The marker we hold must be the one under its name: a backup ending
        // now removes its own, and holding that one would prove nothing.
        struct stat held {}, named {};
        if (::fstat(markerFd_, &held) == 0 && ::stat(marker.constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            break;
        ::close(markerFd_);
        markerFd_ = -1;
    }
#endif
    try {
        // Nobody else's backup runs now: a lock in the header is a leftover.
        if (database_header::readBackupState(filePath_) != database_header::BackupState::Normal) {
            try {
                connection_.executeImmediate(QStringLiteral("alter database end backup"));
            } catch (const fb::DbError& e) {
                // The engine may have forgotten the lock its killed process
                // took while the header still carries it: it then refuses to
                // end a lock it does not know. When the changes file beside
                // the database holds no page (nothing was written under the
                // lock), the lock is taken and ended once more, which ends
                // it as any other; otherwise it is left for the
                // administrator, as no change may be lost.
                if (!QString::fromUtf8(e.what()).contains(QLatin1String("not in the physical backup mode"))) throw;
                const QFileInfo delta(filePath_ + QStringLiteral(".delta"));
                if (delta.exists() && delta.size() > connection_.sizeInfo().pageSize)
                    throw std::runtime_error(
                        QStringLiteral("O banco de dados %1 está travado para cópia por uma cópia de segurança "
                                       "interrompida, que o banco de dados em uso não reconhece mais; as "
                                       "alterações gravadas durante a trava estão em %2, que não deve ser "
                                       "apagado. Feche o sistema em todas as estações e o vxppp-cli, e faça a "
                                       "cópia de novo: ela encerra a trava.")
                            .arg(native, QDir::toNativeSeparators(delta.filePath()))
                            .toStdString());
                connection_.executeImmediate(QStringLiteral("alter database begin backup"));
                connection_.executeImmediate(QStringLiteral("alter database end backup"));
            }
            endedLeftLock_ = true;
            if (database_header::readBackupState(filePath_) != database_header::BackupState::Normal)
                throw std::runtime_error(QStringLiteral("A trava de cópia deixada no banco de dados %1 por uma "
                                                        "cópia de segurança interrompida não pôde ser desfeita.")
                                             .arg(native)
                                             .toStdString());
        }
        connection_.executeImmediate(QStringLiteral("alter database begin backup"));
        held_ = true;
        // Should the connection name another file than the one we are about
        // to read (a link, a second path to it), the copy would not be frozen.
        if (database_header::readBackupState(filePath_) != database_header::BackupState::Locked)
            throw std::runtime_error(QStringLiteral("O banco de dados %1 não ficou protegido para a cópia; a cópia de "
                                                    "segurança não foi feita.")
                                         .arg(native)
                                         .toStdString());
    } catch (const fb::DbError& e) {
        abandon();
        throw std::runtime_error(QStringLiteral("Não foi possível preparar o banco de dados %1 para a cópia: %2")
                                     .arg(native, QString::fromUtf8(e.what()))
                                     .toStdString());
    } catch (...) {
        abandon();
        throw;
    }
}

BackupLock::~BackupLock() { abandon(); }

void BackupLock::abandon() {
    if (held_) {
        try {
            end();
        } catch (...) {
            // Already failing: the first error is the one to report. The
            // next backup ends a lock that could not end here.
        }
    }
    releaseMarker();
}

void BackupLock::end() {
    if (!held_) return;
    held_ = false;
    // Also after a stop: the lock must not outlive the backup.
    const fb::InterruptionShield cleaningUp;
    connection_.executeImmediate(QStringLiteral("alter database end backup"));
}

void BackupLock::releaseMarker() {
#ifndef Q_OS_WIN
    if (markerFd_ < 0) return;
    // Removed while still held, so that no backup starting now takes the
    // old file for its own.
    ::unlink(QFile::encodeName(markerPath(filePath_)).constData());
    ::close(markerFd_);
    markerFd_ = -1;
#endif
}
