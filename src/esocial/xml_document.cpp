/*
 * Wraps one owned libxml2 document and builds event XML in it: the root gets a default namespace,
 * and every element or text child added through these methods copies its parent's namespace. Text
 * passes through xmlCharacters before the library sees it, so characters XML 1.0 cannot hold are
 * dropped rather than making the output unreadable. Moving hands the pointer over and nulls the
 * source, so exactly one object frees it. Documents are written as compact or indented UTF-8, and
 * stored bytes are parsed back with network access turned off.
 */
#include "esocial/xml_document.h"

#include <QCryptographicHash>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace esocial {

namespace {

// libxml2 takes unsigned-char strings; this only reinterprets the pointer, so the literal must
// outlive the call.
const xmlChar* xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// XML 1.0 holds no control character but tab and the line breaks.
QByteArray xmlCharacters(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Each UTF-16 unit is checked on its own, so surrogate halves pass and pairs stay whole
        // for toUtf8; "A", U+0001, "B" becomes "AB".
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xfffe || u == 0xffff) continue;
        clean.append(c);
    }
    return clean.toUtf8();
}

}  // namespace

void initXmlLibraries() {
    static std::once_flag once;
    // call_once keeps concurrent first callers from running xmlInitParser twice.
    std::call_once(once, [] { xmlInitParser(); });
}

XmlDocument::XmlDocument() : doc_(xmlNewDoc(xml("1.0"))) {
    if (!doc_) throw std::bad_alloc();
}

XmlDocument::XmlDocument(xmlDoc* adopted) : doc_(adopted) {}

XmlDocument::~XmlDocument() {
    if (doc_) xmlFreeDoc(doc_);
}

// The source is left null, so its destructor and later assignments free nothing.
XmlDocument::XmlDocument(XmlDocument&& other) noexcept : doc_(std::exchange(other.doc_, nullptr)) {}

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept {
    if (this != &other) {
        // The current document is freed before taking over the other, or it would leak.
        if (doc_) xmlFreeDoc(doc_);
        doc_ = std::exchange(other.doc_, nullptr);
    }
    return *this;
}

xmlNode* XmlDocument::root() const { return doc_ ? xmlDocGetRootElement(doc_) : nullptr; }

xmlNode* XmlDocument::createRoot(const char* name, const char* ns) {
    xmlNode* root = xmlNewDocNode(doc_, nullptr, xml(name), nullptr);
    // A null prefix makes this the default namespace, declared on the root.
    xmlNs* space = xmlNewNs(root, xml(ns), nullptr);
    xmlSetNs(root, space);
    xmlDocSetRootElement(doc_, root);
    return root;
}

xmlNode* XmlDocument::element(xmlNode* parent, const char* name) {
    return xmlNewChild(parent, parent->ns, xml(name), nullptr);
}

xmlNode* XmlDocument::text(xmlNode* parent, const char* name, const QString& value) {
    const QByteArray utf8 = xmlCharacters(value);
    return xmlNewTextChild(parent, parent->ns, xml(name), reinterpret_cast<const xmlChar*>(utf8.constData()));
}

xmlNode* XmlDocument::number(xmlNode* parent, const char* name, int value) {
    return text(parent, name, QString::number(value));
}

xmlNode* XmlDocument::date(xmlNode* parent, const char* name, const QDate& value) {
    // An invalid QDate gives an empty string, so the element is written empty.
    return text(parent, name, value.toString(Qt::ISODate));
}

void XmlDocument::attribute(xmlNode* node, const char* name, const QString& value) {
    const QByteArray utf8 = xmlCharacters(value);
    // xmlSetProp replaces an attribute of the same name rather than adding a second.
    xmlSetProp(node, xml(name), reinterpret_cast<const xmlChar*>(utf8.constData()));
}

QByteArray XmlDocument::serialize() const {
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc_, &buffer, &size, "UTF-8");
    if (!buffer) throw std::runtime_error("Não foi possível escrever o XML do evento.");
    QByteArray bytes(reinterpret_cast<const char*>(buffer), size);
    xmlFree(buffer);
    return bytes;
}

QByteArray XmlDocument::indented() const {
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc_, &buffer, &size, "UTF-8", 1);
    // A failed formatted dump falls back to the compact form, which throws if it fails too.
    if (!buffer) return serialize();
    QByteArray bytes(reinterpret_cast<const char*>(buffer), size);
    xmlFree(buffer);
    return bytes;
}

XmlDocument XmlDocument::parse(const QByteArray& bytes) {
    initXmlLibraries();
    // The name only labels the document; XML_PARSE_NONET stops fetching external resources, and
    // the two silencing flags leave a null result as the only sign of failure.
    xmlDoc* doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "evento.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) throw std::runtime_error("O texto guardado não é um XML legível.");
    return XmlDocument(doc);
}

QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace esocial
