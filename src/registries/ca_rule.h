#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The 15.9 flags (A to E) that leaving "15.8-CA EPI" sets for the one
// company whose name carries the marker word; nullopt for every other
// company, whose flags stay as typed.
std::optional<QStringList> caRuleFlags(const QString& companyName, const QString& caEpi);
