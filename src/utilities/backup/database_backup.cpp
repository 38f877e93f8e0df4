#include "utilities/backup/database_backup.h"

#include "data/company_database_check.h"
#include "data/fb/connection.h"
#include "data/fb/db_error.h"
#include "data/fb/interruption.h"
#include "data/fb/service_manager.h"
#include "data/ppp_settings.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "data/system_error_text.h"
#include "utilities/backup/backup_lock.h"
#include "utilities/backup/backup_paths.h"
#include "utilities/backup/database_file_source.h"
#include "utilities/backup/exclusive_rename.h"
#include "utilities/backup/server_copy.h"
#include "utilities/backup/work_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <vector>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

const QString kEscolhaDiretorioDaCopia = QStringLiteral("Escolha um diretório.");
const QString kDiretorioDaCopiaNaoExiste = QStringLiteral("Diretório não existe.");
const QString kCriarDiretorio = QStringLiteral("O diretório %1 não existe.\rDeseja criá-lo?");
const QString kDiretorioNaoCriado = QStringLiteral("Não foi possível criar o diretório %1.");
const QString kBackupConcluido = QStringLiteral("Backup concluído com sucesso:\r%1");
const QString kTravaDesfeita = QStringLiteral(
    "O banco de dados %1 estava travado para cópia por uma cópia de segurança interrompida; a trava foi desfeita.");
const QString kBancoDanificado = QStringLiteral(
    "O banco de dados %1 está danificado: a cópia de segurança não foi feita.\r%2\rRestaure a última cópia de "
    "segurança boa, ou peça ajuda ao suporte.");
const QString kWorkFolderPrefix = QStringLiteral(".vxppp-copia-");

// The engine found the copy damaged, or no company database.
class DamagedCopy : public std::runtime_error {
public:
    DamagedCopy(const QString& database, const QString& why)
        : std::runtime_error(kBancoDanificado.arg(QDir::toNativeSeparators(database), why).toStdString()) {}
};

// Copies `source` into the new file `target`, its bytes on the disk.
void copyInto(EntrySource& source, const QString& target, const std::function<void(double)>& progress) {
    QFile out(target);
    const auto failed = [&](int error) {
        return std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2.")
                                      .arg(QDir::toNativeSeparators(target), systemErrorText(error))
                                      .toStdString());
    };
    errno = 0;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw failed(errno);
    source.open();
    std::vector<char> buffer(1 << 20);
    qint64 done = 0;
    for (;;) {
        const qint64 got = source.read(buffer.data(), qint64(buffer.size()));
        if (got == 0) break;
        errno = 0;
        if (out.write(buffer.data(), got) != got) throw failed(errno);
        done += got;
        if (source.size() > 0) progress(double(done) / double(source.size()));
    }
    source.close();
#ifndef Q_OS_WIN
    if (::fsync(out.handle()) != 0) throw failed(errno);
#endif
}

// Has the engine check the copy as the database it must be: its full
// validation (every page, record and index), then a company database whose
// file holds all its pages, every table read.
void checkCopy(const QString& copy, const QString& database, const DatabaseCredentials& credentials) {
    const fb::ServiceParams engine{{}, credentials.user, credentials.password};
    try {
        const QString report = fb::ServiceManager::attach(engine).validate(copy);
        if (!report.isEmpty()) throw DamagedCopy(database, QStringLiteral("Detalhes: %1").arg(report));
        fb::Connection connection = fb::Connection::attach({copy, credentials.user, credentials.password});
        checkCompanyDatabase(connection, database, copy, true);
    } catch (const DamagedDatabaseError& e) {
        throw DamagedCopy(database, QStringLiteral("%1\rDetalhes: %2").arg(QString::fromUtf8(e.what()), e.details()));
    } catch (const fb::DbError& e) {
        throw DamagedCopy(database, QStringLiteral("Detalhes: %1").arg(QString::fromUtf8(e.what())));
    }
}

// Reads the archive back: the entry is there, the CRC the archive keeps
// for it is that of the bytes read from the database, and its data, read
// whole, matches that CRC (libzip checks it at the entry's end).
void verify(const QString& building, const QString& archivePath, const QString& entryName,
            const EntryFingerprint& written, const std::function<void(double)>& progress) {
    const ZipArchive archive = ZipArchive::openForReading(building);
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
        fb::throwIfInterrupted();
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
        if (QFileInfo::exists(folder) ||
            !prompts_.question(kCriarDiretorio.arg(QDir::toNativeSeparators(folder)))) {
            prompts_.message(MessageKind::Information, kDiretorioDaCopiaNaoExiste);
            return Outcome::FolderMissing;
        }
        if (!QDir().mkpath(folder)) {
            prompts_.message(MessageKind::Warning, kDiretorioNaoCriado.arg(QDir::toNativeSeparators(folder)));
            return Outcome::FolderMissing;
        }
    }
    startedAt_ = clock_();
    archivePath_ = QDir(folder).filePath(backupArchiveName(startedAt_, databaseLocation(dm_.databaseName()).fileName()));
    try {
        writeArchive();
    } catch (const std::exception& e) {
        // A stop is told by whoever asked for it, not as a failure of the
        // backup (the archiver reports it as one of its own).
        if (const int signal = fb::interruptionSignal()) throw fb::Interrupted(signal);
        prompts_.message(MessageKind::Error, QString::fromUtf8(e.what()));
        return Outcome::Failed;
    }
    prompts_.message(MessageKind::Information, kBackupConcluido.arg(QDir::toNativeSeparators(archivePath_)));
    return Outcome::Done;
}

void DatabaseBackup::writeArchive() {
    const DatabaseLocation location = databaseLocation(dm_.databaseName());
    const QString entryName = location.fileName();
    const QString folder = QFileInfo(archivePath_).absolutePath();
    auto fingerprint = std::make_shared<EntryFingerprint>();
    report(0);

    // Everything is made in a folder of our own beside the archive, on the
    // disk the user chose, and the archive takes its name only once it has
    // been checked: a failure or a stop leaves nothing behind.
    WorkFolder::removeLeftovers(folder, kWorkFolderPrefix);
    const WorkFolder work(folder, kWorkFolderPrefix);
    const QString copy = work.filePath(entryName);
    if (location.isLocal()) {
        // The file is copied under the backup lock, which ends as soon as
        // the copy is on the disk; the slower work is done on the copy.
        BackupLock lock(dm_.IBDatabase1(), location.path);
        if (lock.endedLeftLock())
            prompts_.message(MessageKind::Information, kTravaDesfeita.arg(QDir::toNativeSeparators(location.path)));
        DatabaseFileSource source(location.path, DatabaseFileSource::Header::ClearBackupLock,
                                  std::make_shared<EntryFingerprint>());
        copyInto(source, copy, [this](double done) { report(int(done * 30)); });
        lock.end();
    } else {
        copyThroughServer({location.server, dm_.vgbusuarioBD, dm_.vgbSenhaBD}, location.path,
                          work.filePath(QStringLiteral("copia.fbk")), copy);
        QFile::remove(work.filePath(QStringLiteral("copia.fbk")));
    }
    report(30);
    checkCopy(copy, location.path, {dm_.vgbusuarioBD, dm_.vgbSenhaBD});
    report(40);

    // Always an archive of its own, holding this one database: an archive
    // already there (another company's, or another backup in the same
    // second) is never written into nor replaced, and its name is left to
    // it.
    const QString building = work.filePath(QStringLiteral("copia.zip"));
    ZipArchive archive = ZipArchive::openForUpdate(building);
    archive.add(entryName, std::make_unique<DatabaseFileSource>(copy, DatabaseFileSource::Header::AsIs, fingerprint));
    archive.close([this](double done) { report(40 + int(done * 45)); });
    verify(building, archivePath_, entryName, *fingerprint, [this](double done) { report(85 + int(done * 15)); });
    for (int clash = 2;; ++clash) {
        const int error = renameWithoutReplacing(building, archivePath_);
        if (error == 0) break;
        if (error != EEXIST)
            throw std::runtime_error(QStringLiteral("Não foi possível gravar a cópia de segurança %1: %2.")
                                         .arg(QDir::toNativeSeparators(archivePath_), systemErrorText(error))
                                         .toStdString());
        archivePath_ = QDir(folder).filePath(backupArchiveName(startedAt_, entryName, clash));
    }
    report(100);
}

void DatabaseBackup::report(int percent) const {
    if (progress) progress(percent);
}
