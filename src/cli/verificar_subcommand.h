#pragma once

namespace cli {

class CliContext;

// vxppp-cli verificar --firma N (--codigo C | --setor S1 S2 | --todos):
// checks the PPPs as "Verificar" does in the windows. One line per finding
// (PPP code, level, item, text, separated by tabs) and a last line with the
// counts, on standard output; exit status 1 when any "Erro" was found, so
// that a script can check every company and stop at the first wrong one.
int runVerificar(CliContext& context);

}  // namespace cli
