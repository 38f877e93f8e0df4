#pragma once

#include "controls/masked_line_edit.h"

#include <QString>
#include <vector>

class Dataset;
class FieldLink;

// An edit mask as the screens write it: "99999-999;1;_" is the mask, whether
// its literal characters are stored with the value ("1") or not ("0"), and
// the character shown in unfilled positions. A "9" is a digit that may be
// left out; anything else stands for itself.
struct EditMask {
    explicit EditMask(const QString& text);

    QString qtMask() const;  // the same mask in QLineEdit's syntax
    // The text shown for a stored value: the value's characters go into the
    // positions to fill, in order; with literals stored they are skipped.
    QString shown(const QString& stored) const;
    // What a shown text stores: blanks dropped, literals kept only when the
    // mask says so; empty when nothing was typed.
    QString stored(const QString& shown) const;

    struct Position {
        QChar literal;  // null for a position to fill
    };
    std::vector<Position> positions;
    bool saveLiterals = false;
    QChar blank = u'_';
};

// A text field bound to a column and typed through an edit mask (the CEP,
// the CAT number).
class MaskedDbEdit : public MaskedLineEdit {
    Q_OBJECT
public:
    MaskedDbEdit(Dataset* dataset, const QString& field, const QString& editMask, QWidget* parent = nullptr);
    FieldLink* link() const { return link_; }
    const EditMask& mask() const { return mask_; }

private:
    void showValue(const QVariant& value);

    FieldLink* link_;
    EditMask mask_;
    bool showing_ = false;
};
