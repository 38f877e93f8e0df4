#pragma once

namespace cli {

class CliContext;

// vxppp-cli verificar --firma N (--codigo C | --setor S1 S2 | --todos)
// [--modelo 2022|anterior]: checks the PPPs as "Verificar" does in the
// windows, for the model of the form that will be printed (the one in force
// unless told). One line per finding
// (PPP code, level, item, text, separated by tabs) and a last line with the
// counts, on standard output; exit status 1 when any "Erro" was found, so
// that a script can check every company and stop at the first wrong one.
int runVerificar(CliContext& context);

}  // namespace cli
