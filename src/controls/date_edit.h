#pragma once

#include "data/date_entry.h"
#include "controls/masked_line_edit.h"

class Prompts;

// A date field bound to no column, for the dates a screen takes as input
// (the periods of a bulk entry, an emission date). Typed through the mask
// "99/99/9999" while it has the focus, like the record's date fields; left
// with something that is no date, it says so and keeps the focus. Blank is
// allowed: the screen decides whether it may stay blank.
class DateEdit : public MaskedLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(Prompts& prompts, QWidget* parent = nullptr);

    // What the field holds now, typed or not yet left.
    DateEntry entry() const { return readDateEntry(text()); }
    void setDate(const QDate& date);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Prompts& prompts_;
};
