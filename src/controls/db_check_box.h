#pragma once

#include <QCheckBox>

class Dataset;
class FieldLink;

// A check box bound to a one-letter flag column: ticked is "T", not ticked
// "F" (the exam result indications). A null flag shows unticked. It cannot be
// changed while the dataset is not editing.
class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    DbCheckBox(const QString& caption, Dataset* dataset, const QString& field, QWidget* parent = nullptr);
    FieldLink* link() const { return link_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FieldLink* link_;
    bool readOnly_ = true;
};
