#pragma once

#include <QFlags>
#include <QString>
#include <optional>

// The rules behind the CPF/CNPJ document field, free of widgets.

// Which document a field holds; moCGC is the CNPJ.
enum class CheckDocMode { moCPF, moCGC, moAutoDetect };

enum class CheckDocOption {
    opAllowBlankValue = 0x1,   // an empty value counts as valid
    opAllowInvalidExit = 0x2,  // an invalid value is accepted: no focus return, no error
    opMaskSave = 0x4,          // the mask's dots, slash and hyphen are stored with the number
    opUseMask = 0x8,           // the field edits through the input mask of its mode
};
Q_DECLARE_FLAGS(CheckDocOptions, CheckDocOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(CheckDocOptions)

inline constexpr CheckDocOptions kAllCheckDocOptions{
    CheckDocOption::opAllowBlankValue, CheckDocOption::opAllowInvalidExit,
    CheckDocOption::opMaskSave, CheckDocOption::opUseMask};
inline constexpr QChar kDefaultBlank{u'_'};

enum class DocumentKind { Cpf, Cnpj };

// A CPF is eleven digits. A CNPJ is fourteen characters: the first twelve
// digits or, in CNPJs issued since July 2026, letters A-Z as well (typed in
// either case, kept in upper case); the last two are numeric check digits.
// Each of the twelve counts as its character code minus 48 ('0'-'9' give 0-9,
// 'A' 17, 'Z' 42), so a numeric CNPJ checks exactly as it always did.

// Characters check: the text without ".", "-", "/" and blanks, letters in
// upper case, when what is left is 11 digits (CPF) or 14 characters of a
// CNPJ as above; empty otherwise.
QString cleanDocumentText(const QString& text, DocumentKind kind);

// The published check-digit rule, on the output of cleanDocumentText.
// False for anything that is not 11 / 14 characters of the kind.
bool hasValidCheckDigits(const QString& characters, DocumentKind kind);

// "999.999.999-99" or "AA.AAA.AAA/AAAA-99" from 11 / 14 characters.
QString formatDocument(const QString& characters, DocumentKind kind);

// The 11 / 14 characters of a valid CPF / CNPJ, without dots, slash, hyphen
// or blanks and with its letters in upper case ("12.abc.345/01de-35" gives
// "12ABC34501DE35"); empty when `text` is no valid number of that kind.
// What the eSocial's inscription numbers are made of.
QString normalizedDocument(const QString& text, DocumentKind kind);

// The CNPJ's root, its first eight characters, which all the establishments
// of one company share ("12ABC345"); empty when `text` is no valid CNPJ.
QString cnpjRoot(const QString& text);

// A stored CPF/CNPJ as it is stored, shown and printed: a valid number keeps
// the layout it was given with its letters in upper case; any other text is
// left as it is. A numeric number is never changed.
QString documentText(const QString& text);

// Typing into a CPF/CNPJ: turns the letters a-z of `text` into upper case and
// says whether the text may stand: no letter or digit but 0-9 and A-Z, and no
// letter after the twelfth letter or digit (the check digits are numeric).
// Punctuation and mask blanks are the mask's or the check's business.
bool acceptTypedDocument(QString& text);

struct DocumentCheck {
    bool valid = false;
    // Formatted when valid; otherwise the cleaned characters, empty unless
    // the characters check passed (in automatic mode, those of the CNPJ attempt).
    QString text;
    // The detected kind in automatic mode; when both checks fail, CNPJ when the
    // cleaned text is longer than 11 characters, else CPF.
    DocumentKind kind = DocumentKind::Cpf;
};

// Check for the field's mode; automatic mode tries a CPF first, then a CNPJ.
DocumentCheck checkDocument(const QString& text, CheckDocMode mode);

// The field's edit mask as the bound column keeps it, e.g. "99\.999\.999\/9999\-99;1;_":
// the mask, then "1;" when literals are saved or "0;", then the blank
// character. Empty without opUseMask and in automatic mode. The CNPJ's
// twelve first places take a letter or a digit ("a"), turned to upper case
// (">"); its check digits and the CPF take digits ("9").
QString inputMaskText(CheckDocMode mode, CheckDocOptions options, QChar defaultBlank = kDefaultBlank);

// The same mask in QLineEdit's syntax ("mask;blank"). In the mask text a "9"
// is a digit that may be left out and an "a" a letter or digit that may be
// left out; QLineEdit calls them "0" and "n" (its "9" demands the digit, its
// "a" takes letters only), so they are translated. Whether literals are saved is not
// part of QLineEdit's mask: see CheckDocOption::opMaskSave.
QString qtInputMask(CheckDocMode mode, CheckDocOptions options, QChar defaultBlank = kDefaultBlank);

// The check made when the field's value is handed to the record.
struct ExitCheck {
    // The value may go to the record: a valid number, or a blank allowed by
    // opAllowBlankValue. The field then calls its right-check callback, else
    // its invalid-check callback.
    bool valid = false;
    // The field's text afterwards, the one written into the column. Automatic
    // mode replaces an accepted value by its formatted form (empty for text
    // that was no usable number); otherwise the text stays as typed.
    QString text;
    // Set when the field must take the focus back (invalid, without
    // opAllowInvalidExit): the kind whose message (InvalidCPFMessage or
    // InvalidCGCMessage) the raised error carries, when that message is set.
    std::optional<DocumentKind> refusedAs;
};

ExitCheck checkOnExit(const QString& text, CheckDocMode mode, CheckDocOptions options);
