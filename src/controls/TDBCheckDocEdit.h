#pragma once

#include "controls/cpf_cnpj.h"
#include "controls/masked_line_edit.h"

#include <QValidator>
#include <functional>
#include <stdexcept>

class Dataset;
class FieldLink;

// Raised when a CPF or CNPJ is refused and the field has a message for it.
class EInvalidCPFCGC : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a CPF/CNPJ takes as it is typed (acceptTypedDocument): letters turned
// to upper case and only in a CNPJ's first twelve places, no letter or digit
// of another alphabet. The document field has it; a plain text field that
// holds a CPF/CNPJ gets it as well. A stored value that breaks the rule is
// still shown, and can be corrected.
class DocumentTypingValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// A masked edit for a CPF or CNPJ (see cpf_cnpj.h for the rules). Its mask
// follows `Mode` and `Options`; the check runs when the value is handed over.
class TCustomCheckDocEdit : public MaskedLineEdit {
    Q_OBJECT
public:
    explicit TCustomCheckDocEdit(QWidget* parent = nullptr);

    CheckDocMode Mode() const { return mode_; }
    void setMode(CheckDocMode mode);
    CheckDocOptions Options() const { return options_; }
    void setOptions(CheckDocOptions options);
    QChar DefaultBlank() const { return defaultBlank_; }
    void setDefaultBlank(QChar blank);

    QString InvalidCPFMessage;
    QString InvalidCGCMessage;
    std::function<void(TCustomCheckDocEdit&)> OnRightCheck;
    std::function<void(TCustomCheckDocEdit&)> OnInvalidCheck;

    // The check of the typed number: in automatic mode an accepted number
    // takes its formatted form; the callbacks are called; a refused number
    // (without opAllowInvalidExit) gets the whole text selected and the focus
    // back, and raises EInvalidCPFCGC when the message for its kind is set.
    // True when the value may go on.
    bool runCheck();

    // The text as the column keeps it: with the mask's dots, slash and hyphen
    // under opMaskSave, the digits alone otherwise; empty when nothing was typed.
    QString storedText() const;

protected:
    // The mask changed, which empties the text.
    virtual void maskChanged() {}

private:
    void applyMask();

    CheckDocMode mode_ = CheckDocMode::moCPF;
    CheckDocOptions options_ = kAllCheckDocOptions;
    QChar defaultBlank_ = kDefaultBlank;
};

// The CPF/CNPJ edit bound to a text column. What was typed reaches the column
// when the field is left (after the check) or the record is posted; Esc
// brings back the column's value. Read-only while the dataset is not editing.
class TDBCheckDocEdit : public TCustomCheckDocEdit {
    Q_OBJECT
public:
    TDBCheckDocEdit(Dataset* dataset, const QString& field, QWidget* parent = nullptr);
    FieldLink* link() const { return link_; }

    // What leaving the field does: the check, then the text into the column.
    void exitField();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void maskChanged() override;

private:
    void showValue(const QVariant& value);
    void writeText();

    FieldLink* link_;
    bool modified_ = false;
};
