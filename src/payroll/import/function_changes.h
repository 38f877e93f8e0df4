#pragma once

#include "payroll/import/payroll_sync.h"

#include <QSet>
#include <QString>
#include <QVariant>
#include <vector>

namespace payroll {

// What the payroll's record of a function already registered changes in it,
// as the synchronisation proposes it: its name, and its CBO when the payroll
// gives one the CBO table has (one it lacks is said beside a new name, and
// never written; an empty one leaves the registry's). Nothing when there is
// nothing to write.
std::vector<ValueChange> functionChanges(const QString& nomeAtual, const QString& cboAtual, const QVariant& nome,
                                         const QString& cbo, const QSet<QString>& cboCodes);

// "update FUNCAO set NOME = :NOME, CBO = :CBO where CODIGO = :CODIGO": the
// columns the changes write, each bound by its own name.
QString registryUpdate(const QString& table, const std::vector<ValueChange>& changes);

}  // namespace payroll
