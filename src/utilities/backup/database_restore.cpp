#include "utilities/backup/database_restore.h"

#include "data/fb/db_error.h"
#include "data/fb/interruption.h"
#include "data/fb/service_manager.h"
#include "data/prompts.h"
#include "data/system_error_text.h"
#include "data/restore_marker.h"
#include "utilities/backup/backup_paths.h"
#include "utilities/backup/database_header.h"
#include "utilities/backup/file_in_use.h"
#include "utilities/backup/work_folder.h"
#include "utilities/backup/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#endif

const QString DatabaseRestore::kWorkFolderPrefix = QStringLiteral(".vxppp-restauracao-");

namespace {

const QString kEscolhaArquivo = QStringLiteral("Escolha um arquivo.");
const QString kArquivoNaoExiste = QStringLiteral("Arquivo não existe!");
const QString kEscolhaDiretorioDoBanco = QStringLiteral("Escolha um diretório para restaurar o Banco de Dados.");
const QString kDiretorioDoBancoNaoExiste = QStringLiteral("Diretório não existe.");
const QString kRestauracaoConcluida = QStringLiteral("Arquivo Restaurado com Sucesso!");
const QString kSubstituirBancos = QStringLiteral(
    "A restauração substitui, pelos da cópia de segurança, somente estes bancos de dados:\r%1\rO que foi gravado "
    "neles depois da cópia de segurança será perdido.\rConfirma a restauração?");
const QString kBancoDaEmpresaAberta = QStringLiteral(
    "%1 (o da empresa aberta: o sistema o fecha, grava a cópia no lugar dele e o abre de novo)");
const QString kBancoDeOutraEmpresaTambem = QStringLiteral(
    "A cópia de segurança %1 contém também o banco de dados %2, da firma %3, que não é a empresa aberta.\rDeseja "
    "restaurá-lo também?");
const QString kBancoDeOutraEmpresa = QStringLiteral(
    "A cópia de segurança %1 contém o banco de dados %2, da firma %3, que não é a empresa aberta.\rDeseja "
    "restaurá-lo?");
const QString kBancoAusente = QStringLiteral("ela não contém o banco de dados %1");
// Only without a window, which asks instead.
const QString kVariosBancos = QStringLiteral(
    "ela contém os bancos de dados de mais de uma empresa (%1): informe com --firma a empresa a restaurar");
const QString kBancoAberto = QStringLiteral(
    "O arquivo %1 é o banco de dados da empresa aberta e não pode ser substituído com ela aberta.\rEscolha outro "
    "diretório.");
const QString kArquivoEmUso = QStringLiteral(
    "O arquivo %1 está em uso (um banco de dados aberto no sistema em outra estação, no vxppp-cli ou em outro "
    "programa) e não pode ser substituído.\rFeche o sistema onde ele estiver aberto e confirme de novo, ou escolha "
    "outro diretório.");
const QString kSemBancoDeDados = QStringLiteral("O arquivo %1 não contém nenhum banco de dados.");
const QString kNadaRestaurado = QStringLiteral(" Nada foi restaurado.");

// A genuine backup compresses a database a few times over; an archive whose
// entries would grow beyond this is damaged or built to fill the disk.
constexpr qint64 kMaxExpansion = 100;

struct Entry {
    qint64 index;
    QString name;      // as the archive has it
    QString relative;  // inside the folder, "/" between folders
    QString target;    // absolute path in the restore folder
    bool directory;
    qint64 size = 0;  // as the archive declares it
    QString staged{};  // where its bytes wait, for a file
    QString aside{};   // where the file it replaces is kept until the end
    bool replaced = false;  // the old file is kept at `aside`
    bool placed = false;    // the new file is at `target`
    bool movedAway = false;  // the old file left `target` (no hard link was possible)
};

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString dataSize(qint64 bytes) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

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

[[noreturn]] void refuse(const QString& archive, const QString& entry, const QString& why) {
    throw ArchiveError(QStringLiteral("A cópia de segurança %1 não pode ser restaurada: o item \"%2\" %3.")
                           .arg(archive, entry, why)
                           .toStdString());
}

[[noreturn]] void refuseWhole(const QString& archive, const QString& why) {
    throw ArchiveError(
        QStringLiteral("A cópia de segurança %1 não pode ser restaurada: %2.").arg(archive, why).toStdString());
}

// The folders from the top down to `relative`'s own folder: "a/b/c" gives
// "a" and "a/b".
QStringList ancestorsOf(const QString& relative) {
    QStringList folders;
    for (qsizetype slash = relative.indexOf(u'/'); slash > 0; slash = relative.indexOf(u'/', slash + 1))
        folders << relative.left(slash);
    return folders;
}

// Every entry with the place it goes to: one that would land outside
// `root` refuses the whole archive.
std::vector<Entry> plannedEntries(const ZipArchive& archive, const QDir& root) {
    std::vector<Entry> entries;
    for (qint64 i = 0; i < archive.entryCount(); ++i) {
        const QString name = archive.entryName(i);
        const std::optional<QString> relative = safeEntryPath(name);
        const QString outside = QStringLiteral("seria gravado fora do diretório de restauração");
        if (!relative) refuse(archive.path(), name, outside);
        Entry entry{.index = i,
                    .name = name,
                    .relative = *relative,
                    .target = root.filePath(*relative),
                    .directory = name.endsWith(u'/') || name.endsWith(u'\\')};
        if (!staysInside(entry.target, root.path())) refuse(archive.path(), name, outside);
        if (!entry.directory) entry.size = std::max<qint64>(archive.entryInfo(i).size, 0);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Refuses an archive bigger than the disk's free space, or whose entries
// would expand far beyond their compressed size, before anything is written.
void checkSizes(const ZipArchive& archive, const std::vector<Entry>& entries, const QDir& root) {
    qint64 total = 0;
    qint64 compressed = 0;
    for (const Entry& entry : entries) {
        if (entry.directory) continue;
        total += entry.size;
        compressed += std::max<qint64>(archive.entryInfo(entry.index).compressedSize, 0);
    }
    // Tiny archives expand a lot in proportion (an empty file compresses to
    // nothing) and are no threat.
    if (total > (1 << 20) && total > kMaxExpansion * std::max<qint64>(compressed, 1))
        refuseWhole(archive.path(),
                    QStringLiteral("os seus itens ocupariam %1, mais de %2 vezes o seu tamanho compactado (%3); ela "
                                   "está danificada ou não é uma cópia de segurança deste sistema")
                        .arg(dataSize(total))
                        .arg(kMaxExpansion)
                        .arg(dataSize(compressed)));
    // The files it replaces stay until the end, so the whole of it must fit.
    const qint64 available = QStorageInfo(root.path()).bytesAvailable();
    if (available >= 0 && total > available)
        refuseWhole(archive.path(), QStringLiteral("disco cheio: ela ocupa %1 e há %2 livres em %3")
                                        .arg(dataSize(total), dataSize(available), native(root.path())));
}

// Whether the file system of `folder` takes "A" and "a" for one name.
bool ignoresCase(const QString& folder) {
    const QString probe = QDir(folder).filePath(QStringLiteral("caixa-Aa"));
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.close();
    const bool same = QFileInfo::exists(QDir(folder).filePath(QStringLiteral("CAIXA-AA")));
    QFile::remove(probe);
    return same;
}

// Refuses entries that would collide: twice in one place (in the letter
// case the disk ignores, too), a file inside another entry's file, a file
// where the archive has a folder, or anything that contradicts what is
// already on the disk.
void checkPlaces(const QString& archive, const std::vector<Entry>& entries, const QDir& root, bool caseless) {
    const auto key = [caseless](const QString& relative) { return caseless ? relative.toCaseFolded() : relative; };
    QHash<QString, const Entry*> files;
    QSet<QString> folders;
    for (const Entry& entry : entries) {
        if (entry.directory) {
            folders.insert(key(entry.relative));
            continue;
        }
        if (const Entry* other = files.value(key(entry.relative)))
            refuse(archive, entry.name, QStringLiteral("ocupa o mesmo lugar que o item \"%1\"").arg(other->name));
        files.insert(key(entry.relative), &entry);
    }
    for (const Entry& entry : entries)
        for (const QString& folder : ancestorsOf(entry.relative)) {
            if (const Entry* file = files.value(key(folder)))
                refuse(archive, entry.name,
                       QStringLiteral("ficaria dentro de \"%1\", que é um arquivo da mesma cópia").arg(file->name));
            folders.insert(key(folder));
        }
    for (const Entry& entry : entries) {
        if (!entry.directory && folders.contains(key(entry.relative)))
            refuse(archive, entry.name, QStringLiteral("é um arquivo, e a cópia tem uma pasta com esse nome"));
        const QFileInfo existing(entry.target);
        if (existing.exists() && existing.isDir() != entry.directory)
            refuse(archive, entry.name,
                   entry.directory ? QStringLiteral("é uma pasta, e já existe um arquivo com esse nome")
                                   : QStringLiteral("é um arquivo, e já existe uma pasta com esse nome"));
        for (const QString& folder : ancestorsOf(entry.relative)) {
            const QFileInfo onDisk(root.filePath(folder));
            if (onDisk.exists() && !onDisk.isDir())
                refuse(archive, entry.name,
                       QStringLiteral("ficaria dentro de %1, que já existe e é um arquivo").arg(native(onDisk.filePath())));
        }
    }
}

// Tries writing in `folder` as the restore will: a file created and removed.
void requireWritable(const QString& folder) {
    int error = 0;
#ifdef Q_OS_WIN
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".vxppp-teste-XXXXXX")));
    if (!probe.open()) error = EACCES;
#else
    QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".vxppp-teste-XXXXXX")));
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = errno;
    } else {
        ::close(fd);
        ::unlink(name.constData());
    }
#endif
    if (error != 0)
        throw ArchiveError(QStringLiteral("Não é possível gravar no diretório %1: %2.")
                               .arg(native(folder), systemErrorText(error))
                               .toStdString());
}

// Everything the restore changed so far, undone in reverse unless it
// reached its end: files put back, databases brought back into use,
// folders it made removed.
class Undo {
public:
    Undo(std::vector<Entry>& entries, const fb::ServiceParams& engine) : entries_(entries), engine_(engine) {}
    ~Undo() {
        if (done_) return;
        const fb::InterruptionShield cleaningUp;
        for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
            // rename() puts the old file back over the new one at once.
            if (entry->replaced && (entry->placed || entry->movedAway))
                ::rename(QFile::encodeName(entry->aside).constData(), QFile::encodeName(entry->target).constData());
            else if (entry->placed)
                QFile::remove(entry->target);
        }
        for (const QString& database : shutDown) {
            try {
                fb::ServiceManager::attach(engine_).bringOnline(database);
            } catch (...) {
                // Nothing more can be done here; the database opens again
                // once brought online by hand (gfix -online).
            }
        }
        for (auto folder = createdFolders.rbegin(); folder != createdFolders.rend(); ++folder)
            QDir().rmdir(*folder);
    }
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;

    void keep() { done_ = true; }

    std::vector<QString> createdFolders;  // in the order made
    std::vector<QString> shutDown;        // databases taken out of use

private:
    std::vector<Entry>& entries_;
    fb::ServiceParams engine_;
    bool done_ = false;
};

// Makes every folder the entries need, from the top down, and tries each
// for writing.
void prepareFolders(const std::vector<Entry>& entries, const QDir& root, Undo& undo) {
    QStringList needed;
    for (const Entry& entry : entries) {
        for (const QString& folder : ancestorsOf(entry.relative)) needed << folder;
        if (entry.directory) needed << entry.relative;
    }
    needed.removeDuplicates();
    std::sort(needed.begin(), needed.end(), [](const QString& a, const QString& b) {
        return a.count(u'/') != b.count(u'/') ? a.count(u'/') < b.count(u'/') : a < b;
    });
    requireWritable(root.path());
    for (const QString& relative : needed) {
        const QString folder = root.filePath(relative);
        if (!QFileInfo(folder).isDir()) {
            if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0) {
                const int error = errno;
                throw ArchiveError(QStringLiteral("Não foi possível criar o diretório %1: %2.")
                                       .arg(native(folder), systemErrorText(error))
                                       .toStdString());
            }
            undo.createdFolders.push_back(folder);
        }
        requireWritable(folder);
    }
}

void flushToDisk(QFile& file) {
    file.flush();
#ifdef Q_OS_WIN
    ::_commit(file.handle());
#else
    ::fsync(file.handle());
#endif
}

// Extracts every file entry whole into the work folder, its checksum
// checked and its bytes on the disk, before any of them takes its place.
void stage(const ZipArchive& archive, std::vector<Entry>& entries, const WorkFolder& work,
           const std::function<void(int)>& report) {
    qint64 totalBytes = 0;
    for (const Entry& entry : entries) totalBytes += entry.size;
    qint64 doneBytes = 0;
    for (Entry& entry : entries) {
        if (entry.directory) continue;
        entry.staged = work.filePath(QString::number(entry.index));
        QFile out(entry.staged);
        const auto writeFailed = [&](int error) {
            return ArchiveError(QStringLiteral("Não foi possível gravar o item \"%2\" da cópia de segurança %1 em "
                                               "%3: %4.")
                                    .arg(archive.path(), entry.name, native(QFileInfo(work.path()).absolutePath()),
                                         systemErrorText(error))
                                    .toStdString());
        };
        errno = 0;
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw writeFailed(errno);
        qint64 written = 0;
        archive.readEntry(entry.index, [&](const char* data, qint64 size) {
            fb::throwIfInterrupted();
            written += size;
            if (written > entry.size) refuse(archive.path(), entry.name, QStringLiteral("tem mais dados do que declara"));
            errno = 0;
            if (out.write(data, size) != size) throw writeFailed(errno);
            doneBytes += size;
            if (totalBytes > 0) report(int(doneBytes * 90 / totalBytes));
        });
        errno = 0;
        flushToDisk(out);
        if (out.error() != QFileDevice::NoError) throw writeFailed(errno);
    }
}

// A replaced file's successor keeps its owner and permissions: a restore
// made by the administrator over a user's database leaves it the user's.
void passOnOwnership(const std::vector<Entry>& entries) {
#ifndef Q_OS_WIN
    for (const Entry& entry : entries) {
        struct stat old {};
        if (entry.directory || ::stat(QFile::encodeName(entry.target).constData(), &old) != 0) continue;
        const QByteArray staged = QFile::encodeName(entry.staged);
        // Only the administrator may give a file away; anyone else's
        // restore leaves it his own, as any file he writes.
        if (::chown(staged.constData(), old.st_uid, old.st_gid) != 0) (void)::chown(staged.constData(), -1, old.st_gid);
        ::chmod(staged.constData(), old.st_mode & 07777);
    }
#else
    Q_UNUSED(entries);
#endif
}

// Takes every database the archive replaces out of use through the engine,
// until the new files are in place (or the old ones back in use), and checks
// that no program holds any file it replaces. The refusal to show; empty
// when nothing is in use.
QString takeOutOfUse(const std::vector<Entry>& entries, const fb::ServiceParams& engine, Undo& undo,
                     std::vector<std::unique_ptr<RestoreMarker>>& markers) {
    for (const Entry& entry : entries) {
        if (entry.directory || !QFileInfo::exists(entry.target) || !database_header::isDatabaseFile(entry.target))
            continue;
        // One left out of use by a restore that was killed is back in use
        // first, so that what follows sees who is attached to it.
        RestoreMarker::bringBackLeftDatabase(entry.target, engine);
        try {
            markers.push_back(std::make_unique<RestoreMarker>(entry.target));
        } catch (const std::runtime_error& e) {
            return QString::fromUtf8(e.what());
        }
        try {
            fb::ServiceManager::attach(engine).shutDown(entry.target);
            undo.shutDown.push_back(entry.target);
        } catch (const fb::DbError&) {
            // Refused because it is in use, or a damaged file the engine
            // cannot shut: the lock check below tells which.
        }
    }
    for (const Entry& entry : entries) {
        if (entry.directory || !QFileInfo::exists(entry.target)) continue;
        if (isLockedByAProgram(entry.target)) return kArquivoEmUso.arg(native(entry.target));
    }
    return {};
}

// Puts every file in its place. The file it replaces is first kept aside by
// a second name (a hard link), so that a single rename replaces it whole and
// a failure can put it back.
void swapIn(std::vector<Entry>& entries, const WorkFolder& work, const QString& archivePath) {
    for (Entry& entry : entries) {
        if (entry.directory) continue;
        const QByteArray target = QFile::encodeName(entry.target);
        const auto failed = [&](int error) {
            return ArchiveError(QStringLiteral("Não foi possível gravar %1 da cópia de segurança %2: %3.")
                                    .arg(native(entry.target), archivePath, systemErrorText(error))
                                    .toStdString());
        };
        if (QFileInfo::exists(entry.target) || QFileInfo(entry.target).isSymLink()) {
            entry.aside = work.filePath(QStringLiteral("antigo-%1").arg(entry.index));
            const QByteArray aside = QFile::encodeName(entry.aside);
            if (::link(target.constData(), aside.constData()) != 0) {
                // A disk without hard links: the old file moves aside first.
                if (::rename(target.constData(), aside.constData()) != 0) throw failed(errno);
                entry.movedAway = true;
            }
            entry.replaced = true;
        }
        if (::rename(QFile::encodeName(entry.staged).constData(), target.constData()) != 0) throw failed(errno);
        entry.placed = true;
    }
}

QString fileNameOf(const Entry& entry) { return QFileInfo(entry.relative).fileName(); }

bool isDatabaseEntry(const Entry& entry) { return !entry.directory && isCompanyDatabaseFile(fileNameOf(entry)); }

// "PPP00002.GDB" gives "2", as the company is numbered everywhere else.
QString companyOf(const QString& databaseFile) {
    return QString::number(QFileInfo(databaseFile).completeBaseName().mid(3).toLongLong());
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Who restores, and what he asked for.
struct Request {
    QString archive;
    QString openFile;      // the window's open company database, if local
    QString onlyDatabase;  // vxppp-cli's choice
    bool asks;             // the window asks; vxppp-cli was told
};

// Leaves in `entries`, of the company databases the archive holds, only
// those to restore: the one vxppp-cli names; in the window the open
// company's, and another company's only when the user says so (default No).
// False when none is left: the user chose nothing.
bool chooseDatabases(std::vector<Entry>& entries, const Request& request, Prompts& prompts) {
    QStringList names;
    for (const Entry& entry : entries)
        if (isDatabaseEntry(entry)) names << fileNameOf(entry);
    if (names.isEmpty()) return true;  // no company database: the files as they are

    QSet<QString> kept;
    if (!request.onlyDatabase.isEmpty()) {
        for (const QString& name : names)
            if (sameName(name, request.onlyDatabase)) kept.insert(name);
        if (kept.isEmpty()) refuseWhole(request.archive, kBancoAusente.arg(request.onlyDatabase));
    } else if (request.asks) {
        const QString openName = QFileInfo(request.openFile).fileName();
        const bool holdsOpen =
            std::any_of(names.begin(), names.end(), [&](const QString& name) { return sameName(name, openName); });
        for (const QString& name : names) {
            if (sameName(name, openName)) {
                kept.insert(name);
                continue;
            }
            const QString& question = holdsOpen ? kBancoDeOutraEmpresaTambem : kBancoDeOutraEmpresa;
            if (prompts.question(question.arg(native(request.archive), name, companyOf(name)), {}, DefaultAnswer::No))
                kept.insert(name);
        }
    } else if (names.size() > 1) {
        refuseWhole(request.archive, kVariosBancos.arg(names.join(QStringLiteral(", "))));
    } else {
        kept.insert(names.first());
    }
    std::erase_if(entries, [&](const Entry& entry) { return isDatabaseEntry(entry) && !kept.contains(fileNameOf(entry)); });
    return !kept.isEmpty();
}

// The window's last question, listing every database the restore replaces:
// nothing else of them is touched.
bool confirmReplacing(const std::vector<Entry>& entries, const Request& request, Prompts& prompts) {
    QStringList replaced;
    for (const Entry& entry : entries) {
        if (!isDatabaseEntry(entry) || !QFileInfo::exists(entry.target)) continue;
        const QString shown = native(entry.target);
        replaced << (sameFile(entry.target, request.openFile) ? kBancoDaEmpresaAberta.arg(shown) : shown);
    }
    if (replaced.isEmpty()) return true;
    return prompts.question(kSubstituirBancos.arg(replaced.join(u'\r')), {}, DefaultAnswer::No);
}

}  // namespace

DatabaseRestore::DatabaseRestore(Prompts& prompts, DatabaseCredentials engine, OpenDatabase open)
    : prompts_(prompts), engine_(std::move(engine)), open_(std::move(open)), asks_(true) {}

DatabaseRestore::DatabaseRestore(Prompts& prompts, DatabaseCredentials engine, QString onlyDatabase)
    : prompts_(prompts), engine_(std::move(engine)), onlyDatabase_(std::move(onlyDatabase)), asks_(false) {}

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
    const fb::ServiceParams engine{{}, engine_.user, engine_.password};
    const Request request{archivePath, open_.file, onlyDatabase_, asks_};
    std::vector<Entry> entries;
    try {
        const ZipArchive archive = ZipArchive::openForReading(archivePath);
        entries = plannedEntries(archive, root);
        if (std::none_of(entries.begin(), entries.end(), [](const Entry& e) { return !e.directory; }))
            throw ArchiveError(kSemBancoDeDados.arg(archivePath).toStdString());
        if (!chooseDatabases(entries, request, prompts_)) return Outcome::Cancelled;
        checkSizes(archive, entries, root);

        bool replacesOpenDatabase = false;
        for (const Entry& entry : entries)
            if (!entry.directory && !open_.file.isEmpty() && sameFile(entry.target, open_.file))
                replacesOpenDatabase = true;
        if (replacesOpenDatabase && !open_.close) {
            prompts_.message(MessageKind::Warning, kBancoAberto.arg(native(open_.file)));
            return Outcome::Refused;
        }
        if (asks_ && !confirmReplacing(entries, request, prompts_)) return Outcome::Cancelled;

        WorkFolder::removeLeftovers(root.path(), kWorkFolderPrefix);
        std::unique_ptr<WorkFolder> work;
        try {
            work = std::make_unique<WorkFolder>(root.path(), kWorkFolderPrefix);
        } catch (const std::runtime_error& e) {
            throw ArchiveError(e.what());
        }
        checkPlaces(archivePath, entries, root, ignoresCase(work->path()));
        // Released after the undo below has brought its databases back.
        std::vector<std::unique_ptr<RestoreMarker>> markers;
        Undo undo(entries, engine);
        prepareFolders(entries, root, undo);

        // From here until the files are in place, or the old ones back, no
        // program may open what they replace: whoever tries while the
        // archive is unpacked is told that a restore is under way.
        fb::throwIfInterrupted();
        if (replacesOpenDatabase) open_.close();
        if (const QString refusal = takeOutOfUse(entries, engine, undo, markers); !refusal.isEmpty()) {
            prompts_.message(MessageKind::Warning, refusal);
            return Outcome::Refused;
        }
        stage(archive, entries, *work, report);
        passOnOwnership(entries);
        report(95);
        // No stop is heard during the few renames: a restore is never left
        // half done.
        swapIn(entries, *work, archivePath);
        undo.keep();
    } catch (const ArchiveError& e) {
        throw ArchiveError(std::string(e.what()) + kNadaRestaurado.toStdString());
    }
    report(100);
    prompts_.message(MessageKind::Information, kRestauracaoConcluida);
    return Outcome::Done;
}
