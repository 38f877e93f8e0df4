/*
 * Writes PDF output through a QPdfWriter over a QSaveFile, so the document streams into a
 * temporary file and takes its name only when finish() commits. PdfFile begins its painter on the
 * first addPage and calls newPage for each later page. Before either, it sets the page size
 * whenever a page's paper differs from the previous one. writePdf either copies a report's stored
 * issuedPdf bytes or generates the report into a PdfFile. Both paths raise afterPrint before the
 * file is written under its name.
 */
#include "printing/report/pdf_output.h"

#include "printing/report/page_painter.h"
#include "printing/report/report.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

namespace {

// At this resolution one millimetre is 1200 / 25.4 ≈ 47.24 dots, the factor handed to PagePainter.
constexpr int kPdfDotsPerInch = 1200;

std::runtime_error fileError(const QString& path, const QString& reason) {
    return fileWriteError(QStringLiteral("PDF"), path, reason);
}

}  // namespace

struct PdfFile::Impl {
    // Members are built in declaration order, so the file exists before the writer takes its
    // address, and they are destroyed in reverse order.
    Impl(const QString& path) : path(path), file(path), writer(&file) {}

    QString path;
    QSaveFile file;
    QPdfWriter writer;
    QPainter painter;  // destroyed before the writer: it ends first
    std::unique_ptr<PagePainter> pages;
    QSizeF paper;
};

// The check runs before the QSaveFile is opened, so a refused path never gets a temporary file.
PdfFile::PdfFile(const QString& path, const QString& title) : impl_(std::make_unique<Impl>(path)) {
    requireWritableOutput(path, QStringLiteral("PDF"));
    if (!impl_->file.open(QIODevice::WriteOnly)) throw fileError(path, impl_->file.errorString());
    impl_->writer.setResolution(kPdfDotsPerInch);
    // Zero margins put the drawing origin at the paper's corner, which is where PagePainter
    // expects it.
    impl_->writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    impl_->writer.setTitle(title);
    impl_->writer.setCreator(QStringLiteral("VxPPP"));
}

PdfFile::~PdfFile() = default;

void PdfFile::addPage(Page page) {
    Impl& d = *impl_;
    // paper starts as an empty size, so the first page always sets it. The size is set before
    // begin or newPage so that the coming page takes it.
    if (page.paperSize != d.paper) {
        d.paper = page.paperSize;
        d.writer.setPageSize(QPageSize(page.paperSize, QPageSize::Millimeter));
    }
    if (!d.painter.isActive()) {
        if (!d.painter.begin(&d.writer)) throw fileError(d.path, d.file.errorString());
        d.pages = std::make_unique<PagePainter>(d.painter, kPdfDotsPerInch / 25.4);
    } else if (!d.writer.newPage()) {
        throw fileError(d.path, d.file.errorString());
    }
    d.pages->paint(page);
}

void PdfFile::finish() {
    Impl& d = *impl_;
    // With no page added, the painter is begun here so that it is begun and ended before commit().
    if (!d.painter.isActive() && !d.painter.begin(&d.writer)) throw fileError(d.path, d.file.errorString());
    d.painter.end();
    // If finish() is never reached, the uncommitted QSaveFile is discarded on destruction and any
    // older file keeps its contents.
    if (!d.file.commit()) throw fileError(d.path, d.file.errorString());
}

int writePdf(Report& report, const QString& path) {
    if (!report.issuedPdf.isEmpty()) {
        requireWritableOutput(path, QStringLiteral("PDF"));
        // Pages are generated here only to count them and to run the report's events; the bytes
        // written are the stored ones.
        const int pages = int(generatePages(report).size());
        if (report.afterPrint) report.afterPrint();
        writeIssuedPdf(report.issuedPdf, path);
        return pages;
    }
    PdfFile file(path, report.jobTitle);
    const int pages = generate(report, file);
    // A failure here leaves no file: the pages were not issued.
    if (report.afterPrint) report.afterPrint();
    file.finish();
    return pages;
}

void writeIssuedPdf(const QByteArray& pdf, const QString& path) {
    requireWritableOutput(path, QStringLiteral("PDF"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        throw fileError(path, file.errorString());
}

// This writes pages already laid out, with no after-print event.
void writePdf(const std::vector<Page>& pages, const QString& path, const QString& title) {
    PdfFile file(path, title);
    for (const Page& page : pages) file.addPage(page);
    file.finish();
}

}  // namespace report
