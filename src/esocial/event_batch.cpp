/*
 * Puts eSocial event files and batch envelopes on disk. writeWholeFile places each file through a
 * temporary name and a rename, and syncFiles later makes a group of such files durable, in one
 * call per file system where the platform allows it. BatchWriter holds the signed events of one
 * employer until fifty are pending or the employer changes. It then builds the envelope, copies
 * each event into it, validates it against the batch schema and writes it under the next free lote
 * number.
 */
#include "esocial/event_batch.h"

#include "esocial/schema_validation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <libxml/tree.h>
#include <stdexcept>
#include <system_error>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace esocial {

namespace {

// The Portuguese message names the path with native separators and reaches the caller as
// std::runtime_error.
[[noreturn]] void refuseWrite(const QString& path, const QString& why) {
    throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2")
                                 .arg(QDir::toNativeSeparators(path), why)
                                 .toStdString());
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    // A hidden name in the same folder, renamed over the final one: a reader
    // sees the whole file or none. Not synced here: the run makes a slice's
    // files durable at once before its log rows are committed (syncFiles).
    const QFileInfo target(path);
    // A random 64-bit suffix in 16 hex digits gives each write its own temporary name. With
    // NewOnly, an existing file of that name makes open fail instead of being overwritten.
    const QString temporary =
        target.dir().filePath(QStringLiteral(".%1.%2.tmp")
                                  .arg(target.fileName())
                                  .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0')));
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) refuseWrite(path, file.errorString());
    // On a short write or a failed flush the temporary is removed, so no hidden file is left
    // behind. The error text is read before close.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.close();
        QFile::remove(temporary);
        refuseWrite(path, why);
    }
    file.close();
    std::error_code error;
    // std::filesystem::rename replaces an existing file at `path`. On failure the temporary is
    // removed and the target is left as it was.
    std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), error);
    if (error) {
        QFile::remove(temporary);
        refuseWrite(path, QString::fromLocal8Bit(error.message()));
    }
}

void syncFiles(const QString& folder, const QStringList& files) {
    if (files.isEmpty()) return;
    const auto refuse = [&folder](const QString& why) {
        throw std::runtime_error(QStringLiteral("Não foi possível gravar no disco os arquivos da pasta %1: %2")
                                     .arg(QDir::toNativeSeparators(folder), why)
                                     .toStdString());
    };
#if defined(Q_OS_LINUX)
    // One wait for the whole file system instead of one per file: the files
    // and their names (the renames) reach the disk together. Since Linux 5.8
    // syncfs reports a write-back error of any file of that file system.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The folder descriptor only names the file system for syncfs. No data is read through it.
    if (fd < 0) refuse(systemError(errno));
    const int synced = ::syncfs(fd);
    // errno is saved at once, because close may overwrite it.
    const int error = errno;
    ::close(fd);
    if (synced != 0) refuse(systemError(error));
#elif defined(Q_OS_WIN)
    for (const QString& path : files) {
        QFile file(path);
        // Each file is reopened read-write and its handle committed, so here the disk is waited
        // for once per file.
        if (!file.open(QIODevice::ReadWrite) || ::_commit(file.handle()) != 0) refuse(file.errorString());
    }
#else
    // Each file's data, then the folder that holds their new names.
    const auto sync = [&refuse](const QString& path, bool folder) {
        // Files are opened write-only for fdatasync and the folder read-only for fsync.
        const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_RDONLY : O_WRONLY) | O_CLOEXEC);
        if (fd < 0) refuse(systemError(errno));
        const int synced = folder ? ::fsync(fd) : ::fdatasync(fd);
        const int error = errno;
        ::close(fd);
        if (synced != 0) refuse(systemError(error));
    };
    for (const QString& path : files) sync(path, false);
    // The folder goes last: its fsync makes the renames durable, after the data they point to.
    sync(folder, true);
#endif
}

BatchWriter::BatchWriter(QString folder, const EsocialSchemas& schemas) : folder_(std::move(folder)), schemas_(schemas) {}

QString BatchWriter::nextFileName() {
    // Starting at -1 makes the folder scan run only at the first batch; later numbers come from
    // the counter. A folder holding lote-0003.xml and LOTE-0010.xml gives lote-0011.xml next.
    if (lastNumber_ < 0) {
        // Batches of earlier runs in the same folder are kept: numbering goes on after them.
        lastNumber_ = 0;
        static const QRegularExpression name(QStringLiteral("^lote-(\\d+)\\.xml$"), QRegularExpression::CaseInsensitiveOption);
        for (const QString& entry : QDir(folder_).entryList(QDir::Files)) {
            const QRegularExpressionMatch m = name.match(entry);
            if (m.hasMatch()) lastNumber_ = std::max(lastNumber_, m.captured(1).toInt());
        }
    }
    ++lastNumber_;
    // Numbers are padded to four digits; beyond 9999 they simply grow wider, and the scan pattern
    // still matches them.
    return QDir(folder_).filePath(QStringLiteral("lote-%1.xml").arg(lastNumber_, 4, 10, QChar(u'0')));
}

void BatchWriter::add(const Inscricao& empregador, const Inscricao& transmissor, const QString& id, XmlDocument event) {
    // A different employer writes the pending batch first, under the previous employer and
    // transmitter, because one batch holds one employer's events. Within one employer, the batch
    // takes the transmitter of the last event added.
    if (!pending_.empty() && !(empregador == empregador_)) flush();
    empregador_ = empregador;
    transmissor_ = transmissor;
    pending_.push_back({id, std::move(event)});
    // The batch is written as soon as the fiftieth event arrives, so pending_ never holds more
    // than kEventsPerBatch events.
    if (int(pending_.size()) >= kEventsPerBatch) flush();
}

void BatchWriter::flush() {
    if (pending_.empty()) return;
    XmlDocument batch;
    xmlNode* root = batch.createRoot("eSocial", kNamespaceLote);
    xmlNode* envio = batch.element(root, "envioLoteEventos");
    batch.attribute(envio, "grupo", QStringLiteral("2"));
    xmlNode* employer = batch.element(envio, "ideEmpregador");
    batch.number(employer, "tpInsc", empregador_.tipo);
    batch.text(employer, "nrInsc", empregador_.numero);
    xmlNode* transmitter = batch.element(envio, "ideTransmissor");
    batch.number(transmitter, "tpInsc", transmissor_.tipo);
    batch.text(transmitter, "nrInsc", transmissor_.numero);
    xmlNode* eventos = batch.element(envio, "eventos");
    QStringList ids;
    for (Pending& p : pending_) {
        xmlNode* evento = batch.element(eventos, "evento");
        batch.attribute(evento, "Id", p.id);
        // A copy of the signed event, its namespaces with it.
        xmlAddChild(evento, xmlDocCopyNode(p.event.root(), batch.get(), 1));
        ids << p.id;
    }
    // pending_ is cleared before validation, so a refused batch's events are dropped, not carried
    // into the next batch.
    pending_.clear();

    const QStringList refused = schemas_.validate(SchemaKind::Lote, batch, false);
    if (!refused.isEmpty()) {
        // The message gives the first and last Id and the count, for example "eventos A a B (50
        // eventos)". nextFileName is not called, so no number is used up.
        problems_ << QStringLiteral("O lote dos eventos %1 a %2 (%3 eventos) foi recusado pelo esquema e não foi "
                                    "gravado: %4")
                         .arg(ids.first(), ids.last())
                         .arg(ids.size())
                         .arg(refused.join(QStringLiteral("; ")));
        return;
    }
    const QString path = nextFileName();
    // If writing throws, the path is not added to files_ and the number already taken stays
    // unused.
    writeWholeFile(path, batch.serialize());
    files_ << path;
}

}  // namespace esocial
