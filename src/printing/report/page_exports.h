#pragma once

#include "printing/report/page.h"
#include "printing/report/page_file.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace report {

class Report;

// One way of saving laid-out pages to a file, offered by the preview as a
// button of its own and by vxppp-cli as an option. Exports walk the same
// pages the preview shows.
struct PageExport {
    QString caption;     // the button: "Salvar PDF"
    QString fileFilter;  // the file picker's filter: "Arquivos PDF (*.pdf)"
    QString suffix;      // added to a chosen name without one: "pdf"
    // The file, ready to take pages. Throws (in Portuguese) when it cannot be created.
    std::function<std::unique_ptr<PageFile>(const QString& path, const QString& title)> open;
};

// The preview's save choices, in the order of their buttons. A new file
// format is one more entry here.
const std::vector<PageExport>& pageExports();

// The export whose suffix is `suffix` ("pdf", "html", "rtf", "txt"); null when none.
const PageExport* pageExport(const QString& suffix);

// The name a saved copy of a report is proposed under: `words` (the report's
// file name, else its job title) with what file systems refuse in a name
// replaced, and the format's suffix: "PPP 000123 JOSÉ DA SILVA.pdf".
QString fileNameFor(const QString& words, const PageExport& format);
QString fileNameFor(const Report& report, const PageExport& format);

// Pages already laid out (the preview's) into `path`.
void writePages(const PageExport& format, const std::vector<Page>& pages, const QString& path,
                const QString& title);
// Generates `report` straight into `path`, page by page; the number of pages.
int writeReport(const PageExport& format, Report& report, const QString& path);

}  // namespace report
