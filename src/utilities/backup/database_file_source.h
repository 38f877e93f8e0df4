#pragma once

#include "utilities/backup/zip_archive.h"

#include <QFile>
#include <memory>

// The CRC-32 and length of exactly the bytes a source handed to the
// archive, so that the archive can be read back and compared.
struct EntryFingerprint {
    quint32 crc = 0;
    qint64 size = 0;
};

// A database file as it goes into an archive. With `ClearBackupLock` the
// header is marked as not under the backup lock on its way in: the file is
// read while the lock holds, and the copy must open as a plain database.
// The file must not change from the source's creation to the end of its
// reading: create it once the lock holds.
class DatabaseFileSource final : public EntrySource {
public:
    enum class Header { AsIs, ClearBackupLock };
    DatabaseFileSource(QString path, Header header, std::shared_ptr<EntryFingerprint> fingerprint);

    void open() override;
    qint64 read(char* data, qint64 size) override;
    void close() override;
    qint64 size() const override { return size_; }
    QDateTime modified() const override { return modified_; }

private:
    QFile file_;
    Header header_;
    std::shared_ptr<EntryFingerprint> fingerprint_;
    quint32 crc_ = 0;
    qint64 position_ = 0;
    qint64 size_;
    QDateTime modified_;
};
