/*
 * Pairs a masked date edit with a button and a popup calendar. The button, F4 or Alt+Down opens
 * the calendar at the typed date, or at today when none is valid. Picking a date writes it as
 * dd/MM/yyyy, hides the calendar and returns focus to the edit. Leaving the edit rewrites a valid
 * typed date in full form.
 */
#include "printing/date_box.h"

#include "controls/masked_line_edit.h"
#include "data/date_entry.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

DateBox::DateBox(QWidget* parent)
    : QWidget(parent), edit_(new MaskedLineEdit(this)), button_(new QToolButton(this)),
      calendar_(new QCalendarWidget(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // "99/99/9999": in Qt's mask syntax a digit that may stay blank is a "0".
    edit_->setInputMask(QStringLiteral("00/00/0000"));
    // Wide enough for one digit more than the mask holds, plus 16 pixels of room.
    edit_->setMaximumWidth(edit_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    // The filter sees F4 and Alt+Down before the edit handles them.
    edit_->installEventFilter(this);
    button_->setText(QStringLiteral("..."));
    button_->setToolTip(QStringLiteral("Calendário (Alt+Seta para baixo)"));
    // The button never takes focus, so Tab moves from the edit straight to the next field.
    button_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(edit_);
    row->addWidget(button_);
    row->addStretch(1);
    // Giving the box focus gives it to the edit.
    setFocusProxy(edit_);

    // As a popup, the calendar closes on a click outside it.
    calendar_->setWindowFlags(Qt::Popup);
    calendar_->setGridVisible(true);
    connect(button_, &QToolButton::clicked, this, &DateBox::showCalendar);
    // Left with a two-digit year, the box shows the year it was read as.
    connect(edit_, &QLineEdit::editingFinished, this, [this] {
        const DateEntry typed = readDateEntry(text());
        // Any entry not read as Valid is left exactly as typed.
        if (typed.kind == DateEntry::Valid) setDate(typed.date);
    });
    connect(calendar_, &QCalendarWidget::clicked, this, &DateBox::pick);
    // A click and activated (Enter or double-click) both pick a date, so the calendar also works
    // from the keyboard.
    connect(calendar_, &QCalendarWidget::activated, this, &DateBox::pick);
}

QString DateBox::text() const { return edit_->displayText(); }

void DateBox::setDate(const QDate& date) { edit_->setText(date.toString(QStringLiteral("dd/MM/yyyy"))); }

void DateBox::showCalendar() {
    const DateEntry typed = readDateEntry(text());
    calendar_->setSelectedDate(typed.kind == DateEntry::Valid ? typed.date : QDate::currentDate());
    // Placed just below the edit's lower left corner.
    calendar_->move(edit_->mapToGlobal(QPoint(0, edit_->height())));
    calendar_->show();
    calendar_->setFocus();
}

void DateBox::pick(const QDate& date) {
    setDate(date);
    calendar_->hide();
    edit_->setFocus();
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
            showCalendar();
            // The key is consumed, so the edit does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
