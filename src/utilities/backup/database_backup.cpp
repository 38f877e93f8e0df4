#include "utilities/backup/database_backup.h"

#include "data/prompts.h"
#include "data/sDM.h"
#include "utilities/backup/backup_lock.h"
#include "utilities/backup/backup_paths.h"
#include "utilities/backup/database_file_source.h"
#include "utilities/backup/server_copy.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString kEscolhaDiretorioDaCopia = QStringLiteral("Escolha um diretório.");
const QString kDiretorioDaCopiaNaoExiste = QStringLiteral("Diretório não existe.");
const QString kBackupConcluido = QStringLiteral("Backup concluído com Sucesso!");

// Reads the archive back: the entry is there, the CRC the archive keeps
// for it is that of the bytes read from the database, and its data, read
// whole, matches that CRC (libzip checks it at the entry's end).
void verify(const QString& archivePath, const QString& entryName, const EntryFingerprint& written,
            const std::function<void(double)>& progress) {
    const ZipArchive archive = ZipArchive::openForReading(archivePath);
    const auto failed = [&](const QString& why) {
        return ArchiveError(QStringLiteral("A cópia de segurança %1 foi gravada, mas não confere: %2. Faça a "
                                           "cópia de novo.")
                                .arg(archivePath, why)
                                .toStdString());
    };
    const qint64 index = archive.indexOf(entryName);
    if (index < 0) throw failed(QStringLiteral("o item \"%1\" não está nela").arg(entryName));
    const ZipArchive::EntryInfo info = archive.entryInfo(index);
    if (info.size != written.size || info.crc != written.crc)
        throw failed(QStringLiteral("o item \"%1\" difere do banco de dados").arg(entryName));
    qint64 size = 0;
    archive.readEntry(index, [&](const char*, qint64 length) {
        size += length;
        if (written.size > 0) progress(double(size) / double(written.size));
    });
    if (size != written.size) throw failed(QStringLiteral("o item \"%1\" está incompleto").arg(entryName));
}

}  // namespace

DatabaseBackup::DatabaseBackup(TfrmDM& dm, Prompts& prompts, std::function<QDateTime()> clock)
    : dm_(dm), prompts_(prompts), clock_(std::move(clock)) {}

DatabaseBackup::Outcome DatabaseBackup::BackupExecute(const QString& folderText) {
    const QString folder = folderText.trimmed();
    if (folder.isEmpty()) {
        prompts_.message(MessageKind::Information, kEscolhaDiretorioDaCopia);
        return Outcome::FolderBlank;
    }
    if (!QFileInfo(folder).isDir()) {
        prompts_.message(MessageKind::Information, kDiretorioDaCopiaNaoExiste);
        return Outcome::FolderMissing;
    }
    archivePath_ = QDir(folder).filePath(backupArchiveName(clock_()));
    try {
        writeArchive();
    } catch (const std::exception& e) {
        prompts_.message(MessageKind::Error, QString::fromUtf8(e.what()));
        return Outcome::Failed;
    }
    prompts_.message(MessageKind::Information, kBackupConcluido);
    return Outcome::Done;
}

void DatabaseBackup::writeArchive() {
    const DatabaseLocation location = databaseLocation(dm_.databaseName());
    const QString entryName = location.fileName();
    auto fingerprint = std::make_shared<EntryFingerprint>();
    const auto writing = [this](double done) { report(int(done * 80)); };
    const auto checking = [this](double done) { report(80 + int(done * 20)); };
    report(0);

    ZipArchive archive = ZipArchive::openForUpdate(archivePath_);
    if (location.isLocal()) {
        BackupLock lock(dm_.IBDatabase1(), location.path);
        archive.add(entryName, std::make_unique<DatabaseFileSource>(
                                   location.path, DatabaseFileSource::Header::ClearBackupLock, fingerprint));
        archive.close(writing);
        lock.end();
    } else {
        // The server's copy lands in a folder of our own beside the
        // archive, on the disk the user chose, and goes with it.
        QTemporaryDir work(QFileInfo(archivePath_).absolutePath() + QStringLiteral("/.vxppp-copia-XXXXXX"));
        if (!work.isValid())
            throw std::runtime_error(QStringLiteral("Não foi possível criar um arquivo temporário em %1: %2.")
                                         .arg(QFileInfo(archivePath_).absolutePath(), work.errorString())
                                         .toStdString());
        const QString copy = work.filePath(entryName);
        copyThroughServer({location.server, dm_.vgbusuarioBD, dm_.vgbSenhaBD}, location.path,
                          work.filePath(QStringLiteral("copia.fbk")), copy);
        archive.add(entryName,
                    std::make_unique<DatabaseFileSource>(copy, DatabaseFileSource::Header::AsIs, fingerprint));
        archive.close(writing);
    }
    verify(archivePath_, entryName, *fingerprint, checking);
    report(100);
}

void DatabaseBackup::report(int percent) const {
    if (progress) progress(percent);
}
