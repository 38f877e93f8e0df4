#include "printing/report/page_file.h"

namespace report {

std::runtime_error fileWriteError(const QString& kind, const QString& path, const QString& reason) {
    return std::runtime_error(
        QStringLiteral("Não foi possível gravar o arquivo %1 %2: %3").arg(kind, path, reason).toStdString());
}

ExportFile::ExportFile(const QString& kind, const QString& path) : kind_(kind), path_(path), file_(path) {
    if (!file_.open(QIODevice::WriteOnly)) throw fileWriteError(kind_, path_, file_.errorString());
}

void ExportFile::write(const QByteArray& bytes) {
    if (file_.write(bytes) != bytes.size()) throw fileWriteError(kind_, path_, file_.errorString());
}

void ExportFile::commit() {
    if (!file_.commit()) throw fileWriteError(kind_, path_, file_.errorString());
}

}  // namespace report
