#include "ppp/checks/ppp_finding.h"

#include <QStringView>
#include <algorithm>

QString levelName(FindingLevel level) {
    return level == FindingLevel::Erro ? QStringLiteral("Erro") : QStringLiteral("Aviso");
}

int PppCheckResult::count(FindingLevel level) const {
    return int(std::count_if(findings.begin(), findings.end(),
                             [level](const PppFinding& f) { return f.level == level; }));
}

int itemOrder(const QString& item) {
    // Item and part as one number; an item without a part comes before
    // its parts ("13" before "13.1").
    const qsizetype dot = item.indexOf(u'.');
    const int major = QStringView(item).left(dot < 0 ? item.size() : dot).toInt();
    const int minor = dot < 0 ? -1 : QStringView(item).mid(dot + 1).toInt();
    return major * 1000 + minor + 1;
}
