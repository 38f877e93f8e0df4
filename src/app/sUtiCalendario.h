#pragma once

#include <QDialog>

class QCalendarWidget;
class TfrmDM;

// The calendar window of the utilities tab: a month view to look dates up.
class TfrmUtiCalendario : public QDialog {
public:
    TfrmUtiCalendario(TfrmDM& dm, QWidget* parent = nullptr);

    QCalendarWidget* calendario() const { return calendario_; }

private:
    QCalendarWidget* calendario_;
};
