#include "cli/subcommands.h"

namespace cli {

const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> all{
    };
    return all;
}

}  // namespace cli
