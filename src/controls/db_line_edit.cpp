#include "controls/db_line_edit.h"

#include "controls/field_link.h"
#include "data/dataset/dataset.h"
#include "data/dataset/dataset_model.h"

DbLineEdit::DbLineEdit(Dataset* dataset, const QString& field, QWidget* parent)
    : QLineEdit(parent), link_(new FieldLink(this, dataset, field)) {
    link_->show = [this](const QVariant& v) {
        setText(::displayText(v));
        if (link_->dataset()->isOpen() && link_->dataset()->hasField(link_->field())) {
            const auto& info = link_->dataset()->fieldInfo(link_->field());
            if (info.kind == fb::ColumnKind::Text && info.length > 0) setMaxLength(info.length);
        }
    };
    link_->setReadOnly = [this](bool readOnly) { setReadOnly(readOnly); };
    link_->flush = [this] { link_->write(text()); };
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { link_->write(t); });
    link_->refresh();
}
