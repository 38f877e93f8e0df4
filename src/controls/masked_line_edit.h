#pragma once

#include <QLineEdit>

// A one-line edit typed through an input mask (dates, the CEP, CPF/CNPJ, the
// CAT number). A mask only takes characters at and after the cursor, so:
//  - entering it by a key selects its whole text, which typing replaces;
//  - entering an empty field otherwise (a click anywhere in it) puts the
//    cursor at its first position, where typing starts;
//  - a character the mask or the validator does not take (no room left, a
//    letter where a digit goes) sounds the bell instead of vanishing unnoticed.
class MaskedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Whether nothing has been typed: only the mask's blanks and literals.
    bool nothingTyped() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
