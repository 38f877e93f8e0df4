#include "utilities/backup/server_copy.h"

#include <QFile>
#include <stdexcept>

void copyThroughServer(const fb::ServiceParams& server, const QString& serverPath, const QString& backupFile,
                       const QString& target) {
    {
        QFile out(backupFile);
        if (!out.open(QIODevice::WriteOnly))
            throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2.")
                                         .arg(backupFile, out.errorString())
                                         .toStdString());
        fb::ServiceManager::attach(server).backup(serverPath, [&](const char* data, qsizetype size) {
            if (out.write(data, size) != size)
                throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2.")
                                             .arg(backupFile, out.errorString())
                                             .toStdString());
        });
        if (!out.flush())
            throw std::runtime_error(
                QStringLiteral("Não foi possível gravar %1: %2.").arg(backupFile, out.errorString()).toStdString());
    }
    fb::ServiceManager::attach({{}, server.user, server.password}).restore(backupFile, target);
}
