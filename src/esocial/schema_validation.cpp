/*
 * Loads the eSocial XSD files with libxml2 and checks event documents against them, returning each
 * problem as readable Portuguese text. The constructor parses each of the three schemas once and
 * keeps one validation context per kind, or the reason it has none. validate() reuses that context
 * and routes libxml2's structured errors into a local list through collect(), which formats each
 * one with errorText() and elementPath(). For an unsigned event, a placeholder Signature is
 * attached to the root only for the length of one validate() call, then unlinked and freed.
 */
#include "esocial/schema_validation.h"

#include "data/ppp_settings.h"
#include "esocial/xml_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

namespace esocial {

namespace {

// libxml2 changed the constness of its error callback's argument; take
// whichever this one has.
template <class Callback>
struct ErrorArgument;
// The primary template is left undefined, so an error callback of any other shape fails to compile
// instead of yielding a wrong argument type.
template <class Error>
struct ErrorArgument<void (*)(void*, Error)> {
    using type = Error;
};
using ErrorPointer = ErrorArgument<xmlStructuredErrorFunc>::type;

// "/eSocial/evtExpRisco/infoExpRisco/agNoc[2]/codAgNoc": local names, with
// the position where siblings share the name.
QString elementPath(const xmlNode* node) {
    QStringList parts;
    // Climbs from the node towards the root. The walk stops at the document node, whose type is
    // not XML_ELEMENT_NODE, so the document itself adds no part.
    for (const xmlNode* n = node; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(n->name));
        int position = 0;
        int count = 0;
        // Counts the same-named element siblings under the parent and records which one is this
        // node. For example, with two agNoc children, the second gets count 2 and position 2,
        // giving "agNoc[2]", while a lone codAgNoc stays unindexed.
        for (const xmlNode* s = n->parent ? n->parent->children : nullptr; s; s = s->next) {
            if (s->type != XML_ELEMENT_NODE || !xmlStrEqual(s->name, n->name)) continue;
            ++count;
            if (s == n) position = count;
        }
        parts.prepend(count > 1 ? QStringLiteral("%1[%2]").arg(name).arg(position) : name);
    }
    return u'/' + parts.join(u'/');
}

QString errorText(ErrorPointer error) {
    // Strips the "{namespace}" prefixes that libxml2 puts before element names in its messages, so
    // only local names remain. It is static, so the pattern is compiled once.
    static const QRegularExpression namespaceName(QStringLiteral("\\{[^}]*\\}"));
    QString message = QString::fromUtf8(error->message ? error->message : "").trimmed();
    message.remove(namespaceName);
    const auto* node = static_cast<const xmlNode*>(error->node);
    // Uses the element path when the error names an element, then the line number when it has one,
    // and otherwise the bare message.
    if (node && node->type == XML_ELEMENT_NODE) return QStringLiteral("elemento %1: %2").arg(elementPath(node), message);
    if (error->line > 0) return QStringLiteral("linha %1: %2").arg(error->line).arg(message);
    return message;
}

void collect(void* into, ErrorPointer error) { static_cast<QStringList*>(into)->append(errorText(error)); }

const xmlChar* xmlName(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// A Signature the schema accepts, standing in for the one an unsigned event
// lacks while it is validated.
xmlNode* signatureStandIn(xmlDoc* doc) {
    xmlNode* signature = xmlNewDocNode(doc, nullptr, xmlName("Signature"), nullptr);
    xmlNs* ds = xmlNewNs(signature, xmlName("http://www.w3.org/2000/09/xmldsig#"), nullptr);
    xmlSetNs(signature, ds);
    xmlNode* signedInfo = xmlNewChild(signature, ds, xmlName("SignedInfo"), nullptr);
    xmlNewProp(xmlNewChild(signedInfo, ds, xmlName("CanonicalizationMethod"), nullptr), xmlName("Algorithm"),
               xmlName("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
    xmlNewProp(xmlNewChild(signedInfo, ds, xmlName("SignatureMethod"), nullptr), xmlName("Algorithm"),
               xmlName("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"));
    xmlNode* reference = xmlNewChild(signedInfo, ds, xmlName("Reference"), nullptr);
    xmlNewProp(reference, xmlName("URI"), xmlName(""));
    xmlNewProp(xmlNewChild(reference, ds, xmlName("DigestMethod"), nullptr), xmlName("Algorithm"),
               xmlName("http://www.w3.org/2001/04/xmlenc#sha256"));
    xmlNewChild(reference, ds, xmlName("DigestValue"), xmlName("AA=="));
    xmlNewChild(signature, ds, xmlName("SignatureValue"), xmlName("AA=="));
    return signature;
}

}  // namespace

QString EsocialSchemas::fileName(SchemaKind kind) {
    switch (kind) {
    case SchemaKind::ExpRisco: return QStringLiteral("evtExpRisco.xsd");
    case SchemaKind::Monit: return QStringLiteral("evtMonit.xsd");
    case SchemaKind::Lote: return QStringLiteral("EnvioLoteEventos-v1_1_1.xsd");
    }
    // A value outside the three enumerators gives an empty name.
    return {};
}

EsocialSchemas::EsocialSchemas(const QString& folder) {
    initXmlLibraries();
    for (SchemaKind kind : {SchemaKind::ExpRisco, SchemaKind::Monit, SchemaKind::Lote}) {
        // Slots are indexed by the enum's value, so SchemaKind's three enumerators map to the
        // three entries of schemas_ in order.
        Loaded& loaded = schemas_[size_t(kind)];
        if (folder.trimmed().isEmpty()) {
            loaded.missing = QStringLiteral("a pasta dos esquemas do eSocial não foi informada ([ESOCIAL] Esquemas)");
            continue;
        }
        const QString path = findFileIgnoringCase(folder, fileName(kind));
        if (!QFileInfo(path).isFile()) {
            loaded.missing = QStringLiteral("falta %1 na pasta dos esquemas %2").arg(fileName(kind), folder);
            continue;
        }
        QStringList problems;
        // Messages about the schema files go to the list, not to the console.
        xmlSetStructuredErrorFunc(&problems, collect);
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(QFile::encodeName(path).constData());
        if (parser) {
            xmlSchemaSetParserStructuredErrors(parser, collect, &problems);
            loaded.schema = xmlSchemaParse(parser);
            xmlSchemaFreeParserCtxt(parser);
        }
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        // A kind counts as available only once a validation context exists. A schema that parsed
        // but got no context is still reported as unreadable, with the first collected problem or
        // a generic text.
        if (loaded.schema) loaded.context = xmlSchemaNewValidCtxt(loaded.schema);
        if (!loaded.context) {
            loaded.missing = QStringLiteral("%1 não pôde ser lido (%2)")
                                 .arg(QDir::toNativeSeparators(path),
                                      problems.isEmpty() ? QStringLiteral("esquema inválido") : problems.first());
        }
    }
}

EsocialSchemas::~EsocialSchemas() {
    for (Loaded& loaded : schemas_) {
        // Each context is freed before the schema it was made from.
        if (loaded.context) xmlSchemaFreeValidCtxt(loaded.context);
        if (loaded.schema) xmlSchemaFree(loaded.schema);
    }
}

bool EsocialSchemas::available(SchemaKind kind) const { return schemas_[size_t(kind)].context != nullptr; }

QString EsocialSchemas::missingReason(SchemaKind kind) const { return schemas_[size_t(kind)].missing; }

QStringList EsocialSchemas::validate(SchemaKind kind, XmlDocument& doc, bool withoutSignature) const {
    const Loaded& loaded = schemas_[size_t(kind)];
    // An unavailable kind yields an empty list, the same as a valid document, so callers tell the
    // two apart with available().
    if (!loaded.context) return {};
    xmlNode* standIn = nullptr;
    if (withoutSignature) standIn = xmlAddChild(doc.root(), signatureStandIn(doc.get()));
    QStringList problems;
    xmlSchemaSetValidStructuredErrors(loaded.context, collect, &problems);
    const int result = xmlSchemaValidateDoc(loaded.context, doc.get());
    // The handler is detached after use because it points at this call's local list.
    xmlSchemaSetValidStructuredErrors(loaded.context, nullptr, nullptr);
    if (standIn) {
        xmlUnlinkNode(standIn);
        xmlFreeNode(standIn);
    }
    // A nonzero result that produced no message still yields one entry, so the document is never
    // reported as valid.
    if (result != 0 && problems.isEmpty()) problems << QStringLiteral("o esquema recusou o documento");
    return problems;
}

}  // namespace esocial
