#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class MaskedLineEdit;
class QToolButton;

// A date typed as dd/mm/yyyy (a two-digit year read as readDateEntry says),
// beside a button that opens a calendar (also Alt+Down or F4 in the box).
// With nothing typed its text is the empty mask "  /  /    ".
class DateBox : public QWidget {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // What the box shows, blanks of the mask included.
    QString text() const;
    void setDate(const QDate& date);

    MaskedLineEdit* lineEdit() const { return edit_; }
    QToolButton* calendarButton() const { return button_; }
    QCalendarWidget* calendar() const { return calendar_; }

    void showCalendar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick(const QDate& date);

    MaskedLineEdit* edit_;
    QToolButton* button_;
    QCalendarWidget* calendar_;
};
