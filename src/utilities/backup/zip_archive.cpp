/*
 * Wraps libzip for the backup archives. Entries are added as callback sources that libzip reads
 * only while close() runs, and entries are read back in fixed-size chunks. libzip errors become
 * Portuguese text through zipErrorText and are thrown as ArchiveError naming the archive. A source
 * runs inside libzip's C code, so its exceptions are caught in sourceCallback and their text is
 * kept in the shared sourceFailure_ string, which close() reports in place of libzip's generic
 * read error. A ZipArchive owns its handle until close(); the destructor discards unwritten
 * changes.
 */
#include "utilities/backup/zip_archive.h"

#include "data/system_error_text.h"

#include <QFile>
#include <cstring>
#include <limits>
#include <zip.h>

namespace {

// What went wrong, in words an office user can act on; libzip's own
// English text only for the rare rest.
QString zipErrorText(zip_error_t* error) {
    QString text;
    // The libzip code picks the message; codes with the same meaning for the user fall through to
    // one text.
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOZIP: text = QStringLiteral("não é um arquivo ZIP, ou está incompleto"); break;
    case ZIP_ER_INCONS: text = QStringLiteral("o arquivo ZIP está incompleto ou danificado"); break;
    case ZIP_ER_EOF: text = QStringLiteral("o arquivo termina antes do fim dos dados"); break;
    case ZIP_ER_CRC: text = QStringLiteral("os dados não conferem com a soma de verificação (CRC)"); break;
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_ZLIB: text = QStringLiteral("os dados compactados estão danificados"); break;
    case ZIP_ER_COMPNOTSUPP: text = QStringLiteral("o método de compactação não é suportado"); break;
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: text = QStringLiteral("o arquivo é protegido por senha"); break;
    case ZIP_ER_MULTIDISK: text = QStringLiteral("arquivos ZIP em vários volumes não são suportados"); break;
    case ZIP_ER_NOENT: text = QStringLiteral("o arquivo não existe"); break;
    case ZIP_ER_OPEN: text = QStringLiteral("o arquivo não pode ser aberto"); break;
    case ZIP_ER_READ: text = QStringLiteral("erro de leitura"); break;
    case ZIP_ER_WRITE: text = QStringLiteral("erro de gravação"); break;
    case ZIP_ER_TMPOPEN: text = QStringLiteral("não foi possível criar um arquivo temporário no diretório"); break;
    case ZIP_ER_RENAME: text = QStringLiteral("não foi possível pôr o arquivo novo no lugar do antigo"); break;
    case ZIP_ER_MEMORY: text = QStringLiteral("memória insuficiente"); break;
    // Any unlisted code gets libzip's English text as it stands, with no system detail appended.
    default: return QString::fromUtf8(zip_error_strerror(error));
    }
    // The system error is appended only when libzip marks it as a system one; for example,
    // ZIP_ER_OPEN with EACCES gives the open text followed by the system's words for EACCES in
    // parentheses.
    if (zip_error_code_system(error) != 0 && zip_error_system_type(error) == ZIP_ET_SYS)
        text += QStringLiteral(" (%1)").arg(systemErrorText(zip_error_code_system(error)));
    return text;
}

// zip_open reports only an int code; wrapping it in a zip_error_t lets one mapping serve both
// cases, and fini releases what init set up.
QString zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    QString text = zipErrorText(&error);
    zip_error_fini(&error);
    return text;
}

// Adapts an EntrySource to libzip, which owns it from then on and frees it.
struct SourceAdapter {
    // Owned through the adapter, so deleting the adapter on ZIP_SOURCE_FREE also destroys the
    // source.
    std::unique_ptr<EntrySource> source;
    // Points to the same string as the archive's sourceFailure_, so text stored by the callback is
    // what close() reads.
    std::shared_ptr<QString> failure;
    // The source's error, handed to libzip on ZIP_SOURCE_ERROR.
    zip_error_t error;
};

// libzip drives each source by commands: success returns 0 or a byte count, failure returns -1
// with the reason left in adapter->error.
zip_int64_t sourceCallback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* adapter = static_cast<SourceAdapter*>(userdata);
    // An exception must not cross libzip's C frames: keep its text for
    // close() and report a read error.
    try {
        switch (command) {
        case ZIP_SOURCE_OPEN: adapter->source->open(); return 0;
        case ZIP_SOURCE_READ:
            // The requested length is clamped to qint64's maximum so the signed cast cannot turn
            // negative; the source's count, 0 at the end, goes straight back to libzip.
            return adapter->source->read(static_cast<char*>(data),
                                         qint64(std::min<zip_uint64_t>(length, std::numeric_limits<qint64>::max())));
        case ZIP_SOURCE_CLOSE: adapter->source->close(); return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = zip_uint64_t(adapter->source->size());
            stat->mtime = time_t(adapter->source->modified().toSecsSinceEpoch());
            // Size and modification time are marked valid so that libzip takes them from this
            // stat.
            stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        // Copies the stored error out in the layout libzip asks for.
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&adapter->error, data, length);
        // The last command libzip sends: the adapter, and the EntrySource with it, is deleted here
        // and nowhere else once libzip holds it.
        case ZIP_SOURCE_FREE:
            zip_error_fini(&adapter->error);
            delete adapter;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // Lists exactly the commands handled in this switch; the -1 ends the list.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: zip_error_set(&adapter->error, ZIP_ER_OPNOTSUPP, 0); return -1;
        }
    } catch (const std::exception& e) {
        *adapter->failure = QString::fromUtf8(e.what());
        // A read error makes zip_close fail; close() then reports the stored text instead.
        zip_error_set(&adapter->error, ZIP_ER_READ, 0);
        return -1;
    }
}

// zlib's usual level. libzip's own default is the highest, which takes three
// to five times as long on a company database for a few bytes less.
constexpr zip_uint32_t kDeflateLevel = 6;

// `state` is the address of the std::function passed to close(), which stays alive throughout
// zip_close.
void reportProgress(zip_t*, double fraction, void* state) {
    (*static_cast<const std::function<void(double)>*>(state))(fraction);
}

// A null handle throws at once; `failure` takes the path as %1 and libzip's reason as %2.
zip_t* openArchive(const QString& path, int flags, const QString& failure) {
    int code = 0;
    zip_t* handle = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!handle) throw ArchiveError(failure.arg(path, zipErrorText(code)).toStdString());
    return handle;
}

}  // namespace

ZipArchive::ZipArchive(zip* handle, QString path) : handle_(handle), path_(std::move(path)) {}

ZipArchive ZipArchive::openForUpdate(const QString& path) {
    // ZIP_CREATE without truncation keeps an existing archive's entries, so add() extends them or
    // replaces one by name.
    return {openArchive(path, ZIP_CREATE, QStringLiteral("Não foi possível abrir a cópia de segurança %1 para "
                                                          "gravação: %2.")),
            path};
}

ZipArchive ZipArchive::openForReading(const QString& path) {
    // ZIP_CHECKCONS makes opening fail on an archive whose directory does not agree with its
    // contents.
    return {openArchive(path, ZIP_RDONLY | ZIP_CHECKCONS,
                        QStringLiteral("Não foi possível ler a cópia de segurança %1: %2.")),
            path};
}

ZipArchive::~ZipArchive() {
    // After close() or a move handle_ is null; otherwise discard drops the pending changes without
    // writing anything.
    if (handle_) zip_discard(handle_);
}

ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : handle_(other.handle_), path_(std::move(other.path_)), sourceFailure_(std::move(other.sourceFailure_)) {
    // Nulling the moved-from handle keeps its destructor from discarding the archive this object
    // now owns.
    other.handle_ = nullptr;
}

void ZipArchive::add(const QString& entryName, std::unique_ptr<EntrySource> source) {
    // The adapter gets its own share of the failure string; libzip owns the adapter once
    // zip_source_function succeeds.
    auto* adapter = new SourceAdapter{std::move(source), sourceFailure_, {}};
    zip_error_init(&adapter->error);
    zip_source_t* zipSource = zip_source_function(handle_, sourceCallback, adapter);
    // libzip did not take the adapter, so it is still ours to free.
    if (!zipSource) {
        zip_error_fini(&adapter->error);
        delete adapter;
        throw ArchiveError(QStringLiteral("Não foi possível preparar a cópia de segurança %1: %2.")
                               .arg(path_, zipErrorText(zip_get_error(handle_)))
                               .toStdString());
    }
    const zip_int64_t index = zip_file_add(handle_, entryName.toUtf8().constData(), zipSource,
                                           ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    // ZIP_FL_OVERWRITE replaces an entry of the same name instead of failing. When the add itself
    // failed, the source is still ours and freed here; when only the compression setting failed,
    // the archive already holds the source.
    if (index < 0 || zip_set_file_compression(handle_, zip_uint64_t(index), ZIP_CM_DEFLATE, kDeflateLevel) != 0) {
        if (index < 0) zip_source_free(zipSource);
        throw ArchiveError(QStringLiteral("Não foi possível incluir \"%2\" na cópia de segurança %1: %3.")
                               .arg(path_, entryName, zipErrorText(zip_get_error(handle_)))
                               .toStdString());
    }
}

void ZipArchive::close(const std::function<void(double)>& progress) {
    // Progress is reported at every 1% step, through the caller's std::function passed by address.
    if (progress)
        zip_register_progress_callback_with_state(handle_, 0.01, reportProgress, nullptr,
                                                  const_cast<std::function<void(double)>*>(&progress));
    // On success libzip has released the handle, so it must not be discarded again.
    if (zip_close(handle_) == 0) {
        handle_ = nullptr;
        return;
    }
    // A stored source failure names the real cause; without one, libzip's own error is used.
    const QString why = sourceFailure_->isEmpty() ? zipErrorText(zip_get_error(handle_)) : *sourceFailure_;
    // After a failed zip_close the handle is still open and must be discarded.
    zip_discard(handle_);
    handle_ = nullptr;
    throw ArchiveError(
        QStringLiteral("Não foi possível gravar a cópia de segurança %1: %2").arg(path_, why).toStdString());
}

qint64 ZipArchive::entryCount() const { return zip_get_num_entries(handle_, 0); }

QString ZipArchive::entryName(qint64 index) const {
    // A null name, as for an index out of range, becomes an empty string.
    const char* name = zip_get_name(handle_, zip_uint64_t(index), ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

ZipArchive::EntryInfo ZipArchive::entryInfo(qint64 index) const {
    zip_stat_t stat;
    EntryInfo info;
    // A failed stat leaves the defaults: sizes of -1 and CRC 0.
    if (zip_stat_index(handle_, zip_uint64_t(index), 0, &stat) != 0) return info;
    if (stat.valid & ZIP_STAT_SIZE) info.size = qint64(stat.size);
    if (stat.valid & ZIP_STAT_COMP_SIZE) info.compressedSize = qint64(stat.comp_size);
    if (stat.valid & ZIP_STAT_CRC) info.crc = stat.crc;
    return info;
}

qint64 ZipArchive::indexOf(const QString& entryName) const {
    return zip_name_locate(handle_, entryName.toUtf8().constData(), ZIP_FL_ENC_GUESS);
}

void ZipArchive::readEntry(qint64 index, const std::function<void(const char*, qint64)>& sink) const {
    const auto failure = [&](zip_error_t* error) {
        return ArchiveError(QStringLiteral("Não foi possível ler o item \"%2\" da cópia de segurança %1: %3.")
                                .arg(path_, entryName(index), zipErrorText(error))
                                .toStdString());
    };
    // The index is not checked here; a bad one fails in zip_fopen_index and throws.
    zip_file_t* file = zip_fopen_index(handle_, zip_uint64_t(index), 0);
    if (!file) throw failure(zip_get_error(handle_));
    // Closer closes the entry on every exit, the throws below included.
    struct Closer {
        zip_file_t* f;
        ~Closer() { zip_fclose(f); }
    } closer{file};
    // 1 << 18 is 262144 bytes, the most that any single call to `sink` receives.
    std::vector<char> buffer(1 << 18);
    for (;;) {
        const zip_int64_t read = zip_fread(file, buffer.data(), buffer.size());
        // A negative read, such as a CRC mismatch found at the entry's end, throws with the
        // entry's own error.
        if (read < 0) throw failure(zip_file_get_error(file));
        if (read == 0) return;
        sink(buffer.data(), read);
    }
}
