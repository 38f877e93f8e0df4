/*
 * Reads and edits a database file's header page. readBackupState checks the page type and the
 * structure version, then maps the backup bits of the flags word to Normal, Locked or Merging, and
 * throws on an unreadable or unknown file. isDatabaseFile runs the same checks but answers false
 * instead of throwing. clearBackupState zeroes those bits in a header already held in memory.
 */
#include "utilities/backup/database_header.h"

#include <QFile>
#include <stdexcept>

namespace database_header {

namespace {

// Offsets in the header page, all values little-endian.
constexpr int kPageType = 0;        // 1 for the header page
constexpr int kOdsVersion = 18;     // major version, with 0x8000 marking a Firebird file
constexpr int kFlags = 42;
constexpr quint16 kBackupMask = 0x0C00;
constexpr quint16 kBackupLocked = 0x0400;
constexpr quint16 kBackupMerging = 0x0800;
constexpr int kSupportedOds = 12;

// Low byte first: the bytes 0x0C, 0x80 give 0x800C.
quint16 readWord(const char* p) { return quint16(quint8(p[0]) | (quint8(p[1]) << 8)); }

}  // namespace

BackupState readBackupState(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o banco de dados %1: %2.").arg(path, file.errorString()).toStdString());
    const QByteArray start = file.read(kLength);
    const auto notADatabase = [&](const QString& why) {
        return std::runtime_error(
            QStringLiteral("O arquivo %1 não é um banco de dados que este programa saiba copiar (%2).")
                .arg(path, why)
                .toStdString());
    };
    if (start.size() < kLength || start[kPageType] != 1) throw notADatabase(QStringLiteral("cabeçalho desconhecido"));
    // Masking drops the 0x8000 mark, so 0x800C gives 12 and is accepted.
    const int odsMajor = readWord(start.constData() + kOdsVersion) & 0x7FFF;
    if (odsMajor != kSupportedOds) throw notADatabase(QStringLiteral("estrutura versão %1").arg(odsMajor));
    // When both bits are set (0x0C00), neither case matches and the state counts as Normal.
    switch (readWord(start.constData() + kFlags) & kBackupMask) {
    case kBackupLocked: return BackupState::Locked;
    case kBackupMerging: return BackupState::Merging;
    default: return BackupState::Normal;
    }
}

bool isDatabaseFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray start = file.read(kLength);
    return start.size() == kLength && start[kPageType] == 1 &&
           (readWord(start.constData() + kOdsVersion) & 0x7FFF) == kSupportedOds;
}

void clearBackupState(char* start) {
    // Only the backup bits change: for example, 0x0401 becomes 0x0001. The caller's buffer must
    // reach kFlags + 2 bytes.
    const quint16 flags = readWord(start + kFlags) & ~kBackupMask;
    start[kFlags] = char(flags & 0xFF);
    start[kFlags + 1] = char(flags >> 8);
}

}  // namespace database_header
