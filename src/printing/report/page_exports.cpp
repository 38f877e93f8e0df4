/*
 * Defines the fixed list of save formats, each pairing a caption, a file-picker filter and a
 * suffix with a factory that opens the matching PageFile subclass. Suffix lookup and file-name
 * proposals both work from that list. writePages streams pages already laid out through a format's
 * file. writeReport generates a report straight into it, except that PDF is handed to writePdf so
 * that the report's after-print event is raised. Each write path calls finish() after the last
 * page.
 */
#include "printing/report/page_exports.h"

#include "printing/report/html_output.h"
#include "printing/report/pdf_output.h"
#include "printing/report/report.h"
#include "printing/report/rtf_output.h"
#include "printing/report/text_output.h"

namespace report {

namespace {

// The caption and filter go through UTF-8 because they hold accented Portuguese, while the suffix
// is plain ASCII. The factory lambda captures nothing, so the only thing that differs between
// entries is the File type.
template <class File>
PageExport fileExport(const char* caption, const char* filter, const char* suffix) {
    return {QString::fromUtf8(caption), QString::fromUtf8(filter), QString::fromLatin1(suffix),
            [](const QString& path, const QString& title) -> std::unique_ptr<PageFile> {
                return std::make_unique<File>(path, title);
            }};
}

}  // namespace

const std::vector<PageExport>& pageExports() {
    // A function-local static is built once, on the first call, even when first calls run
    // concurrently. So the pointers that pageExport returns stay valid for the rest of the
    // program.
    static const std::vector<PageExport> exports{
        fileExport<PdfFile>("Salvar PDF", "Arquivos PDF (*.pdf)", "pdf"),
        fileExport<HtmlFile>("Página da Web", "Páginas da Web (*.html *.htm)", "html"),
        fileExport<RtfFile>("Formato RichText", "Documentos RichText (*.rtf)", "rtf"),
        fileExport<TextFile>("Impressora Matricial", "Arquivos de texto para impressora matricial (*.txt *.prn)",
                             "txt"),
    };
    return exports;
}

// The comparison is exact and case-sensitive, so "PDF" or ".pdf" finds nothing and returns null.
const PageExport* pageExport(const QString& suffix) {
    for (const PageExport& format : pageExports())
        if (format.suffix == suffix) return &format;
    return nullptr;
}

QString fileNameFor(const QString& words, const PageExport& format) {
    QString name;
    // Tabs and newlines are Other_Control, so they become '-' too; for example "PPP 12/3: A?"
    // becomes "PPP 12-3- A-".
    for (const QChar c : words) {
        // What Windows refuses in a name, the folder separators included.
        if (c.category() == QChar::Other_Control || QStringLiteral("\\/:*?\"<>|").contains(c))
            name += u'-';
        else
            name += c;
    }
    // simplified() trims both ends and collapses inner runs of whitespace to one space.
    name = name.simplified();
    // Windows drops dots and blanks at the end of a name.
    while (name.endsWith(u'.') || name.endsWith(u' ')) name.chop(1);
    // This covers empty words and names made only of dots and blanks.
    if (name.isEmpty()) name = QStringLiteral("Relatório");
    return name + u'.' + format.suffix;
}

QString fileNameFor(const Report& report, const PageExport& format) {
    return fileNameFor(report.fileName.isEmpty() ? report.jobTitle : report.fileName, format);
}

void writePages(const PageExport& format, const std::vector<Page>& pages, const QString& path,
                const QString& title) {
    // open() may throw before any page is written. If addPage or finish throws, the unique_ptr
    // still destroys the file.
    const std::unique_ptr<PageFile> file = format.open(path, title);
    for (const Page& page : pages) file->addPage(page);
    file->finish();
}

int writeReport(const PageExport& format, Report& report, const QString& path) {
    // A PDF issues the pages; the other formats are copies to read.
    if (format.suffix == u"pdf") return writePdf(report, path);
    const std::unique_ptr<PageFile> file = format.open(path, report.jobTitle);
    const int pages = generate(report, *file);
    file->finish();
    return pages;
}

}  // namespace report
