#pragma once

#include <QLineEdit>

class Dataset;
class FieldLink;

// A one-line text field bound to a text column; its length is the column's.
class DbLineEdit : public QLineEdit {
    Q_OBJECT
public:
    DbLineEdit(Dataset* dataset, const QString& field, QWidget* parent = nullptr);
    FieldLink* link() const { return link_; }

protected:
    // Typing goes on after the value, as it did before the field was shown
    // from its beginning; Tab still selects it all and a click still places
    // the cursor.
    void focusInEvent(QFocusEvent* event) override;

    FieldLink* link_;
};
