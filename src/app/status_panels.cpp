/*
 * Builds each text of the status line from a date, a time, the program version or the company
 * number. The functions keep no state, so they can be called in any order on each refresh.
 */
#include "app/status_panels.h"

#include "app/application_title.h"
#include "app/program_formats.h"

#include <QLocale>
#include <QRegularExpression>

QString weekdayAbbreviation(const QDate& date) {
    // Ordered Monday first to match dayOfWeek minus one. A Saturday has dayOfWeek 6 and gives
    // index 5, "Sáb". An invalid date gives an empty string.
    static const QString names[] = {
        QStringLiteral("Seg"), QStringLiteral("Ter"), QStringLiteral("Qua"), QStringLiteral("Qui"),
        QStringLiteral("Sex"), QStringLiteral("Sáb"), QStringLiteral("Dom"),
    };
    return date.isValid() ? names[date.dayOfWeek() - 1] : QString();  // dayOfWeek: Monday is 1
}

QString datePanelText(const QDate& date) {
    const QLocale locale = programLocale();
    return locale.toString(date, locale.dateFormat(QLocale::ShortFormat)) + QStringLiteral(" - ") +
           weekdayAbbreviation(date);
}

QString timePanelText(const QTime& time) {
    // The long format has the seconds; the time zone some systems add to it
    // has no place in a clock.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // Removes each run of t (Qt's time-zone letters) with the spaces before it and optional
    // parentheses. "HH:mm:ss t" becomes "HH:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?\\bt+\\b\\)?"));
    format.remove(zone);
    return QLocale::system().toString(time, format.trimmed());
}

QString versionPanelText() { return QStringLiteral("V ") + programVersion(); }

QString companyPanelText(const QString& firma) { return QStringLiteral("Firma: ") + firma; }
