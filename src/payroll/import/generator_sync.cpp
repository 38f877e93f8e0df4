/*
 * Brings a table's generator up to the table's highest code once the import has written codes of
 * its own. namesOf maps the enum to fixed table and generator names. AtualizaGen reads Max(codigo)
 * from that table and sets the generator to it, both in the caller's transaction.
 */
#include "payroll/import/generator_sync.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QString>

namespace payroll {

namespace {

struct TableAndGenerator {
    const char* table;
    const char* generator;
};

TableAndGenerator namesOf(ImportedTable table) {
    switch (table) {
    case ImportedTable::Setor: return {"SETOR", "GEN_SETOR_ID"};
    case ImportedTable::Funcao: return {"FUNCAO", "GEN_FUNCAO_ID"};
    case ImportedTable::Mov: return {"MOV", "GEN_MOV_ID"};
    }
    // Reached only by a value outside the three enumerators, which falls back to the MOV names.
    return {"MOV", "GEN_MOV_ID"};
}

}  // namespace

void AtualizaGen(fb::Transaction& transaction, ImportedTable table) {
    const TableAndGenerator names = namesOf(table);
    fb::Statement maior(transaction,
                        QStringLiteral("Select Max(codigo) As Maior from %1").arg(QLatin1String(names.table)));
    maior.execute();
    qlonglong value = 1;
    // Max over an empty table still fetches one row, with a null Maior, so value stays 1. For
    // example, codes 3, 7 and 12 give 12, and the next gen_id step of one hands out 13.
    if (maior.fetch() && !maior.isNull(QStringLiteral("Maior"))) value = maior.value(QStringLiteral("Maior")).toLongLong();
    // The cursor is closed before SET GENERATOR runs in the same transaction.
    maior.closeCursor();
    // The value is a number we read; the statement takes no parameter here.
    transaction.executeImmediate(
        QStringLiteral("SET GENERATOR %1 TO %2").arg(QLatin1String(names.generator)).arg(value));
}

}  // namespace payroll
