#pragma once

#include <QDate>
#include <QLineEdit>

class Dataset;
class FieldLink;
class Prompts;

// What a date field holds: nothing typed ("  /  /    "), a calendar date, or
// something that is no date (31/02/2024, a half-typed one).
struct DateEntry {
    enum Kind { Blank, Valid, Invalid } kind = Blank;
    QDate date;
};
DateEntry readDateEntry(const QString& text);

// A date field bound to a date column, typed through the mask "99/99/9999"
// while it has the focus. Leaving it while the dataset edits:
//  - blank: with `eDataVazia` the date is cleared; without it the field says
//    "Não e permitido uma data em branco" and shows the column's date again;
//  - not a date: the field says so and keeps the focus, nothing is written;
//  - a date: written into the column.
class TeDBEditData : public QLineEdit {
    Q_OBJECT
public:
    TeDBEditData(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent = nullptr);

    bool eDataVazia() const { return eDataVazia_; }
    void setEDataVazia(bool allowed) { eDataVazia_ = allowed; }
    FieldLink* link() const { return link_; }

    // What leaving the field does; false when the field takes the focus back.
    bool exitField();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showValue(const QVariant& value);
    void dropMask();
    void flush();

    Prompts& prompts_;
    FieldLink* link_;
    bool eDataVazia_ = false;
    bool modified_ = false;
};
