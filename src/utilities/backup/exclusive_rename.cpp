#include "utilities/backup/exclusive_rename.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#ifndef Q_OS_WIN
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

int renameWithoutReplacing(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    // Windows' own rename refuses an existing name.
    if (QFile::rename(from, to)) return 0;
    return QFileInfo::exists(to) ? EEXIST : EACCES;
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A file system without that rename: a second name (a hard link) is
    // refused just as well when taken, and the first one then goes.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    // Nor hard links (a Windows share): the name is checked first, which
    // leaves the briefest of windows to another program.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
#endif
}
