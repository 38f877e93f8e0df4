#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/dataset_model.h"

#include <QColor>
#include <QTableView>

// The rows of a search: a select and nothing that writes.
inline DatasetStatements readOnlyStatements(const QString& select) {
    DatasetStatements statements;
    statements.select = select;
    return statements;
}

// The heading of a column of search results: its caption, or its name where
// the program knows no caption for it.
QString searchHeading(const QString& column);

// Rows painted alternately: an odd record number (the first row is record 1)
// light blue, the others white.
QColor stripedRowColour(int row);

// A grid model that paints its rows by stripedRowColour.
class StripedDatasetModel : public DatasetModel {
    Q_OBJECT
public:
    using DatasetModel::DatasetModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// The read-only result grid of a search dialog. It follows the dataset's
// current row, moves that row when the user picks another one, and reports
// a pick (a click on a cell, Tab or Enter) as a confirmation. Its columns are as
// wide as what they show, up to the grid's own width: names that differ
// only at their end must be told apart.
class SearchGrid : public QTableView {
    Q_OBJECT
public:
    explicit SearchGrid(QWidget* parent = nullptr);

    // Shows every column of the open dataset, headed by its caption.
    void setResults(Dataset* dataset, bool striped = false);
    Dataset* results() const { return dataset_; }

Q_SIGNALS:
    void confirmed();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followDataset();
    void fitColumns();

    Dataset* dataset_ = nullptr;
};
