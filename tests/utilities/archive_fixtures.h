#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

// Archives and checks for the backup and restore tests, made with libzip
// directly so that they can hold what the program itself never writes.

struct FixtureEntry {
    QString name;
    QByteArray data;
};

// A ZIP archive at `path` with `entries` stored uncompressed (or
// compressed, deflated), in order. No entries: a valid, empty archive.
void writeArchive(const QString& path, const std::vector<FixtureEntry>& entries, bool compressed = false);

// Gives the entry `entryName` of the archive at `path` a wrong CRC, in both
// of its headers, so that only reading its data finds the fault.
void breakChecksum(const QString& path, const QString& entryName);

// Cuts the file at `path` to `fraction` of its length.
void truncateFile(const QString& path, double fraction);

QStringList archiveEntries(const QString& path);

// Every file and folder under `folder`, hidden ones too, with the files'
// contents: what a test compares to show that nothing was written.
QMap<QString, QByteArray> folderContents(const QString& folder);

// What Firebird's full validation (gfix -v -full) says of the database
// file at `path`: empty when it finds nothing wrong.
QString validationReport(const QString& path);

// The backup-lock bits of the header of the database file at `path`.
int backupStateBits(const QString& path);

// A small disk of its own at `folder` (made when missing): a tmpfs of
// `bytes`, read-only when asked, for the full-disk and read-only cases,
// which the administrator's tests cannot meet on an ordinary folder.
// Unmounted when destroyed; mounted() is false where the test may not mount.
class TestDisk {
public:
    TestDisk(const QString& folder, qint64 bytes, bool readOnly = false);
    ~TestDisk();
    TestDisk(const TestDisk&) = delete;
    TestDisk& operator=(const TestDisk&) = delete;
    bool mounted() const { return mounted_; }

private:
    QString folder_;
    bool mounted_ = false;
};

// Bytes no compressor can shrink.
QByteArray randomBytes(qsizetype size);

// Sets the modification time of `path` `seconds` into the past.
void backdate(const QString& path, qint64 seconds);
