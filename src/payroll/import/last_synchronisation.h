#pragma once

#include <QVariant>
#include <optional>

namespace fb {
class Transaction;
}

namespace payroll {

// Where the payroll last brought the PPPs up to date: the highest MOV_DESC
// code there was when the import or the synchronisation last wrote them
// (EMPRESA.SINC_FOLHA_MOV_DESC). A placement with a higher code was
// recorded by hand since; the synchronisation asks before it undoes one.
//
// Nullopt when the payroll never wrote the PPPs (or the database predates
// the column): nothing is then known to be recorded since.
std::optional<int> lastSynchronisedPlacement(fb::Transaction& transaction, const QVariant& empresa);

// Marks, in `transaction`, that the payroll has written the PPPs up to now.
// A company row another workstation is altering at that moment keeps the
// earlier mark: the payroll's own work must not fail for it.
void markSynchronised(fb::Transaction& transaction, const QVariant& empresa);

}  // namespace payroll
