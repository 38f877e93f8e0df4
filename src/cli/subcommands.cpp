/*
 * Holds the table of subcommands, each with its name, the usage text printed for it and the
 * function that runs it. Lookup and usage printing both walk this one table, so its order is the
 * order of the usage listing.
 */
#include "cli/subcommands.h"

#include "cli/backup_subcommand.h"
#include "cli/esocial_subcommand.h"
#include "cli/finalizar_subcommand.h"
#include "cli/ppp_subcommand.h"
#include "cli/importar_subcommand.h"
#include "cli/listagem_subcommand.h"
#include "cli/restaurar_subcommand.h"
#include "cli/verificar_subcommand.h"

namespace cli {

// The function-local static is built on the first call and returned by reference after that, so a
// pointer that findSubcommand returns into it stays valid for the whole run.
const std::vector<Subcommand>& subcommands() {
    // A usage text with several forms starts each further form with two spaces and "vxppp-cli", to
    // line up under the "  vxppp-cli " prefix that writeUsage puts before the first.
    static const std::vector<Subcommand> all{
        {QLatin1StringView("backup"), QLatin1StringView("backup --firma N --pasta PASTA"), runBackup},
        {QLatin1StringView("esocial"),
         QLatin1StringView("esocial --firma N (--codigo C | --setor S1 S2 | --todos) [--eventos s2240,s2220] "
                           "--pasta PASTA [--certificado ARQ.pfx --senha-arquivo ARQ] [--lote]\n"
                           "  vxppp-cli esocial recibo --firma N --id ID --recibo NUMERO"),
         runEsocial},
        {QLatin1StringView("finalizar"),
         QLatin1StringView("finalizar --firma N (--codigo C | --setor S1 S2) [--emissao dd/mm/aaaa] "
                           "[--modelo 2022|anterior]"),
         runFinalizar},
        {QLatin1StringView("importar"),
         QLatin1StringView("importar --firma N [--setor] [--funcao] [--funcionario] [--apagar-ppps] "
                           "[--incluir-demitidos]\n"
                           "  vxppp-cli importar --firma N --atualizar [--incluir-demitidos] "
                           "[--data-mudanca dd/mm/aaaa] [--simular]"),
         runImportar},
        {QLatin1StringView("listagem"),
         QLatin1StringView(
             "listagem setor --firma N [--setor S1 S2] [--ordem codigo|alfabetica] SAIDA\n"
             "  vxppp-cli listagem funcao --firma N [--ordem codigo|alfabetica] [--tipo analitico|sintetico] "
             "[--cbo-vazio] SAIDA\n"
             "  vxppp-cli listagem funcionario --firma N "
             "[--selecao todos|admitidos|demitidos|demitidos-sem-emissao|demitidos-com-emissao] "
             "[--demissao dd/mm/aaaa] [--ppp C1 C2] [--setor S1 S2] [--ordem codigo|alfabetica] "
             "[--tipo analitico|sintetico] [--lotacao] SAIDA\n"
             "  vxppp-cli listagem exames --firma N [--de dd/mm/aaaa] [--ate dd/mm/aaaa] SAIDA\n"
             "      SAIDA: --pdf ARQUIVO | --html ARQUIVO | --rtf ARQUIVO | --txt ARQUIVO\n"
             "      (ARQUIVO pode ser uma pasta: o arquivo recebe nela o nome sugerido pela janela)"),
         runListagem},
        {QLatin1StringView("ppp"),
         QLatin1StringView("ppp --firma N (--codigo C | --setor S1 S2) [--parte A|E|M] [--modelo 2022|anterior] "
                           "[--emissao dd/mm/aaaa] --pdf ARQUIVO|PASTA\n"
                           "      (--modelo: 2022, o modelo vigente, se omitido; a parte M só existe no anterior)"),
         runPpp},
        {QLatin1StringView("restaurar"), QLatin1StringView("restaurar --arquivo ARQUIVO --pasta PASTA [--firma N]"), runRestaurar},
        {QLatin1StringView("verificar"),
         QLatin1StringView("verificar --firma N (--codigo C | --setor S1 S2 | --todos) [--modelo 2022|anterior]"),
         runVerificar},
    };
    return all;
}

}  // namespace cli
