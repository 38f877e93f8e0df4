#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace esocial {

// Dates and moments as the program shows them.
inline QString dayText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }
inline QString momentText(const QDateTime& moment) { return moment.toString(QStringLiteral("dd/MM/yyyy hh:mm")); }

}  // namespace esocial
