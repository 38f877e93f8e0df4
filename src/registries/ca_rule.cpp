/*
 * Case-insensitive marker match; a CA other than empty or "NA" gives N,N,S,S,S, anything else all
 * five N.
 */
#include "registries/ca_rule.h"

std::optional<QStringList> caRuleFlags(const QString& companyName, const QString& caEpi) {
    if (!companyName.toUpper().contains(QLatin1String("ZORIM"))) return std::nullopt;
    if (caEpi != QLatin1String("NA") && !caEpi.isEmpty()) return QStringList{"N", "N", "S", "S", "S"};
    return QStringList{"N", "N", "N", "N", "N"};
}
