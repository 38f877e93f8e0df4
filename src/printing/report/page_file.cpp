/*
 * Checks an output path before anything is written and builds the Portuguese error messages that
 * exports throw. ExportFile wraps QSaveFile, so a text format writes its bytes into a temporary
 * file that replaces the target only on commit(). The constructor runs requireWritableOutput first
 * and only then opens the file. write() and commit() throw fileWriteError, naming the kind and
 * path, on a short write or a failed commit.
 */
#include "printing/report/page_file.h"

#include "data/system_error_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>

#ifndef Q_OS_WIN
#include <cstdlib>
#include <unistd.h>
#endif

namespace report {

void requireWritableOutput(const QString& path, const QString& kind) {
    const QString native = QDir::toNativeSeparators(path);
    // The lambda returns the exception instead of throwing it, so each check below reads "throw
    // refuse(...)". Without a kind it builds a generic message; with one it delegates to
    // fileWriteError and adds the closing full stop that format lacks.
    const auto refuse = [&](const QString& why) {
        return kind.isEmpty() ? std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                                       .arg(native, why)
                                                       .toStdString())
                              : fileWriteError(kind, native, why + u'.');
    };
    const QFileInfo info(path);
    // A path that does not exist yet passes; only an existing entry that is not a regular file is
    // refused.
    if (info.exists() && !info.isFile())
        throw refuse(QStringLiteral("ele não é um arquivo comum (é uma pasta, um dispositivo ou outro tipo de "
                                    "arquivo), e não é substituído; escolha outro nome"));
    // absolutePath() resolves a relative path against the working directory, so a bare name checks
    // that folder.
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw refuse(QStringLiteral("o diretório %1 não existe").arg(QDir::toNativeSeparators(folder)));
    // Writing is tried, as the file will be written: permissions alone do
    // not tell a read-only disk.
#ifdef Q_OS_WIN
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".vxppp-teste-XXXXXX")));
    // QTemporaryFile removes its file when it goes out of scope at the end of this function, so
    // the probe leaves nothing behind.
    if (!probe.open())
        throw refuse(QStringLiteral("não é possível gravar no diretório %1").arg(QDir::toNativeSeparators(folder)));
#else
    QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".vxppp-teste-XXXXXX")));
    // mkstemp rewrites the trailing XXXXXX in place and creates the file exclusively, which is why
    // it needs a writable NUL-terminated buffer.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        // errno is read at once, before building the message below can change it.
        const int error = errno;
        throw refuse(QStringLiteral("não é possível gravar no diretório %1 (%2)")
                         .arg(QDir::toNativeSeparators(folder), systemErrorText(error)));
    }
    ::close(fd);
    ::unlink(probe.constData());
#endif
}

std::runtime_error fileWriteError(const QString& kind, const QString& path, const QString& reason) {
    return std::runtime_error(
        QStringLiteral("Não foi possível gravar o arquivo %1 %2: %3").arg(kind, path, reason).toStdString());
}

ExportFile::ExportFile(const QString& kind, const QString& path) : kind_(kind), path_(path), file_(path) {
    requireWritableOutput(path, kind);
    // Opening writes into a temporary file beside the target; the target keeps its old contents
    // until commit().
    if (!file_.open(QIODevice::WriteOnly)) throw fileWriteError(kind_, path_, file_.errorString());
}

void ExportFile::write(const QByteArray& bytes) {
    // A partial write counts as a failure.
    if (file_.write(bytes) != bytes.size()) throw fileWriteError(kind_, path_, file_.errorString());
}

void ExportFile::commit() {
    if (!file_.commit()) throw fileWriteError(kind_, path_, file_.errorString());
}

}  // namespace report
