#include "esocial/event_batch.h"

#include "esocial/schema_validation.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <libxml/tree.h>
#include <stdexcept>

namespace esocial {

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())
                                     .toStdString());
}

BatchWriter::BatchWriter(QString folder, const EsocialSchemas& schemas) : folder_(std::move(folder)), schemas_(schemas) {}

QString BatchWriter::nextFileName() {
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
    return QDir(folder_).filePath(QStringLiteral("lote-%1.xml").arg(lastNumber_, 4, 10, QChar(u'0')));
}

void BatchWriter::add(const Inscricao& empregador, const Inscricao& transmissor, const QString& id, XmlDocument event) {
    if (!pending_.empty() && !(empregador == empregador_)) flush();
    empregador_ = empregador;
    transmissor_ = transmissor;
    pending_.push_back({id, std::move(event)});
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
    pending_.clear();

    const QStringList refused = schemas_.validate(SchemaKind::Lote, batch, false);
    if (!refused.isEmpty()) {
        problems_ << QStringLiteral("O lote dos eventos %1 a %2 (%3 eventos) foi recusado pelo esquema e não foi "
                                    "gravado: %4")
                         .arg(ids.first(), ids.last())
                         .arg(ids.size())
                         .arg(refused.join(QStringLiteral("; ")));
        return;
    }
    const QString path = nextFileName();
    writeWholeFile(path, batch.serialize());
    files_ << path;
}

}  // namespace esocial
