#include "payroll/import/function_changes.h"

namespace payroll {

namespace {

QString rtrimmed(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace()) --n;
    return text.left(n);
}

}  // namespace

std::vector<ValueChange> functionChanges(const QString& nomeAtual, const QString& cboAtual, const QVariant& nome,
                                         const QString& cbo, const QSet<QString>& cboCodes) {
    std::vector<ValueChange> changes;
    const QString novoNome = rtrimmed(nome.toString());
    if (rtrimmed(nomeAtual) != novoNome)
        changes.push_back({QStringLiteral("Nome"), rtrimmed(nomeAtual), novoNome, QStringLiteral("NOME"), nome});
    const QString atual = cboAtual.trimmed();
    const QString novo = cbo.trimmed();
    if (novo.isEmpty() || novo == atual) return changes;
    if (cboCodes.contains(novo))
        changes.push_back({QStringLiteral("CBO"), atual, novo, QStringLiteral("CBO"), novo});
    else if (!changes.empty())
        // Said beside the new name, written never; alone it would be a
        // proposal with nothing to apply.
        changes.push_back({QStringLiteral("CBO"), atual,
                           QStringLiteral("(CBO %1 não existe na tabela de CBO; o atual é mantido)").arg(novo), {}, {}});
    return changes;
}

QString registryUpdate(const QString& table, const std::vector<ValueChange>& changes) {
    QStringList assignments;
    for (const ValueChange& c : changes)
        if (!c.column.isEmpty()) assignments << QStringLiteral("%1 = :%1").arg(c.column);
    return QStringLiteral("update %1 set %2 where CODIGO = :CODIGO").arg(table, assignments.join(QStringLiteral(", ")));
}

}  // namespace payroll
