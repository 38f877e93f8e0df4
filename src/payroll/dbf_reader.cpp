/*
 * Reads a DBF file held in memory in two passes over the same bytes. First the header is checked
 * by hand: its length, the field descriptors up to the 0x0D terminator, nonzero widths, widths
 * plus the deletion byte adding up to the record length, and a file long enough for every record.
 * Only then does shapelib open the bytes, through file hooks that serve them from memory, and its
 * record count, field count, widths and types must agree with the hand-read ones. Every record is
 * then copied whole into DbfContents with its deletion mark. A thread-local pointer hands the
 * bytes to the open hook, and a thread-local string keeps shapelib's last error message.
 */
#include "payroll/dbf_reader.h"

#include "payroll/payroll_error.h"

#include <shapefil.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace payroll {
namespace {

// The xBase layout: a 32-byte file header, then 32-byte field descriptors ended by 0x0D.
constexpr int kFileHeaderSize = 32;
constexpr int kFieldDescriptorSize = 32;
constexpr unsigned char kHeaderTerminator = 0x0D;

// shapelib reads through file hooks. Ours serve the bytes we already read and
// checked, so shapelib never sees a file that differs from what was checked.
struct MemoryFile {
    const char* data;
    SAOffset size;
    // pos may pass size after a seek; reads there return nothing.
    SAOffset pos;
};

// The hooks carry no user pointer: the bytes being opened are handed to the
// open hook through this thread-local, set only while DBFOpenLL runs.
thread_local const QByteArray* tOpening = nullptr;
// Set by the Error hook and cleared at each open, so readDbf reports only this open's message.
thread_local std::string tLibraryError;

MemoryFile* asMemoryFile(SAFile file) { return reinterpret_cast<MemoryFile*>(file); }

bool endsWithIgnoringCase(const char* text, const char* suffix) {
    const size_t n = std::strlen(text);
    const size_t m = std::strlen(suffix);
    if (n < m)
        return false;
    for (size_t i = 0; i < m; ++i) {
        const char a = text[n - m + i];
        const char b = suffix[i];
        // OR-ing 0x20 folds ASCII letters, so "TABELA.DBF" matches ".dbf".
        if ((a | 0x20) != (b | 0x20))
            return false;
    }
    return true;
}

SAFile memOpen(const char* name, const char* access) {
    // Only the table itself, only for reading. The ".cpg" code page file is
    // refused on purpose: payroll text is taken as stored, never translated.
    if (tOpening == nullptr || access[0] != 'r' || std::strchr(access, '+') != nullptr
        || !endsWithIgnoringCase(name, ".dbf"))
        return nullptr;
    // The cursor points into the caller's bytes without copying them, so they must outlive the
    // handle; readDbf's handle is closed before its bytes go. memClose deletes the cursor.
    auto* file = new MemoryFile{tOpening->constData(), SAOffset(tOpening->size()), 0};
    return reinterpret_cast<SAFile>(file);
}

SAOffset memRead(void* p, SAOffset size, SAOffset count, SAFile handle) {
    MemoryFile* file = asMemoryFile(handle);
    if (size == 0 || count == 0 || file->pos >= file->size)
        return 0;
    // Only whole items are copied, as fread does: with 10 bytes left, size 4 and count 3 give 2
    // items, 8 bytes, and pos advances by 8.
    const SAOffset whole = std::min(count, (file->size - file->pos) / size);
    std::memcpy(p, file->data + file->pos, whole * size);
    file->pos += whole * size;
    return whole;
}

// Nothing is ever written: the table is opened read-only.
SAOffset memWrite(void*, SAOffset, SAOffset, SAFile) { return 0; }

SAOffset memSeek(SAFile handle, SAOffset offset, int whence) {
    MemoryFile* file = asMemoryFile(handle);
    long long base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<long long>(file->pos);
    else if (whence == SEEK_END)
        base = static_cast<long long>(file->size);
    // SEEK_SET keeps base 0; a negative target fails with -1 and leaves pos unchanged, while a
    // target past the end is allowed.
    const long long target = base + static_cast<long long>(offset);
    if (target < 0)
        return static_cast<SAOffset>(-1);
    file->pos = static_cast<SAOffset>(target);
    return 0;
}

SAOffset memTell(SAFile handle) { return asMemoryFile(handle)->pos; }
int memFlush(SAFile) { return 0; }
int memClose(SAFile handle) {
    delete asMemoryFile(handle);
    return 0;
}
int memRemove(const char*) { return -1; }
void memError(const char* message) { tLibraryError = message ? message : ""; }
double memAtof(const char* text) { return QByteArray(text).trimmed().toDouble(); }

SAHooks memoryHooks() {
    SAHooks hooks;
    // Defaults first, so any hook not replaced below keeps shapelib's own.
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = memOpen;
    hooks.FRead = memRead;
    hooks.FWrite = memWrite;
    hooks.FSeek = memSeek;
    hooks.FTell = memTell;
    hooks.FFlush = memFlush;
    hooks.FClose = memClose;
    hooks.Remove = memRemove;
    hooks.Error = memError;
    hooks.Atof = memAtof;
    return hooks;
}

struct DbfCloser {
    // DBFClose releases the handle's file through the FClose hook, which frees the MemoryFile.
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};
using DbfHandlePtr = std::unique_ptr<DBFInfo, DbfCloser>;

DbfHandlePtr openFromMemory(const QByteArray& bytes) {
    struct Handover {
        // The pointer is set only while DBFOpenLL runs and is reset by the destructor even if the
        // open throws; "tabela.dbf" passes memOpen's suffix check.
        explicit Handover(const QByteArray& b) { tOpening = &b; tLibraryError.clear(); }
        ~Handover() { tOpening = nullptr; }
    } handover(bytes);
    SAHooks hooks = memoryHooks();
    return DbfHandlePtr(DBFOpenLL("tabela.dbf", "rb", &hooks));
}

// Header numbers are little-endian, read byte by byte whatever the host's order.
unsigned readUInt16(const unsigned char* p) { return p[0] | (unsigned(p[1]) << 8); }
quint32 readUInt32(const unsigned char* p) {
    return p[0] | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

PayrollTableError damaged(const QString& filePath, const QString& why) {
    return PayrollTableError(QStringLiteral("Tabela da folha danificada: %1 (%2)").arg(filePath, why));
}

}  // namespace

DbfContents readDbf(const QByteArray& bytes, const QString& filePath) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qint64 fileSize = bytes.size();

    // The counts at bytes 4, 8 and 10 and the code page at byte 29 all lie inside these 32 bytes.
    if (fileSize < kFileHeaderSize)
        throw damaged(filePath, QStringLiteral("cabeçalho incompleto: o arquivo tem só %1 bytes").arg(fileSize));

    const quint32 recordCount = readUInt32(b + 4);
    const unsigned headerLength = readUInt16(b + 8);
    const unsigned recordLength = readUInt16(b + 10);

    // 33 is the smallest length holding the file header and the terminator.
    if (headerLength < kFileHeaderSize + 1)
        throw damaged(filePath, QStringLiteral("cabeçalho inválido: declara só %1 bytes").arg(headerLength));
    if (headerLength > fileSize)
        throw damaged(filePath, QStringLiteral("cabeçalho incompleto: declara %1 bytes e o arquivo tem %2")
                                    .arg(headerLength)
                                    .arg(fileSize));

    DbfContents contents;
    int offset = 1;  // byte 0 of each record is the deletion flag
    // Stops at the terminator or when a further descriptor would overrun the declared header; with
    // headerLength 97, descriptors at 32 and 64 are read and 96 is not.
    for (unsigned at = kFileHeaderSize; at + kFieldDescriptorSize <= headerLength; at += kFieldDescriptorSize) {
        const unsigned char* d = b + at;
        if (d[0] == kHeaderTerminator)
            break;
        DbfField field;
        const auto* nameBytes = reinterpret_cast<const char*>(d);
        // A name fills up to 11 bytes and ends at the first NUL.
        field.name = QString::fromLatin1(nameBytes, qsizetype(strnlen(nameBytes, 11)));
        field.type = static_cast<char>(d[11]);
        field.width = d[16];
        field.decimals = (field.type == 'N' || field.type == 'F') ? d[17] : 0;
        field.offset = offset;
        // With widths 10 and 8 the offsets are 1 and 11 and offset ends at 19, which must equal
        // recordLength.
        offset += field.width;
        // A field of no width reads as blank in every record: the step that
        // relies on it would fail, or write nothing, for every employee.
        if (field.width == 0)
            throw damaged(filePath, QStringLiteral("o campo %1 tem largura 0").arg(field.name));
        contents.fields.push_back(field);
    }
    if (contents.fields.empty())
        throw damaged(filePath, QStringLiteral("o cabeçalho não declara nenhum campo"));
    if (unsigned(offset) > recordLength)
        throw damaged(filePath, QStringLiteral("registro de %1 bytes menor que a soma dos campos, %2 bytes")
                                    .arg(recordLength)
                                    .arg(offset));

    // In 64 bits recordCount times recordLength cannot overflow; header 97 with 100 records of 19
    // bytes needs 1997 bytes.
    const quint64 needed = quint64(headerLength) + quint64(recordCount) * recordLength;
    if (quint64(fileSize) < needed)
        throw damaged(filePath,
                      QStringLiteral("tamanho do arquivo não confere com o cabeçalho: %1 registros de %2 bytes "
                                     "pedem %3 bytes e o arquivo tem %4")
                          .arg(recordCount)
                          .arg(recordLength)
                          .arg(needed)
                          .arg(fileSize));

    // Bytes the fields do not account for shift every value of every record
    // after the first: nothing read from such a table can be trusted.
    if (unsigned(offset) != recordLength)
        throw damaged(filePath, QStringLiteral("registro de %1 bytes, mas os campos somam %2 bytes")
                                    .arg(recordLength)
                                    .arg(offset));

    // From here on the header is known to describe the bytes we hold.
    DbfHandlePtr dbf = openFromMemory(bytes);
    if (!dbf) {
        const QString detail = tLibraryError.empty() ? QString() : QStringLiteral(": ") + QString::fromStdString(tLibraryError);
        throw damaged(filePath, QStringLiteral("a biblioteca DBF recusou o arquivo") + detail);
    }
    // shapelib reads its own counts from the same header; a disagreement means the two readings
    // differ.
    if (DBFGetRecordCount(dbf.get()) != int(recordCount) || DBFGetFieldCount(dbf.get()) != int(contents.fields.size()))
        throw damaged(filePath, QStringLiteral("a biblioteca DBF leu %1 campos e %2 registros, o cabeçalho declara %3 e %4")
                                    .arg(DBFGetFieldCount(dbf.get()))
                                    .arg(DBFGetRecordCount(dbf.get()))
                                    .arg(contents.fields.size())
                                    .arg(recordCount));
    for (int i = 0; i < int(contents.fields.size()); ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(dbf.get(), i, name, &width, &decimals);
        const DbfField& field = contents.fields[size_t(i)];
        // Only width and native type are compared; the name shapelib read is not.
        if (width != field.width || DBFGetNativeFieldType(dbf.get(), i) != field.type)
            throw damaged(filePath, QStringLiteral("descrição do campo %1 ilegível").arg(field.name));
    }

    contents.recordLength = int(recordLength);
    contents.recordCount = int(recordCount);
    // The byte is kept as stored; DbfCodePage decides what it means.
    contents.languageDriver = b[29];
    contents.records.resize(qsizetype(recordCount) * recordLength);
    contents.deleted.resize(recordCount);
    char* out = contents.records.data();
    for (int i = 0; i < contents.recordCount; ++i) {
        // The tuple lives in shapelib's buffer, reused by the next read, so it is copied at once.
        const char* tuple = DBFReadTuple(dbf.get(), i);
        if (tuple == nullptr)
            throw damaged(filePath, QStringLiteral("registro %1 ilegível").arg(i + 1));
        // The whole tuple is copied, deletion byte included, so each field's offset indexes the
        // stored record directly.
        std::memcpy(out + qsizetype(i) * recordLength, tuple, recordLength);
        contents.deleted[size_t(i)] = DBFIsRecordDeleted(dbf.get(), i) ? 1 : 0;
    }
    return contents;
}

}  // namespace payroll
