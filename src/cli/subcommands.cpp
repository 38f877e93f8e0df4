#include "cli/subcommands.h"

#include "cli/cli_ppp.h"

namespace cli {

const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> all{
        {QLatin1StringView("ppp"),
         QLatin1StringView("ppp --firma N (--codigo C | --setor S1 S2) [--parte A|E|M] [--emissao dd/mm/aaaa] "
                           "--pdf ARQUIVO"),
         runPpp},
    };
    return all;
}

}  // namespace cli
