#include "data/restore_marker.h"

#include "data/fb/service_manager.h"
#include "data/system_error_text.h"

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

QString RestoreMarker::markerPath(const QString& databasePath) {
    return databasePath + QStringLiteral(".vxppp-restauracao");
}

RestoreMarker::RestoreMarker(QString databasePath) : databasePath_(std::move(databasePath)) {
#ifndef Q_OS_WIN
    const QString native = QDir::toNativeSeparators(databasePath_);
    const QByteArray marker = QFile::encodeName(markerPath(databasePath_));
    for (;;) {
        fd_ = ::open(marker.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            const int error = errno;
            throw std::runtime_error(QStringLiteral("Não foi possível tirar o banco de dados %1 de uso para a "
                                                    "restauração: não se pode gravar no seu diretório (%2).")
                                         .arg(native, systemErrorText(error))
                                         .toStdString());
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd_);
            fd_ = -1;
            throw std::runtime_error(QStringLiteral("O banco de dados %1 está sendo restaurado por outra "
                                                    "restauração. Aguarde o fim dela.")
                                         .arg(native)
                                         .toStdString());
        }
        // The marker held must be the one under its name: a restore ending
        // now removes its own, and holding that one would prove nothing.
        struct stat held {}, named {};
        if (::fstat(fd_, &held) == 0 && ::stat(marker.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return;
        ::close(fd_);
        fd_ = -1;
    }
#endif
}

RestoreMarker::~RestoreMarker() {
#ifndef Q_OS_WIN
    if (fd_ < 0) return;
    // Removed while still held: nobody takes it for a leftover meanwhile.
    ::unlink(QFile::encodeName(markerPath(databasePath_)).constData());
    ::close(fd_);
#endif
}

bool RestoreMarker::bringBackLeftDatabase(const QString& databasePath, const fb::ServiceParams& engine) {
#ifdef Q_OS_WIN
    Q_UNUSED(databasePath);
    Q_UNUSED(engine);
    return false;
#else
    const QByteArray marker = QFile::encodeName(markerPath(databasePath));
    const int fd = ::open(marker.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    bool broughtBack = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Nobody holds it: the restore that made it is gone. Its database,
        // if still out of use, is so only because of it.
        try {
            fb::ServiceManager::attach(engine).bringOnline(databasePath);
            broughtBack = true;
        } catch (const std::exception&) {
            // Not out of use (the restore had not taken it out yet, or had
            // put the new file in place): nothing to bring back.
        }
        ::unlink(marker.constData());
    }
    ::close(fd);
    return broughtBack;
#endif
}
