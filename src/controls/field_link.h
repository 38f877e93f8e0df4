#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

class Dataset;
class QWidget;

// Ties one control to one field of a dataset. The control shows the current
// row's value, is read-only unless the dataset edits or inserts (typing
// never starts an edit by itself), and hands its value to the record through
// write(), also when the dataset asks for pending input before a post.
class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(QWidget* control, Dataset* dataset, QString field);

    Dataset* dataset() const { return dataset_; }
    const QString& field() const { return field_; }
    bool isEditing() const;
    QVariant value() const;  // of the current row; null without one
    // Writes into the record when the dataset is editing; ignored otherwise.
    void write(const QVariant& value);

    // Set by the control: how it shows a value, how it becomes read-only or
    // editable, and how it hands over pending input.
    std::function<void(const QVariant&)> show;
    std::function<void(bool readOnly)> setReadOnly;
    std::function<void()> flush;

    // Shows the current value and state again (after the callbacks are set).
    void refresh();

private:
    QWidget* control_;
    Dataset* dataset_;
    QString field_;
    bool writing_ = false;
};
