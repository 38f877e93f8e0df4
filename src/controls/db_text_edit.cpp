/*
 * Binds a plain-text editor to a text column through a FieldLink, writing the whole text on each
 * change and on flush.
 */
#include "controls/db_text_edit.h"

#include "controls/field_link.h"

DbTextEdit::DbTextEdit(Dataset* dataset, const QString& field, QWidget* parent)
    : QPlainTextEdit(parent), link_(new FieldLink(this, dataset, field)) {
    link_->show = [this](const QVariant& v) {
        // showing_ keeps the textChanged that setPlainText raises from being written back into the
        // row.
        showing_ = true;
        setPlainText(v.toString());
        showing_ = false;
    };
    link_->setReadOnly = [this](bool readOnly) { setReadOnly(readOnly); };
    link_->flush = [this] { link_->write(toPlainText()); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_ && !isReadOnly()) link_->write(toPlainText());
    });
    link_->refresh();
}
