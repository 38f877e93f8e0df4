#pragma once

#include <QByteArray>
#include <QString>

namespace payroll {

// The code page of a DBF table's text, as byte 29 of its header (the
// "language driver") names it. Tables written under DOS keep "JOÃO" in
// code page 850, where the byte for Ã is the byte ISO8859_1 has for Ç: such
// text must be translated, or every accented name comes out wrong. A byte
// we do not know, or 0, leaves the text as stored (ISO8859_1).
class DbfCodePage {
public:
    explicit DbfCodePage(unsigned char languageDriver = 0);

    // Whether the text is translated at all.
    bool translates() const { return upperHalf_ != nullptr; }
    // "850", "437", "860", "1252"; empty when the text is taken as stored.
    QString name() const { return name_; }

    QString decode(const char* bytes, qsizetype size) const;
    QString decode(const QByteArray& bytes) const { return decode(bytes.constData(), bytes.size()); }

private:
    const char16_t* upperHalf_ = nullptr;  // bytes 0x80..0xFF; below them ASCII
    QString name_;
};

}  // namespace payroll
