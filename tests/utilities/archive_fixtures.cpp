/*
 * Builds and inspects files for the backup and restore tests: ZIP archives made and damaged byte
 * by byte with libzip, snapshots of folders, Firebird header bits, gfix reports, tmpfs mounts and
 * file times. Helpers report failure by throwing std::runtime_error through check. The exceptions
 * are validationReport, which returns gfix's complaint as text, and TestDisk, which only records
 * whether its mount worked.
 */
#include "archive_fixtures.h"

#include "company_db.h"

#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/time.h>
#include <zip.h>

namespace {

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("archive fixture: ") + what);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    check(f.open(QIODevice::ReadOnly), "open");
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(), "write");
}

QByteArray littleEndian32(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

}  // namespace

void writeArchive(const QString& path, const std::vector<FixtureEntry>& entries, bool compressed) {
    if (entries.empty()) {
        // libzip writes no file for an archive without entries: the end
        // record alone is a valid, empty one.
        writeAll(path, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        return;
    }
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    check(archive, "zip_open");
    for (const FixtureEntry& entry : entries) {
        // With a freeing flag of 0, libzip reads entry.data in place, so the caller's entries must
        // outlive zip_close, which is where the data is written.
        zip_source_t* source = zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        check(source, "zip_source_buffer");
        const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        check(index >= 0, "zip_file_add");
        check(zip_set_file_compression(archive, zip_uint64_t(index), compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) ==
                  0,
              "compression");
    }
    check(zip_close(archive) == 0, "zip_close");
}

void breakChecksum(const QString& path, const QString& entryName) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    check(archive, "zip_open");
    zip_stat_t stat;
    check(zip_stat(archive, entryName.toUtf8().constData(), 0, &stat) == 0, "zip_stat");
    zip_discard(archive);

    // The CRC is stored little-endian in the local header and the central header. Flipping one bit
    // with 0x00010000 changes both copies alike, so the archive still opens and only reading the
    // entry's data fails the check.
    const QByteArray good = littleEndian32(stat.crc);
    const QByteArray bad = littleEndian32(stat.crc ^ 0x00010000u);
    QByteArray bytes = readAll(path);
    // Refuses when the four CRC bytes also occur elsewhere in the file, since the replace would
    // then change other bytes too.
    check(bytes.count(good) == 2, "the CRC is in both headers once");
    bytes.replace(good, bad);
    writeAll(path, bytes);
}

void truncateFile(const QString& path, double fraction) {
    const QByteArray bytes = readAll(path);
    // A fraction of 0.5 of a 1000-byte file keeps the first 500 bytes; the size is rounded down.
    writeAll(path, bytes.left(qsizetype(double(bytes.size()) * fraction)));
}

QStringList archiveEntries(const QString& path) {
    int error = 0;
    // ZIP_CHECKCONS makes opening fail on an inconsistent archive, so a damaged archive throws
    // here instead of listing its entries.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    check(archive, "zip_open");
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names << QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0));
    zip_discard(archive);
    return names;
}

QMap<QString, QByteArray> folderContents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are paths relative to folder with a leading slash: folder /t and file /t/a/b give
        // "/a/b". Folders are marked with the text <pasta> in place of contents.
        contents.insert(path.mid(folder.size()), it.fileInfo().isFile() ? readAll(path) : QByteArray("<pasta>"));
    }
    return contents;
}

QString validationReport(const QString& path) {
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                        kTestDbUser, QStringLiteral("-password"), kTestDbPassword, path});
    if (!gfix.waitForFinished(120000)) return QStringLiteral("gfix não terminou");
    const QString output = QString::fromLocal8Bit(gfix.readAll()).trimmed();
    // Failures come back as text rather than as an exception, so a test that compares the report
    // with an empty string shows the cause in its failure message.
    if (gfix.exitStatus() != QProcess::NormalExit || gfix.exitCode() != 0)
        return QStringLiteral("gfix falhou (%1): %2").arg(gfix.exitCode()).arg(output);
    return output;
}

int backupStateBits(const QString& path) {
    QFile f(path);
    check(f.open(QIODevice::ReadOnly), "open");
    const QByteArray header = f.read(44);
    check(header.size() == 44, "database header");
    // Reads bytes 42 and 43 as one little-endian 16-bit value and keeps only the bits of 0x0C00; 0
    // means neither bit is set.
    return (quint8(header[42]) | (quint8(header[43]) << 8)) & 0x0C00;
}

TestDisk::TestDisk(const QString& folder, qint64 bytes, bool readOnly) : folder_(folder) {
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(bytes);
    // Mounting needs the right to mount. Where that right is refused, mounted_ stays false and the
    // destructor does nothing.
    mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", readOnly ? MS_RDONLY : 0,
                       options.constData()) == 0;
}

TestDisk::~TestDisk() {
    // MNT_DETACH unmounts even while files on the disk are still open.
    if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run.
    QRandomGenerator generator(20260314);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

void backdate(const QString& path, qint64 seconds) {
    timeval times[2];
    gettimeofday(&times[0], nullptr);
    // Sets both the access and the modification time to now minus seconds.
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    check(::utimes(QFile::encodeName(path).constData(), times) == 0, "utimes");
}
