#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Texts of the main window's status line.

// "Dom", "Seg", ... "Sáb", Sunday to Saturday.
QString weekdayAbbreviation(const QDate& date);

// The date in the program's short format, " - " and the weekday:
// "03/01/2026 - Sáb".
QString datePanelText(const QDate& date);

// The time of day in the machine's own format, with seconds (the panel is
// refreshed every second).
QString timePanelText(const QTime& time);

// "V " and the program version.
QString versionPanelText();

// "Firma: " and the company number exactly as the launcher gave it.
QString companyPanelText(const QString& firma);
