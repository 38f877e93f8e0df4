#pragma once

namespace cli {

class CliContext;

// vxppp-cli ppp: the PPP form of one PPP, or of every PPP whose current
// sector lies in a range, into one PDF, on the model in force or (--modelo
// anterior) the previous one, with the emission date written back as the
// print dialog does.
int runPpp(CliContext& context);

}  // namespace cli
