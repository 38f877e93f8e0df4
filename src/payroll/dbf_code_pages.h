#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace payroll {

// The code page of a DBF table's text, as byte 29 of its header (the
// "language driver") names it. Tables written under DOS keep "JOÃO" in
// code page 850, where the byte for Ã is the byte ISO8859_1 has for Ç: such
// text must be translated, or every accented name comes out wrong. A byte
// we do not know, or 0, leaves the text as stored (ISO8859_1), unless the
// text itself says it is DOS text (CodePageEvidence).
class DbfCodePage {
public:
    explicit DbfCodePage(unsigned char languageDriver = 0);

    // Whether the text is translated at all.
    bool translates() const { return upperHalf_ != nullptr; }
    // "850", "437", "860", "1252"; empty when the text is taken as stored.
    QString name() const { return name_; }
    // Chosen from the text because the header names no code page.
    bool guessed() const { return guessed_; }
    // Chosen so, and the text read no better in one page than in the other.
    bool undecided() const { return undecided_; }
    // How the user reads the choice: "850 (DOS)", "ISO 8859-1 (Windows)".
    QString description() const;

    // Every way a payroll table's text may have been written, the text as
    // stored first: a value that reads the same in one of them as in the
    // company database is the same name, whatever page it was read in.
    static const std::vector<DbfCodePage>& candidates();

    QString decode(const char* bytes, qsizetype size) const;
    QString decode(const QByteArray& bytes) const { return decode(bytes.constData(), bytes.size()); }

private:
    friend class CodePageEvidence;

    const char16_t* upperHalf_ = nullptr;  // bytes 0x80..0xFF; below them ASCII
    QString name_;
    bool guessed_ = false;
    bool undecided_ = false;
};

// What a table's text says of its code page when the header says nothing:
// DOS programs wrote "JOSÉ" and "CONCEIÇÃO" in code page 850 without
// marking the table, and read as stored they come out "JOSÉ" with a
// control character and "CONCEI€ÇO". Each byte above 0x7F counts for the
// page in which it is a Portuguese letter of the same case as the letters
// beside it. A table whose text reads as such letters in 850 more often
// than as stored is 850; anything else is left as stored.
class CodePageEvidence {
public:
    // One text value, as stored.
    void add(const char* bytes, qsizetype size);
    // Whether any byte above 0x7F was seen: without one the page does not matter.
    bool anyAccent() const { return accents_ > 0; }
    DbfCodePage decide() const;

private:
    int accents_ = 0;
    int dos_ = 0;      // letters when read as 850
    int stored_ = 0;   // letters when read as stored
};

}  // namespace payroll
