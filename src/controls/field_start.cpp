/*
 * Gives a field a starting value through an event filter owned by the field. On each focus-in it
 * checks that the record is being edited and the column is null or blank, then writes initial()
 * into the dataset and, for a line edit, selects the text once the focus change is over.
 */
#include "controls/field_start.h"

#include "controls/field_link.h"
#include "data/dataset/dataset.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

class StartWith : public QObject {
public:
    StartWith(QWidget* field, FieldLink* link, std::function<QVariant()> initial)
        : QObject(field), link_(link), initial_(std::move(initial)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) fill(static_cast<QWidget*>(watched));
        // Never consumes the event, so the field still takes the focus as usual.
        return false;
    }

private:
    void fill(QWidget* field) {
        if (!link_->isEditing() || !isEmpty(link_->value())) return;
        const QVariant value = initial_();
        if (isEmpty(value)) return;
        link_->dataset()->setValue(link_->field(), value);
        // After the focus change is over: a line edit selects on its own
        // terms while it takes the focus.
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }

    static bool isEmpty(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

    FieldLink* link_;
    std::function<QVariant()> initial_;
};

}  // namespace

void startEmptyFieldWith(QWidget* field, FieldLink* link, std::function<QVariant()> initial) {
    field->installEventFilter(new StartWith(field, link, std::move(initial)));
}
