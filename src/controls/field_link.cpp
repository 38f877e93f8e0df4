/*
 * Keeps one control in step with one dataset field. Scrolling, a reset or a state change re-runs
 * refresh, which sets read-only from the editing state and then shows the value. A change to this
 * field made elsewhere shows it again, and an update request before a post calls the control's
 * flush.
 */
#include "controls/field_link.h"

#include "data/dataset/dataset.h"

#include <QWidget>

FieldLink::FieldLink(QWidget* control, Dataset* dataset, QString field)
    : QObject(control), control_(control), dataset_(dataset), field_(std::move(field)) {
    connect(dataset_, &Dataset::scrolled, this, &FieldLink::refresh);
    connect(dataset_, &Dataset::rowsReset, this, &FieldLink::refresh);
    connect(dataset_, &Dataset::stateChanged, this, &FieldLink::refresh);
    connect(dataset_, &Dataset::fieldChanged, this, [this](const QString& changed) {
        if (!writing_ && changed.compare(field_, Qt::CaseInsensitive) == 0 && show) show(value());
    });
    connect(dataset_, &Dataset::updateRecordRequested, this, [this] {
        if (flush) flush();
    });
}

bool FieldLink::isEditing() const { return dataset_->isEditing(); }

QVariant FieldLink::value() const {
    if (!dataset_->isOpen() || dataset_->row() < 0 || !dataset_->hasField(field_)) return {};
    return dataset_->value(field_);
}

void FieldLink::write(const QVariant& value) {
    if (!isEditing()) return;
    // writing_ stops the fieldChanged raised by this very write from re-showing the value under
    // the user's cursor; it is cleared even when setValue throws.
    writing_ = true;
    try {
        dataset_->setValue(field_, value);
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
}

void FieldLink::refresh() {
    if (setReadOnly) setReadOnly(!isEditing());
    if (show) show(value());
}
