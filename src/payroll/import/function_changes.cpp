/*
 * Turns the CBO a payroll function gives into a proposed change, and builds the registry's update
 * statement from such changes; only changes naming a column are written, each bound to a parameter
 * of that name.
 */
#include "payroll/import/function_changes.h"

#include <QStringList>

namespace payroll {

std::optional<ValueChange> cboChange(const QString& cboAtual, const QString& cbo, const QSet<QString>& cboCodes) {
    const QString atual = cboAtual.trimmed();
    const QString novo = cbo.trimmed();
    // Both values are trimmed first, so " 123" against "123" proposes nothing, and a blank payroll
    // CBO never clears the registry's.
    if (novo.isEmpty() || novo == atual) return std::nullopt;
    if (cboCodes.contains(novo)) return ValueChange{QStringLiteral("CBO"), atual, novo, QStringLiteral("CBO"), novo, {}};
    return ValueChange{QStringLiteral("CBO"), atual,
                       QStringLiteral("(CBO %1 não existe na tabela de CBO; o atual é mantido)").arg(novo), {}, {}, {}};
}

QString registryUpdate(const QString& table, const std::vector<ValueChange>& changes) {
    QStringList assignments;
    for (const ValueChange& c : changes)
        if (!c.column.isEmpty()) assignments << QStringLiteral("%1 = :%1").arg(c.column);
    return QStringLiteral("update %1 set %2 where CODIGO = :CODIGO").arg(table, assignments.join(QStringLiteral(", ")));
}

}  // namespace payroll
