#pragma once

#include "data/date_entry.h"
#include "controls/masked_line_edit.h"

#include <QDate>
#include <functional>

class Dataset;
class FieldLink;
class Prompts;

// A date field bound to a date column, typed through the mask "99/99/9999"
// while it has the focus; a two-digit year is read as readDateEntry says.
// Leaving it while the dataset edits:
//  - blank: with `eDataVazia` the date is cleared; without it the field says
//    "Não é permitida uma data em branco" and shows the column's date again;
//  - not a date: the field says so and keeps the focus, nothing is written;
//  - a date that `refusal` turns down: the field says why and keeps the
//    focus, nothing is written;
//  - a date: written into the column.
class TeDBEditData : public MaskedLineEdit {
    Q_OBJECT
public:
    TeDBEditData(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent = nullptr);

    bool eDataVazia() const { return eDataVazia_; }
    void setEDataVazia(bool allowed) { eDataVazia_ = allowed; }
    FieldLink* link() const { return link_; }

    // A rule of the screen on the typed date: a non-empty answer is the
    // message that refuses it.
    std::function<QString(const QDate&)> refusal;

    // What leaving the field does; false when the field takes the focus back.
    bool exitField();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showValue(const QVariant& value);
    void dropMask();
    void flush();
    QString refusalOf(const QDate& date) const;

    Prompts& prompts_;
    FieldLink* link_;
    bool eDataVazia_ = false;
    bool modified_ = false;
};
