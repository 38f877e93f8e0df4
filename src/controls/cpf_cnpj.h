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
    opMaskSave = 0x4,          // the mask's dots, slash and hyphen are stored with the digits
    opUseMask = 0x8,           // the field edits through the input mask of its mode
};
Q_DECLARE_FLAGS(CheckDocOptions, CheckDocOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(CheckDocOptions)

inline constexpr CheckDocOptions kAllCheckDocOptions{
    CheckDocOption::opAllowBlankValue, CheckDocOption::opAllowInvalidExit,
    CheckDocOption::opMaskSave, CheckDocOption::opUseMask};
inline constexpr QChar kDefaultBlank{u'_'};

enum class DocumentKind { Cpf, Cnpj };

// Digits check: the text without ".", "-", "/" and blanks when what is left is
// exactly 11 (CPF) or 14 (CNPJ) digits 0-9; empty otherwise.
QString cleanDocumentDigits(const QString& text, DocumentKind kind);

// The published check-digit rule, on the output of cleanDocumentDigits.
// False for anything that is not 11 / 14 digits.
bool hasValidCheckDigits(const QString& digits, DocumentKind kind);

// "999.999.999-99" or "99.999.999/9999-99" from 11 / 14 digits.
QString formatDocument(const QString& digits, DocumentKind kind);

struct DocumentCheck {
    bool valid = false;
    // Formatted when valid; otherwise the cleaned digits, empty unless the
    // digits check passed (in automatic mode, those of the CNPJ attempt).
    QString text;
    // The detected kind in automatic mode; when both checks fail, CNPJ when the
    // cleaned text is longer than 11 characters, else CPF.
    DocumentKind kind = DocumentKind::Cpf;
};

// Check for the field's mode; automatic mode tries a CPF first, then a CNPJ.
DocumentCheck checkDocument(const QString& text, CheckDocMode mode);

// The field's edit mask as the bound column keeps it, e.g. "99\.999\.999\/9999\-99;1;_":
// the mask, then "1;" when literals are saved or "0;", then the blank
// character. Empty without opUseMask and in automatic mode.
QString inputMaskText(CheckDocMode mode, CheckDocOptions options, QChar defaultBlank = kDefaultBlank);

// The same mask in QLineEdit's syntax ("mask;blank"). In the mask text a "9"
// is a digit that may be left out; QLineEdit calls that "0" (its "9" demands
// the digit), so the digits are translated. Whether literals are saved is not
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
