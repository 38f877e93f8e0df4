#include "cli/subcommands.h"

#include "cli/backup_subcommand.h"
#include "cli/cli_ppp.h"
#include "cli/importar.h"
#include "cli/restaurar_subcommand.h"
#include "cli/verificar_subcommand.h"

namespace cli {

const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> all{
        {QLatin1StringView("backup"), QLatin1StringView("backup --firma N --pasta PASTA"), runBackup},
        {QLatin1StringView("importar"),
         QLatin1StringView("importar --firma N [--setor] [--funcao] [--funcionario] [--apagar-ppps]"), runImportar},
        {QLatin1StringView("ppp"),
         QLatin1StringView("ppp --firma N (--codigo C | --setor S1 S2) [--parte A|E|M] [--emissao dd/mm/aaaa] "
                           "--pdf ARQUIVO"),
         runPpp},
        {QLatin1StringView("restaurar"), QLatin1StringView("restaurar --arquivo ARQUIVO --pasta PASTA"), runRestaurar},
        {QLatin1StringView("verificar"),
         QLatin1StringView("verificar --firma N (--codigo C | --setor S1 S2 | --todos)"), runVerificar},
    };
    return all;
}

}  // namespace cli
