#pragma once

#include <QStyledItemDelegate>

// Item 14's activity description is long text: in its column a cell that is
// not selected shows it word-wrapped over the whole (41-pixel) row, leaving
// two pixels free at the bottom. Selected cells and the other columns are
// drawn as usual, on one line.
class ActivityDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ActivityDelegate(int wrappedColumn, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int wrappedColumn_;
};

inline constexpr int kActivityRowHeight = 41;
