#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// libxml2's document, owned, and what the events need to write into one.
// Elements and texts are made by the library (texts escaped by it); nothing
// is ever written as a string of markup.
typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;
typedef struct _xmlNs xmlNs;

namespace esocial {

// Starts libxml2 (and, through signing, xmlsec) once per process.
void initXmlLibraries();

class XmlDocument final {
public:
    XmlDocument();  // an empty document
    explicit XmlDocument(xmlDoc* adopted);
    ~XmlDocument();
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    xmlDoc* get() const { return doc_; }
    xmlNode* root() const;

    // Makes the root element `name` in the default namespace `ns`; the
    // elements added under it share that namespace.
    xmlNode* createRoot(const char* name, const char* ns);
    // A child element of `parent`, in `parent`'s namespace.
    xmlNode* element(xmlNode* parent, const char* name);
    // A child element holding `text` (escaped by the library; characters
    // XML cannot hold are left out).
    xmlNode* text(xmlNode* parent, const char* name, const QString& text);
    xmlNode* number(xmlNode* parent, const char* name, int value);
    // yyyy-mm-dd, as xs:date.
    xmlNode* date(xmlNode* parent, const char* name, const QDate& value);
    void attribute(xmlNode* node, const char* name, const QString& value);

    // UTF-8 with its XML declaration, as written to a file, without
    // formatting blanks between elements.
    QByteArray serialize() const;
    // The same with one element a line, indented, for reading on screen.
    QByteArray indented() const;
    // Throws std::runtime_error (in Portuguese) for text that is no XML.
    static XmlDocument parse(const QByteArray& bytes);

private:
    xmlDoc* doc_ = nullptr;
};

// Lowercase hexadecimal SHA-256, 64 characters.
QString sha256Hex(const QByteArray& bytes);

}  // namespace esocial
