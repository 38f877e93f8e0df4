#pragma once

#include <QLineEdit>

class Dataset;
class FieldLink;
class Prompts;

// A code field bound to a column, kept zero-padded: only digits can be typed,
// at most `eTamanhoCampo` of them, and on leaving the field the code is written
// back as an integer padded to that width. The field never makes a code up:
// left empty, the column stays empty (a required one is refused when the
// record is saved); a text that is no number (pasted, or already in the
// record) says "Código errado" and keeps the focus, writing nothing. Nothing
// is written while the dataset is not editing.
class TeDBEditZero : public QLineEdit {
    Q_OBJECT
public:
    TeDBEditZero(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent = nullptr);

    int eTamanhoCampo() const { return eTamanhoCampo_; }
    void setETamanhoCampo(int width) { eTamanhoCampo_ = width; }
    FieldLink* link() const { return link_; }

    // What leaving the field does; the focus handler calls it. False when the
    // field refused its text and takes the focus back.
    bool exitField();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Whether exitField pads the code (the lookup field pads numeric kinds only).
    virtual bool padsCode() const { return true; }
    // After exitField has padded the code, while the dataset is editing.
    virtual void codeLeft() {}
    // After a value of the record has been shown.
    virtual void valueShown() {}

    Prompts& prompts_;
    FieldLink* link_;

private:
    int eTamanhoCampo_ = 5;
};
