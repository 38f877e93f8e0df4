/*
 * Points FIREBIRD_LOCK at a per-user cache folder only when it is unset and /tmp/firebird exists
 * but this user cannot write and enter it; on Windows it does nothing.
 */
#include "data/fb/firebird_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace fb {

void prepareEmbeddedLockFolder() {
#ifndef Q_OS_WIN
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) return;
    const QString standard = QStringLiteral("/tmp/firebird");
    const QFileInfo info(standard);
    // A missing folder, or one this user can write and enter, leaves the environment unchanged.
    if (!info.exists() || ::access(standard.toLocal8Bit().constData(), W_OK | X_OK) == 0) return;
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                        QStringLiteral("/VxPPP/firebird-lock");
    QDir().mkpath(own);
    qputenv("FIREBIRD_LOCK", own.toLocal8Bit());
#endif
}

}  // namespace fb
