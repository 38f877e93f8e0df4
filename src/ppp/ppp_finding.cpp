/*
 * Names a finding's level, counts the findings of one level in a check result, and compares dotted
 * item numbers as numbers, part by part.
 */
#include "ppp/ppp_finding.h"

#include <QStringList>
#include <algorithm>

QString levelName(FindingLevel level) {
    return level == FindingLevel::Erro ? QStringLiteral("Erro") : QStringLiteral("Aviso");
}

int PppCheckResult::count(FindingLevel level) const {
    return int(std::count_if(findings.begin(), findings.end(),
                             [level](const PppFinding& f) { return f.level == level; }));
}

// "2.9" comes before "2.10" because 9 < 10. When one number is a prefix of the other, the shorter
// one comes first, so "3" comes before "3.1". A part that is not a number counts as 0.
bool itemBefore(const QString& a, const QString& b) {
    const QStringList left = a.split(u'.'), right = b.split(u'.');
    for (qsizetype i = 0; i < std::min(left.size(), right.size()); ++i) {
        const int l = left[i].toInt(), r = right[i].toInt();
        if (l != r) return l < r;
    }
    return left.size() < right.size();
}
