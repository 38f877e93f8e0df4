#pragma once

#include "printing/report/page.h"

#include <QString>
#include <functional>
#include <vector>

namespace report {

// One way of saving laid-out pages to a file, offered by the preview as a
// button of its own. Exports walk the same pages the preview shows.
struct PageExport {
    QString caption;     // the button: "Salvar PDF"
    QString fileFilter;  // the file picker's filter: "Arquivos PDF (*.pdf)"
    QString suffix;      // added to a chosen name without one: "pdf"
    std::function<void(const std::vector<Page>& pages, const QString& path, const QString& title)> write;
};

// The preview's save choices, in the order of their buttons. A new file
// format is one more entry here.
const std::vector<PageExport>& pageExports();

}  // namespace report
