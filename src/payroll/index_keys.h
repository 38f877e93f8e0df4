#pragma once

#include <QString>

namespace payroll {

// The key expression of one of the payroll's index files, named with or
// without ".CDX" and in any letter case: FOCODSEC -> "CODIGO_SEC",
// FOCODFUN -> "CODIGO_FUN", FONOMFUN -> "NOME_FUN",
// FODATFUN -> "DTOS(DT_ADM_FUN)". Empty for an index we do not know.
// The CDX files themselves are never read: DbfTable::setOrder sorts on the key.
QString indexKeyExpression(const QString& indexName);

}  // namespace payroll
