#pragma once

#include "printing/report/report_generator.h"

#include <QString>
#include <memory>
#include <vector>

namespace report {

class Report;

// A PDF file written page by page as pages come: a long run keeps one page
// in memory. The file is written under a temporary name and takes its own
// name only when finish() succeeds, so a failed run leaves no half file and
// an older file of that name untouched.
class PdfFile : public PageSink {
public:
    // Throws std::runtime_error (in Portuguese) when the file cannot be created.
    PdfFile(const QString& path, const QString& title);
    ~PdfFile() override;

    void addPage(Page page) override;
    // Throws std::runtime_error (in Portuguese) when the file could not be written.
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Generates `report` straight into the PDF file `path`; returns the number of pages.
int writePdf(Report& report, const QString& path);
// Writes pages already laid out (the preview's) into `path`.
void writePdf(const std::vector<Page>& pages, const QString& path, const QString& title);

}  // namespace report
