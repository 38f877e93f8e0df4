#pragma once

#include <QLatin1StringView>
#include <vector>

namespace cli {

class CliContext;

// One subcommand of vxppp-cli: its name, its usage lines (printed on wrong
// usage) and what runs it. `run` returns the exit status: 0 done, 1 failed
// (it has said why on standard error). It throws UsageError for wrong usage
// and any other exception for a failure; the dispatcher reports both.
struct Subcommand {
    QLatin1StringView name;
    QLatin1StringView usage;
    int (*run)(CliContext& context);
};

const std::vector<Subcommand>& subcommands();

}  // namespace cli
