#pragma once

#include "printing/report/page.h"

#include <QString>
#include <optional>
#include <vector>

class Prompts;

namespace report {

class Report;

// Shows the printer dialog (through `prompts`) and, unless the user cancels
// it, generates the report straight onto the chosen printer, page by page.
// The number of pages printed, or nullopt when the dialog was cancelled.
std::optional<int> printReport(Report& report, Prompts& prompts);

// The same for pages already laid out (the preview's "Imprimir"); false when
// the dialog was cancelled.
bool printPages(const std::vector<Page>& pages, const QString& title, Prompts& prompts);

}  // namespace report
