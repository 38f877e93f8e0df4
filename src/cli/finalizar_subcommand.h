#pragma once

namespace cli {

class CliContext;

// vxppp-cli finalizar --firma N (--codigo C | --setor S1 S2) [--emissao dd/mm/aaaa] [--modelo 2022|anterior]:
// finalizes as the window does, each PPP stored as issued; one line per PPP
// (code, outcome, what was done), then the counts. Exit 1 when any PPP was
// refused.
int runFinalizar(CliContext& context);

}  // namespace cli
