#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace report {

// The rows a report prints, read once and handed over: column names and
// values. The report never goes back to the database while it lays out.
class Rows {
public:
    Rows() = default;
    explicit Rows(QStringList columns);

    const QStringList& columns() const { return columns_; }
    // Case-insensitive; -1 when the column is not there.
    int columnIndex(const QString& name) const;

    // One value per column, in the order of columns().
    void append(QVariantList values);
    int count() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;

private:
    QStringList columns_;
    QHash<QString, int> index_;  // upper-case name -> column
    std::vector<QVariantList> rows_;
};

// One row as a band sees it while it prints. A column the row does not have
// is looked up in its master row, so a sub-detail's band can print the
// master's fields. A view without rows has every field null (a sub-detail
// printed empty).
class RowView {
public:
    RowView() = default;
    RowView(const Rows* rows, int index, const RowView* master = nullptr)
        : rows_(rows), index_(index), master_(master) {}

    QVariant value(const QString& column) const;
    bool hasRow() const { return rows_ && index_ >= 0 && index_ < rows_->count(); }
    int index() const { return index_; }
    const RowView* master() const { return master_; }

private:
    const Rows* rows_ = nullptr;
    int index_ = -1;
    const RowView* master_ = nullptr;
};

}  // namespace report
