#pragma once

#include "esocial/inscricao.h"
#include "esocial/xml_document.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace esocial {

class EsocialSchemas;

inline constexpr const char* kNamespaceLote = "http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1";
inline constexpr int kEventsPerBatch = 50;

// Batches for a transmitter: the envelope EnvioLoteEventos v1.1.1, grupo 2
// (the non-periodic events), with at most 50 events of one employer each,
// written as lote-0001.xml, lote-0002.xml, ... in the events' folder after
// the last number already there. Only the batch being filled is held in
// memory. A batch the schema refuses is not written; why is kept.
class BatchWriter {
public:
    BatchWriter(QString folder, const EsocialSchemas& schemas);

    // Takes a written event; writes the batch when it is full, or first the
    // one being filled when the employer differs. Throws std::runtime_error
    // when a batch file cannot be written.
    void add(const Inscricao& empregador, const Inscricao& transmissor, const QString& id, XmlDocument event);
    // Writes the batch being filled, if any.
    void flush();

    const QStringList& files() const { return files_; }
    const QStringList& problems() const { return problems_; }

private:
    struct Pending {
        QString id;
        XmlDocument event;
    };

    QString nextFileName();

    QString folder_;
    const EsocialSchemas& schemas_;
    Inscricao empregador_;
    Inscricao transmissor_;
    std::vector<Pending> pending_;
    int lastNumber_ = -1;
    QStringList files_;
    QStringList problems_;
};

// Writes `bytes` to `path` whole or not at all (a temporary file in the same
// folder, renamed), without waiting for the disk: see syncFiles.
void writeWholeFile(const QString& path, const QByteArray& bytes);

// Makes `files`, written in `folder` by writeWholeFile, durable with one wait
// for the disk where the system allows it. Throws std::runtime_error, said in
// Portuguese, when the disk refuses them.
void syncFiles(const QString& folder, const QStringList& files);

}  // namespace esocial
