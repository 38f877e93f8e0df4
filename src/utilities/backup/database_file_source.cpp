#include "utilities/backup/database_file_source.h"

#include "data/fb/interruption.h"
#include "utilities/backup/database_header.h"

#include <QFileInfo>
#include <stdexcept>
#include <zlib.h>

DatabaseFileSource::DatabaseFileSource(QString path, Header header, std::shared_ptr<EntryFingerprint> fingerprint)
    : file_(path), header_(header), fingerprint_(std::move(fingerprint)) {
    const QFileInfo info(path);
    size_ = info.size();
    modified_ = info.lastModified();
}

void DatabaseFileSource::open() {
    file_.close();
    if (!file_.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("não foi possível ler o banco de dados %1: %2")
                                     .arg(file_.fileName(), file_.errorString())
                                     .toStdString());
    position_ = 0;
    crc_ = quint32(crc32(0, nullptr, 0));
}

qint64 DatabaseFileSource::read(char* data, qint64 size) {
    fb::throwIfInterrupted();
    // The file cannot grow under the backup lock; reading to the size taken
    // at the start keeps a file copied another way to a fixed length too.
    const qint64 wanted = std::min(size, size_ - position_);
    if (wanted <= 0) return 0;
    const qint64 got = file_.read(data, wanted);
    if (got <= 0)
        throw std::runtime_error(QStringLiteral("a leitura do banco de dados %1 parou antes do fim: %2")
                                     .arg(file_.fileName(), file_.errorString())
                                     .toStdString());
    if (header_ == Header::ClearBackupLock && position_ < database_header::kLength) {
        // The header's bytes come in the first read: libzip asks for far
        // more than them at once.
        if (position_ != 0 || got < database_header::kLength)
            throw std::logic_error("the database header must come in one read");
        database_header::clearBackupState(data);
    }
    position_ += got;
    crc_ = quint32(crc32(crc_, reinterpret_cast<const Bytef*>(data), uInt(got)));
    return got;
}

void DatabaseFileSource::close() {
    file_.close();
    fingerprint_->crc = crc_;
    fingerprint_->size = position_;
}
