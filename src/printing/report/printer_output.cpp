/*
 * Sends reports and laid-out pages to a QPrinter chosen through the Prompts dialog. PrinterPages
 * is a page sink that begins its painter on the first page and asks the printer for a new page on
 * each later one. It paints every page through one PagePainter at the printer's resolution, and
 * finish() ends the job. printReport generates straight into it and then raises afterPrint;
 * printPages replays pages already laid out.
 */
#include "printing/report/printer_output.h"

#include "data/prompts.h"
#include "printing/report/page_painter.h"
#include "printing/report/report.h"
#include "printing/report/report_generator.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <stdexcept>

namespace report {

namespace {

// Pages painted onto the printer as they come.
class PrinterPages : public PageSink {
public:
    explicit PrinterPages(QPrinter& printer) : printer_(printer) {}

    void addPage(Page page) override {
        // Beginning on the first page means a run that produces no pages never starts painting on
        // the printer.
        if (!painter_.isActive()) {
            if (!painter_.begin(&printer_))
                throw std::runtime_error("Não foi possível iniciar a impressão na impressora escolhida.");
            // Dots per inch divided by 25.4 gives dots per millimetre; for example, 600 dpi gives
            // about 23.6.
            pages_ = std::make_unique<PagePainter>(painter_, printer_.resolution() / 25.4);
        } else if (!printer_.newPage()) {
            throw std::runtime_error("A impressora recusou uma nova página.");
        }
        pages_->paint(page);
    }

    void finish() {
        // Ending the painter finishes the print job; the check skips runs that never began.
        if (painter_.isActive()) painter_.end();
    }

private:
    QPrinter& printer_;
    QPainter painter_;
    std::unique_ptr<PagePainter> pages_;
};

// A printer for pages of `paper`, drawn from the paper's corner: the layout
// keeps its own margins.
bool choosePrinter(QPrinter& printer, const QSizeF& paper, const QString& title, Prompts& prompts) {
    printer.setDocName(title);
    printer.setPageSize(QPageSize(paper, QPageSize::Millimeter));
    // Full-page mode puts the painter's origin at the paper's corner rather than at the printable
    // area.
    printer.setFullPage(true);
    return prompts.setupPrinter(printer);
}

}  // namespace

std::optional<int> printReport(Report& report, Prompts& prompts) {
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer, report.page.paper, report.jobTitle, prompts)) return std::nullopt;
    PrinterPages pages(printer);
    const int count = generate(report, pages);
    pages.finish();
    // afterPrint runs only after every page was painted and the job ended without an exception.
    if (report.afterPrint) report.afterPrint();
    return count;
}

bool printPages(const std::vector<Page>& pages, const QString& title, Prompts& prompts) {
    QPrinter printer(QPrinter::HighResolution);
    // With no pages, the default PageSetup paper is used, only to set up the dialog.
    if (!choosePrinter(printer, pages.empty() ? PageSetup().paper : pages.front().paperSize, title, prompts))
        return false;
    PrinterPages out(printer);
    for (const Page& page : pages) out.addPage(page);
    out.finish();
    return true;
}

}  // namespace report
