#include "printing/report/page_exports.h"

#include "printing/report/pdf_output.h"

namespace report {

const std::vector<PageExport>& pageExports() {
    static const std::vector<PageExport> exports{
        {QStringLiteral("Salvar PDF"), QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf"),
         [](const std::vector<Page>& pages, const QString& path, const QString& title) {
             writePdf(pages, path, title);
         }},
    };
    return exports;
}

}  // namespace report
