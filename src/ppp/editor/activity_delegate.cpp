/*
 * Draws the unselected cells of the wrapped column itself, as word-wrapped text over the row's
 * background. It also tells CellTipDelegate when such text is cut off, so the tip can show it
 * whole. Every other cell uses the standard painting and fit test.
 */
#include "ppp/editor/activity_delegate.h"

#include <QPainter>

ActivityDelegate::ActivityDelegate(int wrappedColumn, QObject* parent)
    : CellTipDelegate(parent), wrappedColumn_(wrappedColumn) {}

namespace {

// Shared by paint and textFits so that both use the same area: two pixels off the left, right and
// bottom.
QRect wrappedTextRect(const QRect& cell) { return cell.adjusted(2, 0, -2, -2); }

}  // namespace

void ActivityDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.column() != wrappedColumn_ || option.state.testFlag(QStyle::State_Selected)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The background is filled by hand with the base or alternate brush, which keeps the
    // alternating row colours.
    const bool alternate = option.features.testFlag(QStyleOptionViewItem::Alternate);
    painter->save();
    painter->fillRect(option.rect, option.palette.brush(alternate ? QPalette::AlternateBase : QPalette::Base));
    painter->setPen(option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    const QRect text = wrappedTextRect(option.rect);
    painter->setClipRect(text);
    painter->drawText(text, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), index.data().toString());
    painter->restore();
}

bool ActivityDelegate::textFits(const QStyleOptionViewItem& option, const QAbstractItemView* view) const {
    if (option.index.column() != wrappedColumn_) return CellTipDelegate::textFits(option, view);
    const QRect room = wrappedTextRect(option.rect);
    // A 100000-pixel-tall rectangle lets the wrapped height grow freely; the text fits only when
    // that height is within the cell's.
    const QRect needed = option.fontMetrics.boundingRect(QRect(room.topLeft(), QSize(room.width(), 100000)),
                                                         int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), option.text);
    return needed.height() <= room.height();
}
