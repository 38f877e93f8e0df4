/*
 * Binds a check box to a one-letter flag column through a FieldLink. The link's show callback
 * ticks it only for a trimmed "T", and each toggle writes "T" or "F" at once. The read-only state
 * the link reports is kept in readOnly_, which the three input handlers check to swallow clicks
 * and the space bar.
 */
#include "controls/db_check_box.h"

#include "controls/field_link.h"

#include <QKeyEvent>
#include <QMouseEvent>

DbCheckBox::DbCheckBox(const QString& caption, Dataset* dataset, const QString& field, QWidget* parent)
    : QCheckBox(caption, parent), link_(new FieldLink(this, dataset, field)) {
    link_->show = [this](const QVariant& v) {
        // Blocks toggled while showing, so displaying a row never writes back into it.
        const QSignalBlocker quiet(this);
        setChecked(v.toString().trimmed() == u"T");
    };
    link_->setReadOnly = [this](bool readOnly) { readOnly_ = readOnly; };
    // The flag is written as soon as it is ticked: nothing stays pending.
    connect(this, &QCheckBox::toggled, this,
            [this](bool on) { link_->write(on ? QStringLiteral("T") : QStringLiteral("F")); });
    link_->refresh();
}

void DbCheckBox::keyPressEvent(QKeyEvent* event) {
    if (readOnly_ && event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QCheckBox::keyPressEvent(event);
}

void DbCheckBox::mousePressEvent(QMouseEvent* event) {
    if (readOnly_) {
        event->accept();
        return;
    }
    QCheckBox::mousePressEvent(event);
}

void DbCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    if (readOnly_) {
        event->accept();
        return;
    }
    QCheckBox::mouseReleaseEvent(event);
}
