#pragma once

namespace fb {
class Transaction;
}

namespace payroll {

// The tables whose codes the import takes from the payroll (sectors,
// functions) or numbers itself (PPPs), leaving their generators behind.
enum class ImportedTable { Setor, Funcao, Mov };

// Sets the table's generator to its highest code, so the next code handed
// out follows the imported ones; an empty table sets it to 1. The table and
// generator names are the program's own, never a typed text.
void AtualizaGen(fb::Transaction& transaction, ImportedTable table);

}  // namespace payroll
