#pragma once

#include <QPlainTextEdit>

class Dataset;
class FieldLink;

// A multi-line text field bound to a text column or text blob.
class DbTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    DbTextEdit(Dataset* dataset, const QString& field, QWidget* parent = nullptr);
    FieldLink* link() const { return link_; }

private:
    FieldLink* link_;
    bool showing_ = false;
};
