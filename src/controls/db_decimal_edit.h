#pragma once

#include <QLineEdit>
#include <QVariant>

class Dataset;
class FieldLink;

// A number with decimals bound to a NUMERIC column, typed and shown the
// Brazilian way ("85,5"): digits and one comma, at most `integers` digits
// before it and `decimals` after. Left empty, the column is null.
class DbDecimalEdit : public QLineEdit {
    Q_OBJECT
public:
    DbDecimalEdit(Dataset* dataset, const QString& field, int integers, int decimals, QWidget* parent = nullptr);
    FieldLink* link() const { return link_; }

    // "85,5" for 85.5; empty for null.
    static QString textOf(const QVariant& value, int decimals);
    // The number a text stands for (comma or point as the separator); null
    // when it is empty or no number.
    static QVariant valueOf(const QString& text);

private:
    FieldLink* link_;
    int decimals_;
};
