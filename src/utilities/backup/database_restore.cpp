#include "utilities/backup/database_restore.h"

#include "data/prompts.h"
#include "utilities/backup/backup_paths.h"
#include "utilities/backup/file_in_use.h"
#include "utilities/backup/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

const QString kEscolhaArquivo = QStringLiteral("Escolha um arquivo.");
const QString kArquivoNaoExiste = QStringLiteral("Arquivo não existe!");
const QString kEscolhaDiretorioDoBanco = QStringLiteral("Escolha um diretório para restaurar o Banco de Dados.");
const QString kDiretorioDoBancoNaoExiste = QStringLiteral("Diretório não existe.");
const QString kRestauracaoConcluida = QStringLiteral("Arquivo Restaurado com Sucesso!");
const QString kBancoAberto = QStringLiteral(
    "O arquivo %1 é o banco de dados da empresa aberta neste programa e não pode ser substituído com ela "
    "aberta.\rPara restaurar sobre ele, feche o programa e restaure com ele fechado (vxppp-cli restaurar), ou "
    "escolha outro diretório.");
const QString kArquivoEmUso = QStringLiteral(
    "O arquivo %1 está aberto por outro programa (um banco de dados em uso) e não pode ser substituído.\rFeche o "
    "programa que o usa ou escolha outro diretório.");
const QString kNadaRestaurado = QStringLiteral(" Nada foi restaurado.");

struct Entry {
    qint64 index;
    QString name;    // as the archive has it
    QString target;  // absolute path in the restore folder
    bool directory;
    QString staged;  // where its bytes wait, for a file
};

bool sameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
#endif
    return !ca.isEmpty() && ca.compare(QFileInfo(b).canonicalFilePath(), sensitivity) == 0;
}

// Whether `path` lies inside `root` (canonical) once links are followed: a
// folder of the archive's paths that already exists as a link to elsewhere
// would carry the entry out of the folder.
bool staysInside(const QString& path, const QString& root) {
    QFileInfo existing(path);
    while (!existing.exists()) existing = QFileInfo(existing.absolutePath());
    const QString real = existing.canonicalFilePath();
    return real == root || real.startsWith(root + u'/');
}

void flushToDisk(QFile& file) {
    file.flush();
#ifdef Q_OS_WIN
    ::_commit(file.handle());
#else
    ::fsync(file.handle());
#endif
}

[[noreturn]] void refuse(const QString& archive, const QString& entry, const QString& why) {
    throw ArchiveError(QStringLiteral("A cópia de segurança %1 não pode ser restaurada: o item \"%2\" %3.")
                           .arg(archive, entry, why)
                           .toStdString());
}

// Every entry with the place it goes to, judged before anything is
// written: one that would land outside `root` refuses the whole archive.
std::vector<Entry> plannedEntries(const ZipArchive& archive, const QDir& root) {
    std::vector<Entry> entries;
    for (qint64 i = 0; i < archive.entryCount(); ++i) {
        const QString name = archive.entryName(i);
        const std::optional<QString> relative = safeEntryPath(name);
        const QString outside = QStringLiteral("seria gravado fora do diretório de restauração");
        if (!relative) refuse(archive.path(), name, outside);
        Entry entry{i, name, root.filePath(*relative), name.endsWith(u'/') || name.endsWith(u'\\'), {}};
        if (!staysInside(entry.target, root.path())) refuse(archive.path(), name, outside);
        const QFileInfo existing(entry.target);
        if (existing.exists() && existing.isDir() != entry.directory)
            refuse(archive.path(), name,
                   entry.directory ? QStringLiteral("é uma pasta, e já existe um arquivo com esse nome")
                                   : QStringLiteral("é um arquivo, e já existe uma pasta com esse nome"));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Why one of the files the entries would replace must stay as it is: it is
// a database in use. Empty when none is.
QString refusalToReplace(const std::vector<Entry>& entries, const QString& openDatabase) {
    for (const Entry& entry : entries) {
        if (entry.directory || !QFileInfo::exists(entry.target)) continue;
        if (!openDatabase.isEmpty() && sameFile(entry.target, openDatabase))
            return kBancoAberto.arg(QDir::toNativeSeparators(entry.target));
        if (isLockedByAProgram(entry.target)) return kArquivoEmUso.arg(QDir::toNativeSeparators(entry.target));
    }
    return {};
}

// Extracts every file entry whole into `staging`, its checksum checked and
// its bytes on the disk, before any of them takes its place.
void stage(const ZipArchive& archive, std::vector<Entry>& entries, const QTemporaryDir& staging,
           const std::function<void(int)>& report) {
    qint64 totalBytes = 0;
    for (const Entry& entry : entries)
        if (!entry.directory) totalBytes += std::max<qint64>(archive.entryInfo(entry.index).size, 0);
    qint64 doneBytes = 0;
    for (Entry& entry : entries) {
        if (entry.directory) continue;
        entry.staged = staging.filePath(QString::number(entry.index));
        QFile out(entry.staged);
        const auto writeFailed = [&] {
            return ArchiveError(QStringLiteral("Não foi possível gravar o item \"%2\" da cópia de segurança %1 em "
                                               "%3: %4.")
                                    .arg(archive.path(), entry.name, QFileInfo(staging.path()).absolutePath(),
                                         out.errorString())
                                    .toStdString());
        };
        if (!out.open(QIODevice::WriteOnly)) throw writeFailed();
        archive.readEntry(entry.index, [&](const char* data, qint64 size) {
            if (out.write(data, size) != size) throw writeFailed();
            doneBytes += size;
            if (totalBytes > 0) report(int(doneBytes * 95 / totalBytes));
        });
        flushToDisk(out);
        if (out.error() != QFileDevice::NoError) throw writeFailed();
    }
}

// Puts every entry in its place: folders made, staged files renamed over
// the files they replace.
void commit(const std::vector<Entry>& entries, const QString& archivePath) {
    for (const Entry& entry : entries) {
        const QString folderOfEntry = entry.directory ? entry.target : QFileInfo(entry.target).absolutePath();
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(folderOfEntry.toStdU16String()), error);
        if (!error && !entry.directory)
            std::filesystem::rename(std::filesystem::path(entry.staged.toStdU16String()),
                                    std::filesystem::path(entry.target.toStdU16String()), error);
        if (error)
            throw ArchiveError(QStringLiteral("Não foi possível gravar %1 da cópia de segurança %2: %3.")
                                   .arg(entry.target, archivePath, QString::fromLocal8Bit(error.message()))
                                   .toStdString());
    }
}

}  // namespace

DatabaseRestore::DatabaseRestore(Prompts& prompts, QString openDatabase)
    : prompts_(prompts), openDatabase_(std::move(openDatabase)) {}

DatabaseRestore::Outcome DatabaseRestore::RestoreExecute(const QString& archiveText, const QString& folderText) {
    const QString archivePath = archiveText.trimmed();
    const QString folder = folderText.trimmed();
    if (archivePath.isEmpty()) {
        prompts_.message(MessageKind::Information, kEscolhaArquivo);
        return Outcome::ArchiveBlank;
    }
    if (!QFileInfo(archivePath).isFile()) {
        prompts_.message(MessageKind::Information, kArquivoNaoExiste);
        return Outcome::ArchiveMissing;
    }
    if (folder.isEmpty()) {
        prompts_.message(MessageKind::Information, kEscolhaDiretorioDoBanco);
        return Outcome::FolderBlank;
    }
    if (!QFileInfo(folder).isDir()) {
        prompts_.message(MessageKind::Information, kDiretorioDoBancoNaoExiste);
        return Outcome::FolderMissing;
    }
    const auto report = [this](int percent) {
        if (progress) progress(percent);
    };
    report(0);

    const QDir root(QFileInfo(folder).canonicalFilePath());
    std::vector<Entry> entries;
    // The staged files live in a folder of our own inside the chosen one
    // (the same disk, so the final renames cannot half-copy), which goes
    // away with whatever it holds when anything fails.
    std::unique_ptr<QTemporaryDir> staging;
    try {
        const ZipArchive archive = ZipArchive::openForReading(archivePath);
        entries = plannedEntries(archive, root);
        if (const QString refusal = refusalToReplace(entries, openDatabase_); !refusal.isEmpty()) {
            prompts_.message(MessageKind::Warning, refusal);
            return Outcome::Refused;
        }
        staging = std::make_unique<QTemporaryDir>(root.filePath(QStringLiteral(".vxppp-restauracao-XXXXXX")));
        if (!staging->isValid())
            throw ArchiveError(QStringLiteral("Não foi possível gravar no diretório %1: %2.")
                                   .arg(root.path(), staging->errorString())
                                   .toStdString());
        stage(archive, entries, *staging, report);
    } catch (const ArchiveError& e) {
        throw ArchiveError(std::string(e.what()) + kNadaRestaurado.toStdString());
    }
    commit(entries, archivePath);
    report(100);
    prompts_.message(MessageKind::Information, kRestauracaoConcluida);
    return Outcome::Done;
}
