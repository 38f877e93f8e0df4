#pragma once

#include "ppp/checks/ppp_check_reader.h"
#include "ppp/ppp_form_model.h"

#include <QString>

namespace cli {

class CliArguments;

// The PPPs a subcommand works on: exactly one of --codigo C, --setor S1 S2
// (the current sectors from S1 to S2) and --todos.
PppSelection pppSelectionFrom(CliArguments& arguments);

// The model of the form given by --modelo 2022|anterior; the model in force
// when the option is left out.
PppFormModel formModelFrom(CliArguments& arguments);

// A whole number typed as an option's value; a usage error naming `what`
// otherwise.
int numberOption(const QString& text, const QString& what);

}  // namespace cli
