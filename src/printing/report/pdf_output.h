#pragma once

#include "printing/report/page_file.h"

#include <QString>
#include <memory>
#include <vector>

namespace report {

class Report;

// A PDF file written page by page as pages come: a long run keeps one page
// in memory.
class PdfFile : public PageFile {
public:
    // Throws std::runtime_error (in Portuguese) when the file cannot be created.
    PdfFile(const QString& path, const QString& title);
    ~PdfFile() override;

    void addPage(Page page) override;
    void finish() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Generates `report` straight into the PDF file `path` (its issued PDF when
// it has one), raises its after-print event before the file takes its name,
// and returns the number of pages.
int writePdf(Report& report, const QString& path);
// A PDF issued before, written as it is into `path` (nothing left under
// that name should it fail).
void writeIssuedPdf(const QByteArray& pdf, const QString& path);
// Writes pages already laid out (the preview's) into `path`.
void writePdf(const std::vector<Page>& pages, const QString& path, const QString& title);

}  // namespace report
