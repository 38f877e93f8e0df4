#include "controls/db_line_edit.h"

#include "controls/field_link.h"
#include "data/dataset/dataset.h"
#include "data/dataset/dataset_model.h"

#include <QFocusEvent>

DbLineEdit::DbLineEdit(Dataset* dataset, const QString& field, QWidget* parent)
    : QLineEdit(parent), link_(new FieldLink(this, dataset, field)) {
    link_->show = [this](const QVariant& v) {
        setText(::displayText(v));
        if (link_->dataset()->isOpen() && link_->dataset()->hasField(link_->field())) {
            const auto& info = link_->dataset()->fieldInfo(link_->field());
            if (info.kind == fb::ColumnKind::Text && info.length > 0) setMaxLength(info.length);
        }
        // A long value in a narrow field shows its beginning, not its end,
        // until the user goes into it (setting the text or its limit puts
        // the cursor at the end).
        if (!hasFocus()) setCursorPosition(0);
    };
    link_->setReadOnly = [this](bool readOnly) { setReadOnly(readOnly); };
    link_->flush = [this] { link_->write(text()); };
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { link_->write(t); });
    link_->refresh();
}

void DbLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason && !hasSelectedText()) end(false);
}
