#pragma once

#include <QString>
#include <QStringList>
#include <array>

typedef struct _xmlSchema xmlSchema;
typedef struct _xmlSchemaValidCtxt xmlSchemaValidCtxt;

namespace esocial {

class XmlDocument;

enum class SchemaKind { ExpRisco, Monit, Lote };

// The official schemas the user downloaded from the eSocial site, read with
// libxml2 from the folder of [ESOCIAL] Esquemas: evtExpRisco.xsd (S-2240),
// evtMonit.xsd (S-2220) and EnvioLoteEventos-v1_1_1.xsd (the batches), each
// with the tipos.xsd and xmldsig-core-schema.xsd they include. Each is read
// once; a kind whose schema is missing or unreadable goes unvalidated, and
// says why.
class EsocialSchemas {
public:
    explicit EsocialSchemas(const QString& folder);
    ~EsocialSchemas();
    EsocialSchemas(const EsocialSchemas&) = delete;
    EsocialSchemas& operator=(const EsocialSchemas&) = delete;

    static QString fileName(SchemaKind kind);

    bool available(SchemaKind kind) const;
    // Why documents of this kind go unvalidated, in Portuguese; empty when
    // they are validated.
    QString missingReason(SchemaKind kind) const;

    // What the schema finds wrong in `doc`, each as "elemento PATH: message";
    // empty when it is valid. `withoutSignature`: the event is not signed; a
    // stand-in Signature is its root's last child while it is validated, so
    // everything but the missing signature is checked.
    QStringList validate(SchemaKind kind, XmlDocument& doc, bool withoutSignature) const;

private:
    struct Loaded {
        xmlSchema* schema = nullptr;
        xmlSchemaValidCtxt* context = nullptr;
        QString missing;
    };
    std::array<Loaded, 3> schemas_;
};

}  // namespace esocial
