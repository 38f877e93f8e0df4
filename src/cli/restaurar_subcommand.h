#pragma once

namespace cli {

class CliContext;

// vxppp-cli restaurar --arquivo ARQUIVO --pasta PASTA: every entry of a
// backup archive into PASTA, with the rules of the "Restore" window. With
// the program closed, this is how a company's own database is restored over
// the damaged one: a database some program has open is never replaced.
int runRestaurar(CliContext& context);

}  // namespace cli
