#pragma once

#include "printing/report/rows.h"

namespace fb {
class Statement;
}

// Runs a select and reads all its rows into a snapshot for a report.
report::Rows readRows(fb::Statement& statement);
