#pragma once

namespace cli {

class CliContext;

// vxppp-cli esocial --firma N (--codigo C | --setor S1 S2 | --todos)
//   [--eventos s2240,s2220] --pasta PASTA [--certificado ARQ.pfx --senha-arquivo ARQ] [--lote]:
// generates the SST events as "Gerar Eventos SST" does. One line per event
// (PPP, type, date, outcome, Id, details, separated by tabs), one per
// refusal and warning of a PPP, the run's notes, and a last line with the
// counts; exit status 1 when any PPP was refused.
//
// vxppp-cli esocial recibo --firma N --id ID --recibo NUMERO: writes the
// receipt eSocial gave for an event, as "Eventos Gerados" does.
int runEsocial(CliContext& context);

}  // namespace cli
