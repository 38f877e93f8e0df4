/*
 * Reads and writes the company's mark of where the payroll last brought the PPPs up to date,
 * always in the caller's transaction. lastSynchronisedPlacement reads EMPRESA.SINC_FOLHA_MOV_DESC,
 * and markSynchronised sets it to GEN_MOV_DESC_ID's current value.
 */
#include "payroll/import/last_synchronisation.h"

#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace payroll {

std::optional<int> lastSynchronisedPlacement(fb::Transaction& transaction, const QVariant& empresa) {
    fb::Statement read(transaction, QStringLiteral("select SINC_FOLHA_MOV_DESC from EMPRESA where CODIGO = :CODIGO"));
    read.setParameter(QStringLiteral("CODIGO"), empresa);
    read.execute();
    std::optional<int> mark;
    // No company row, or a null column, leaves mark empty and returns nullopt.
    if (read.fetch() && !read.value(0).isNull()) mark = read.value(0).toInt();
    read.closeCursor();
    return mark;
}

void markSynchronised(fb::Transaction& transaction, const QVariant& empresa) {
    // gen_id with a step of 0 reads the generator's current value without advancing it.
    fb::Statement mark(transaction, QStringLiteral("update EMPRESA set SINC_FOLHA_MOV_DESC = gen_id(GEN_MOV_DESC_ID, 0) "
                                                   "where CODIGO = :CODIGO"));
    mark.setParameter(QStringLiteral("CODIGO"), empresa);
    try {
        mark.execute();
    } catch (const fb::DbError& e) {
        // A refused statement leaves nothing of itself behind.
        if (!e.isLockConflict()) throw;
    }
}

}  // namespace payroll
