#pragma once

namespace cli {

class CliContext;

// vxppp-cli listagem setor|funcao|funcionario|exames: a listing of the print
// menu into a file, with the options of its dialog as long options and the
// dialog's start values where one is left out.
int runListagem(CliContext& context);

}  // namespace cli
