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
const QString kEscolhaDiretorio = QStringLiteral("Escolha um diretório para restaurar o Banco de Dados.");
const QString kDiretorioNaoExiste = QStringLiteral("Diretório não existe.");
const QString kSucesso = QStringLiteral("Arquivo Restaurado com Sucesso!");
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
                           .append(kNadaRestaurado)
                           .toStdString());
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
        prompts_.message(MessageKind::Information, kEscolhaDiretorio);
        return Outcome::FolderBlank;
    }
    if (!QFileInfo(folder).isDir()) {
        prompts_.message(MessageKind::Information, kDiretorioNaoExiste);
        return Outcome::FolderMissing;
    }
    const auto report = [this](int percent) {
        if (progress) progress(percent);
    };
    report(0);

    // Every entry is judged before anything is written.
    const ZipArchive archive = ZipArchive::openForReading(archivePath);
    const QDir root(QFileInfo(folder).canonicalFilePath());
    std::vector<Entry> entries;
    qint64 totalBytes = 0;
    for (qint64 i = 0; i < archive.entryCount(); ++i) {
        const QString name = archive.entryName(i);
        const std::optional<QString> relative = safeEntryPath(name);
        if (!relative) refuse(archivePath, name, QStringLiteral("seria gravado fora do diretório de restauração"));
        Entry entry{i, name, root.filePath(*relative), name.endsWith(u'/') || name.endsWith(u'\\'), {}};
        if (!staysInside(entry.target, root.path()))
            refuse(archivePath, name, QStringLiteral("seria gravado fora do diretório de restauração"));
        const QFileInfo existing(entry.target);
        if (existing.exists() && existing.isDir() != entry.directory)
            refuse(archivePath, name,
                   entry.directory ? QStringLiteral("é uma pasta, e já existe um arquivo com esse nome")
                                   : QStringLiteral("é um arquivo, e já existe uma pasta com esse nome"));
        if (!entry.directory && existing.exists()) {
            if (!openDatabase_.isEmpty() && sameFile(entry.target, openDatabase_)) {
                prompts_.message(MessageKind::Warning, kBancoAberto.arg(QDir::toNativeSeparators(entry.target)));
                return Outcome::Refused;
            }
            if (isLockedByAProgram(entry.target)) {
                prompts_.message(MessageKind::Warning, kArquivoEmUso.arg(QDir::toNativeSeparators(entry.target)));
                return Outcome::Refused;
            }
        }
        if (!entry.directory) totalBytes += std::max<qint64>(archive.entrySize(i), 0);
        entries.push_back(std::move(entry));
    }

    // Each file whole, checksum checked, in a folder of our own inside the
    // chosen one (same disk, so the final renames cannot half-copy); it
    // goes away with whatever it holds when anything fails.
    QTemporaryDir staging(root.filePath(QStringLiteral(".vxppp-restauracao-XXXXXX")));
    if (!staging.isValid())
        throw ArchiveError(QStringLiteral("Não foi possível gravar no diretório %1: %2.")
                               .arg(root.path(), staging.errorString())
                               .append(kNadaRestaurado)
                               .toStdString());
    qint64 doneBytes = 0;
    try {
        for (Entry& entry : entries) {
            if (entry.directory) continue;
            entry.staged = staging.filePath(QString::number(entry.index));
            QFile out(entry.staged);
            const auto writeFailed = [&] {
                return ArchiveError(QStringLiteral("Não foi possível gravar o item \"%2\" da cópia de segurança %1 "
                                                   "em %3: %4.")
                                        .arg(archivePath, entry.name, root.path(), out.errorString())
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
    } catch (const ArchiveError& e) {
        throw ArchiveError(std::string(e.what()) + kNadaRestaurado.toStdString());
    }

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
    report(100);
    prompts_.message(MessageKind::Information, kSucesso);
    return Outcome::Done;
}
