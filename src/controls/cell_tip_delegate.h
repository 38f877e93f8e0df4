#pragma once

#include <QStyledItemDelegate>

// Cells of the read-only grids show their text as a tip only where the text
// does not fit in the cell; everywhere else the grid's own hint shows ("Para
// Inserir, Apagar ou Editar ..."). A cell saying again what it already shows
// would hide that hint.
class CellTipDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    // Whether `text` shows whole in the cell, as this delegate draws it.
    virtual bool textFits(const QStyleOptionViewItem& option, const QAbstractItemView* view) const;
};
