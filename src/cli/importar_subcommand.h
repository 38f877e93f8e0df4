#pragma once

namespace cli {

class CliContext;

// vxppp-cli importar --firma N [--setor] [--funcao] [--funcionario] [--apagar-ppps]
// The payroll import without a window: the company step and the chosen
// steps, the results list with its counts on standard output. Status 1 when
// a step did not run to its end.
int runImportar(CliContext& context);

}  // namespace cli
