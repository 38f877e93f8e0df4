#pragma once

#include <QComboBox>
#include <QStringList>

class Dataset;
class FieldLink;

// The position in `values` of a column's text, or -1. CHAR columns come back
// padded with blanks, so trailing blanks count on neither side ("BR " is "BR").
int indexOfValue(const QStringList& values, const QString& columnText);

// A drop-down list bound to one column, with two parallel lists: `Items`, the
// texts shown, and `Values`, the codes stored ("Ativo" shown, "A" stored).
// The choice reaches the record when the field is left (or the record is
// posted); until then Esc brings back the column's value. While the dataset
// is not editing, the list cannot be changed.
class TEDbComboBox : public QComboBox {
    Q_OBJECT
public:
    TEDbComboBox(Dataset* dataset, const QString& field, QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    const QStringList& Items() const { return items_; }
    void setValues(const QStringList& values);
    const QStringList& Values() const { return values_; }

    // The value of the chosen item; empty with no choice.
    QString selectedValue() const;
    bool isReadOnly() const { return readOnly_; }
    FieldLink* link() const { return link_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showPopup() override;

private:
    void showValue(const QVariant& value);
    void writeChoice();

    FieldLink* link_;
    QStringList items_;
    QStringList values_;
    bool readOnly_ = true;
    bool showing_ = false;
    bool chosen_ = false;  // the user changed the choice since it was last shown
};
