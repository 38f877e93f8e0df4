/*
 * Shows a cell's text as a tooltip only when the style lays it out too wide for the cell.
 */
#include "controls/cell_tip_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

bool CellTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) return false;
    QStyleOptionViewItem cell(option);
    // Takes the text and font the cell is actually drawn with.
    initStyleOption(&cell, index);
    // Not handled: the event goes on to the grid, which shows its hint.
    if (cell.text.isEmpty() || textFits(cell, view)) return false;
    QToolTip::showText(event->globalPos(), cell.text, view->viewport(), option.rect);
    return true;
}

bool CellTipDelegate::textFits(const QStyleOptionViewItem& option, const QAbstractItemView* view) const {
    const QStyle* style = view->style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // A focus-frame margin plus one pixel is kept free on each side: with a 100-pixel text rect
    // and a margin metric of 2, text up to 94 pixels fits.
    return option.fontMetrics.horizontalAdvance(option.text) <= textRect.width() - 2 * margin;
}
