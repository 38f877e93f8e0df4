#include "utilities/backup/work_folder.h"

#include "data/system_error_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <stdexcept>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

const QString kLockFile = QStringLiteral(".trava");

// A folder younger than this may be one whose process has not taken its
// lock yet.
constexpr qint64 kSettlingSeconds = 60;
constexpr qint64 kDaySeconds = 24 * 60 * 60;

enum class Holder { Running, Gone, Unknown };

Holder holderOf(const QString& folder) {
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return Holder::Unknown;
#else
    const QString lock = QDir(folder).filePath(kLockFile);
    if (!QFileInfo::exists(lock)) return Holder::Unknown;
    const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Holder::Unknown;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);  // drops our lock, if we got it
    return free ? Holder::Gone : Holder::Running;
#endif
}

}  // namespace

WorkFolder::WorkFolder(const QString& parent, const QString& prefix)
    : dir_(QDir(parent).filePath(prefix + QStringLiteral("XXXXXX"))) {
    if (!dir_.isValid())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar no diretório %1: %2.")
                                     .arg(QDir::toNativeSeparators(parent), dir_.errorString())
                                     .toStdString());
#ifndef Q_OS_WIN
    lockFd_ = ::open(QFile::encodeName(dir_.filePath(kLockFile)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        throw std::runtime_error(QStringLiteral("Não foi possível gravar no diretório %1: %2.")
                                     .arg(QDir::toNativeSeparators(parent), systemErrorText(error))
                                     .toStdString());
    }
#endif
}

WorkFolder::~WorkFolder() {
    // The folder goes first, the lock with it: nobody takes a folder being
    // removed for a leftover of their own.
    dir_.remove();
#ifndef Q_OS_WIN
    if (lockFd_ >= 0) ::close(lockFd_);
#endif
}

void WorkFolder::removeLeftovers(const QString& parent, const QString& prefix) {
    const QDateTime now = QDateTime::currentDateTime();
    const QFileInfoList folders = QDir(parent).entryInfoList({prefix + u'*'}, QDir::Dirs | QDir::Hidden |
                                                                                   QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders) {
        if (folder.fileName().size() != prefix.size() + 6) continue;
        const qint64 age = folder.lastModified().secsTo(now);
        const Holder holder = holderOf(folder.filePath());
        const bool leftover = (holder == Holder::Gone && age > kSettlingSeconds) ||
                              (holder == Holder::Unknown && age > kDaySeconds);
        // A leftover that cannot be removed (another user's) is no reason
        // to stop this work.
        if (leftover) QDir(folder.filePath()).removeRecursively();
    }
}
