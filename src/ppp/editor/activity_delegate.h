#pragma once

#include "controls/cell_tip_delegate.h"

// Item 14's activity description is long text: in its column a cell that is
// not selected shows it word-wrapped over the whole (41-pixel) row, leaving
// two pixels free at the bottom. Selected cells and the other columns are
// drawn as usual, on one line. A text cut off at the cell's bottom shows
// whole as the cell's tip.
class ActivityDelegate : public CellTipDelegate {
    Q_OBJECT
public:
    ActivityDelegate(int wrappedColumn, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool textFits(const QStyleOptionViewItem& option, const QAbstractItemView* view) const override;

private:
    int wrappedColumn_;
};

inline constexpr int kActivityRowHeight = 41;
