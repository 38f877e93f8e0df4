/*
 * Sizes a table view's columns to their content. fitColumnsToText gives each shown column the
 * larger of its header and view size hints, capped at the screen's width. keepColumnsFitted reruns
 * it on model signals through scheduleFit, where a dynamic property on the grid folds them into
 * one queued fit per event-loop turn.
 */
#include "controls/grid_columns.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTimer>

namespace {

constexpr char kPendingFit[] = "vxColumnsFitPending";

void scheduleFit(QTableView* grid) {
    // The property stays set until the queued fit runs, so a burst of dataChanged signals queues a
    // single fit.
    if (grid->property(kPendingFit).toBool()) return;
    grid->setProperty(kPendingFit, true);
    // The QPointer lets the queued call skip a grid deleted before it runs.
    QTimer::singleShot(0, grid, [grid = QPointer<QTableView>(grid)] {
        if (!grid) return;
        grid->setProperty(kPendingFit, false);
        fitColumnsToText(grid);
    });
}

}  // namespace

void fitColumnsToText(QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    if (!model) return;
    const QScreen* screen = grid->screen();
    // Without a screen the cap falls back to 1024 pixels.
    const int limit = screen ? screen->availableGeometry().width() : 1024;
    QHeaderView* header = grid->horizontalHeader();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (grid->isColumnHidden(column)) continue;
        // The header's hint holds the heading and its sort mark; the view's
        // holds the texts of the rows, as many as the header is told to read.
        const int wanted =
            qMax(header->sectionSizeHint(column), static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(column));
        grid->setColumnWidth(column, qMin(wanted, limit));
    }
}

void keepColumnsFitted(QTableView* grid) {
    QAbstractItemModel* model = grid->model();
    if (!model) return;
    const auto refit = [grid] { scheduleFit(grid); };
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, refit);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, grid, refit);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, grid, refit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, grid, refit);
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, grid, refit);
    fitColumnsToText(grid);
}
