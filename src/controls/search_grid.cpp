/*
 * Gives the search result grid its columns, colours and keys. setResults builds a model over every
 * field of the dataset and links the grid's current row with the dataset's in both directions.
 * fitColumns sizes the columns to their content and narrows the widest one when they overflow. A
 * click on a cell, a plain Tab or Enter emits confirmed.
 */
#include "controls/search_grid.h"

#include "controls/cell_tip_delegate.h"
#include "controls/lookup_keys.h"
#include "data/column_captions.h"
#include "data/dataset/dataset.h"

#include <QHeaderView>
#include <QKeyEvent>

QString searchHeading(const QString& column) {
    const QString caption = columnCaption(column);
    return caption.isEmpty() ? column : caption;
}

QColor stripedRowColour(int row) {
    const int recordNumber = row + 1;
    // Row 0 is record 1, which is odd and so light blue; row 1 is white.
    return recordNumber % 2 == 1 ? QColor(223, 239, 255) : QColor(Qt::white);
}

QVariant StripedDatasetModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::BackgroundRole && index.isValid()) return stripedRowColour(index.row());
    return DatasetModel::data(index, role);
}

SearchGrid::SearchGrid(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new CellTipDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) Q_EMIT confirmed();
    });
}

void SearchGrid::setResults(Dataset* dataset, bool striped) {
    // Signals from a dataset shown before are dropped, so its moves no longer drive this grid.
    if (dataset_) disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    std::vector<DatasetColumn> columns;
    for (const QString& name : dataset->fieldNames()) columns.push_back({name, searchHeading(name)});
    QAbstractItemModel* old = model();
    if (striped)
        setModel(new StripedDatasetModel(dataset, std::move(columns), this));
    else
        setModel(new DatasetModel(dataset, std::move(columns), this));
    delete old;
    // Connects to the selection model made for the new model; the row check stops a move the
    // dataset itself caused from being sent back to it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && dataset_->isOpen() && current.row() != dataset_->row()) dataset_->moveTo(current.row());
    });
    connect(dataset, &Dataset::scrolled, this, [this] { followDataset(); });
    connect(dataset, &Dataset::rowsReset, this, [this] {
        followDataset();
        fitColumns();
    });
    followDataset();
    fitColumns();
}

void SearchGrid::fitColumns() {
    if (!model() || model()->columnCount() == 0) return;
    resizeColumnsToContents();
    // Too wide for the grid: the widest column gives way, down to its heading.
    const int columns = model()->columnCount();
    int total = 0, widest = 0;
    for (int c = 0; c < columns; ++c) {
        total += columnWidth(c);
        // Ties keep the earlier column.
        if (columnWidth(c) > columnWidth(widest)) widest = c;
    }
    const int room = viewport()->width();
    if (total <= room) return;
    const int others = total - columnWidth(widest);
    // With a room of 500 and widths 100, 150 and 400 (total 650), the 400 column shrinks to 500 −
    // 250 = 250, unless its heading needs more; in that case the grid scrolls.
    setColumnWidth(widest, qMax(horizontalHeader()->sectionSizeHint(widest), room - others));
}

void SearchGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitColumns();
}

void SearchGrid::followDataset() {
    if (!dataset_ || !selectionModel()) return;
    const int row = dataset_->row();
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    if (currentIndex().row() == row) return;
    // Keeps the current cell's column, or column 0 when there is no current cell.
    const int column = qMax(0, currentIndex().column());
    setCurrentIndex(model()->index(row, column));
}

bool SearchGrid::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Handled here, ahead of the view's own key handling, which would otherwise use Tab to
        // move the focus.
        if (lookupkeys::isPlain(key, Qt::Key_Tab) || lookupkeys::isEnter(key)) {
            Q_EMIT confirmed();
            return true;
        }
    }
    return QTableView::event(event);
}
