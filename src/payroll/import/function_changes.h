#pragma once

#include "payroll/import/payroll_sync.h"

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace payroll {

// The CBO the payroll gives a function already registered, as the
// synchronisation proposes it: written when the CBO table has it; one it
// lacks is only said (no column), and only beside a new name; an empty one
// leaves the registry's. Nothing when it is the registry's.
std::optional<ValueChange> cboChange(const QString& cboAtual, const QString& cbo, const QSet<QString>& cboCodes);

// "update FUNCAO set NOME = :NOME, CBO = :CBO where CODIGO = :CODIGO": the
// columns the changes write, each bound by its own name.
QString registryUpdate(const QString& table, const std::vector<ValueChange>& changes);

}  // namespace payroll
