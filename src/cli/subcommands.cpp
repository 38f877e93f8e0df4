#include "cli/subcommands.h"

#include "cli/importar.h"

namespace cli {

const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> all{
        {QLatin1StringView("importar"),
         QLatin1StringView("importar --firma N [--setor] [--funcao] [--funcionario] [--apagar-ppps]"), runImportar},
    };
    return all;
}

}  // namespace cli
