/*
 * Presents a Dataset to Qt views as a flat table, with the dataset's rows as rows and the
 * DatasetColumn list as columns. The constructor turns each dataset signal into the matching model
 * notification. The dataset emits its about-to signals before changing rows and its done signals
 * after, so the begin/end pairs stay balanced. data() looks up each column's field by name on
 * every call and writes values through displayText unless the column supplies its own text.
 */
#include "data/dataset/dataset_model.h"

#include "data/dataset/dataset.h"

#include <QDate>
#include <QDateTime>

// Null shows as empty text. Dates show day, month and four-digit year, and date-times add hours
// and minutes in 24-hour form. Strings lose trailing blanks only, so "AB  " shows "AB" while
// leading blanks stay.
QString displayText(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    case QMetaType::QString: {
        // CHAR columns come padded; the padding means nothing on screen.
        QString s = value.toString();
        while (s.endsWith(u' ')) s.chop(1);
        return s;
    }
    default:
        return value.toString();
    }
}

DatasetModel::DatasetModel(Dataset* dataset, std::vector<DatasetColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), dataset_(dataset), columns_(std::move(columns)) {
    // A whole read, open or close redraws everything, since any number of rows may have changed.
    connect(dataset_, &Dataset::rowsReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(dataset_, &Dataset::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(dataset_, &Dataset::rowInserted, this, [this] { endInsertRows(); });
    connect(dataset_, &Dataset::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(dataset_, &Dataset::rowRemoved, this, [this] { endRemoveRows(); });
    // The whole row is repainted, because one edit can change several fields through callbacks;
    // the -1 of an empty dataset is skipped.
    connect(dataset_, &Dataset::rowChanged, this, [this](int row) {
        if (row >= 0 && !columns_.empty())
            Q_EMIT dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
    });
}

// A flat table: no cell has children.
int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : dataset_->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

// EditRole gives the raw value. DisplayRole prefers rowText, then format, then displayText. A
// field the dataset lacks, for example before it is opened, gives nothing.
QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    // No tool tips: a cell's tip would hide the grid's own hint (whether a
    // text fits its cell is for the view to tell).
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const DatasetColumn& column = columns_[size_t(index.column())];
    const int field = dataset_->fieldIndex(column.field);
    if (field < 0) return {};
    const QVariant value = dataset_->valueAt(index.row(), field);
    if (role == Qt::EditRole) return value;
    if (column.rowText) return column.rowText(*dataset_, index.row());
    return column.format ? column.format(value) : displayText(value);
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 at the side.
    if (orientation == Qt::Vertical) return section + 1;
    return columns_[size_t(section)].heading;
}
