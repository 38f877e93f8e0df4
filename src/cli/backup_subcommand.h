#pragma once

namespace cli {

class CliContext;

// vxppp-cli backup --firma N --pasta PASTA: the company's database into a
// backup archive in PASTA, as the "Backup" window makes it; the archive's
// path on standard output.
int runBackup(CliContext& context);

}  // namespace cli
