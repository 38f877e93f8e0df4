#include "ppp/editor/grid_follow.h"

#include "data/dataset/dataset.h"

#include <QItemSelectionModel>
#include <QTableView>

void followCurrentRow(QTableView* grid, Dataset* dataset) {
    const auto moveDataset = [dataset](const QModelIndex& index) {
        if (index.isValid() && dataset->isOpen() && !dataset->isEditing() && index.row() != dataset->row())
            dataset->moveTo(index.row());
    };
    QObject::connect(grid, &QAbstractItemView::pressed, grid, moveDataset);
    // The selection also shifts when rows come and go in the middle of the
    // dataset's own work; only a grid with the focus is the user moving.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [grid, moveDataset](const QModelIndex& current) {
                         if (grid->hasFocus()) moveDataset(current);
                     });
    const auto select = [grid](int row) {
        if (row < 0 || row >= grid->model()->rowCount()) {
            grid->clearSelection();
            return;
        }
        if (grid->currentIndex().row() != row) grid->selectRow(row);
    };
    QObject::connect(dataset, &Dataset::scrolled, grid, select);
    QObject::connect(dataset, &Dataset::rowsReset, grid, [dataset, select] { select(dataset->row()); });
}
