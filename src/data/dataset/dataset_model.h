#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <vector>

class Dataset;

// One column of a read-only grid: the field shown, its heading and, where
// the default text is not right, how its value is written.
struct DatasetColumn {
    QString field;
    QString heading;
    std::function<QString(const QVariant&)> format = {};
    // The text of a row, for a column that reads more than its field; the
    // field still gives the edit role.
    std::function<QString(const Dataset&, int row)> rowText = {};
};

// Dates as the program writes them everywhere.
QString displayText(const QVariant& value);

// Feeds a read-only grid from a dataset, following every change the
// dataset announces. Columns whose field the dataset lacks show nothing.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DatasetModel(Dataset* dataset, std::vector<DatasetColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    Dataset* dataset() const { return dataset_; }
    const std::vector<DatasetColumn>& columns() const { return columns_; }

private:
    Dataset* dataset_;
    std::vector<DatasetColumn> columns_;
};
