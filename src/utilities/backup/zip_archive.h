#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

struct zip;

// A failure reading or writing an archive; the message, in Portuguese,
// names the archive and, where there is one, the entry.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of one entry, read while the archive is written. A read that
// fails throws; the archive is then not written.
class EntrySource {
public:
    virtual ~EntrySource() = default;
    virtual void open() = 0;                          // (again) from the first byte
    virtual qint64 read(char* data, qint64 size) = 0;  // 0 at the end
    virtual void close() = 0;
    virtual qint64 size() const = 0;
    virtual QDateTime modified() const = 0;
};

// One ZIP archive on disk. Changes are written only by close(), into a new
// file that then takes the archive's place, so a failure leaves an existing
// archive as it was. Move-only.
class ZipArchive final {
public:
    // The archive at `path`, created when missing, to add entries to.
    static ZipArchive openForUpdate(const QString& path);
    // The archive at `path`, read only, its directory checked on opening.
    static ZipArchive openForReading(const QString& path);

    ~ZipArchive();  // an archive not closed is left as it was
    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive& operator=(ZipArchive&&) = delete;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const QString& path() const { return path_; }

    // Adds `entryName`, compressed, in place of an entry of that name; the
    // bytes are read from `source` when the archive is closed.
    void add(const QString& entryName, std::unique_ptr<EntrySource> source);
    // Writes the archive; `progress` hears the fraction done, 0 to 1.
    void close(const std::function<void(double)>& progress = {});

    struct EntryInfo {
        qint64 size = -1;
        qint64 compressedSize = -1;
        quint32 crc = 0;  // the CRC-32 the archive keeps for the entry's data
    };
    qint64 entryCount() const;
    QString entryName(qint64 index) const;
    EntryInfo entryInfo(qint64 index) const;
    qint64 indexOf(const QString& entryName) const;  // -1 when absent
    // Reads entry `index` whole, handing its bytes to `sink` in order. The
    // checksum is checked at the entry's end, so a damaged entry throws
    // after its bytes have been handed over: they are good only once this
    // returns.
    void readEntry(qint64 index, const std::function<void(const char*, qint64)>& sink) const;

private:
    ZipArchive(zip* handle, QString path);

    zip* handle_;
    QString path_;
    // Why one of our sources failed while close() read it: libzip only
    // knows that it did.
    std::shared_ptr<QString> sourceFailure_ = std::make_shared<QString>();
};
