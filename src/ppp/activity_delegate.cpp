/*
 * Paints one chosen column of an item view itself, with its text word-wrapped from the cell's
 * top-left corner; every other column, and any selected cell, goes through the standard styled
 * painting.
 */
#include "ppp/activity_delegate.h"

#include <QPainter>

ActivityDelegate::ActivityDelegate(int wrappedColumn, QObject* parent)
    : QStyledItemDelegate(parent), wrappedColumn_(wrappedColumn) {}

void ActivityDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.column() != wrappedColumn_ || option.state.testFlag(QStyle::State_Selected)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool alternate = option.features.testFlag(QStyleOptionViewItem::Alternate);
    painter->save();
    // The background is filled here because the base paint is skipped, and alternate rows take
    // AlternateBase so the striping still matches the neighbouring columns.
    painter->fillRect(option.rect, option.palette.brush(alternate ? QPalette::AlternateBase : QPalette::Base));
    painter->setPen(option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    const QRect text = option.rect.adjusted(2, 0, -2, -2);
    painter->setClipRect(text);
    painter->drawText(text, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), index.data().toString());
    painter->restore();
}
