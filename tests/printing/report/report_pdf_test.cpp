// Real PDF files from a real layout, read back with poppler.
#include "page_reading.h"
#include "pdf_text.h"

#include "printing/report/pdf_output.h"
#include "printing/report/report.h"
#include "printing/report/report_generator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Builds a framed listing of `rows` detail rows numbered from 1, so the last row's memo contains
// "linha <rows>". Each memo carries accented words that the first test looks for in the extracted
// text, and the header prints "Página " followed by the page number.
Report framedListing(int rows) {
    Report r;
    r.jobTitle = QStringLiteral("Impressao de teste");
    r.page.margins = QMarginsF(10, 5, 10, 5);
    r.page.frame = true;
    r.header().geometry = QRectF(0, 0, 0, 8);
    r.header().addLabel(QRectF(0, 0, 120, 6), QStringLiteral("Relatório de funções e exposições"));
    r.header().addSystemInfo(QRectF(150, 0, 40, 6), TextControl::Source::PageNumber, QStringLiteral("Página "));
    Band& detail = r.addDetail();
    detail.geometry = QRectF(0, 0, 0, 6);
    detail.borders = BottomSide;
    detail.addField(QRectF(0, 0, 30, 6), QStringLiteral("N"), Align::Left).borders = RightSide;
    detail.addMemo(QRectF(0, 0, 0, 6), QStringLiteral("TEXTO"), Align::Client);
    Rows data({QStringLiteral("N"), QStringLiteral("TEXTO")});
    for (int i = 1; i <= rows; ++i)
        data.append({i, QStringLiteral("Exposição a ruído contínuo, linha %1: açúcar, pão, coração").arg(i)});
    r.master = data;
    return r;
}

}  // namespace

TEST(ReportPdf, APdfWrittenPageByPageHoldsTheLaidOutPagesAndTheirText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.pdf"));

    // The report is only laid out here, to learn how many pages the writer must produce.
    Report r = framedListing(80);
    const int expected = int(generatePages(r).size());
    // The last-page number check below means something only when the 80 rows span more than one
    // page.
    ASSERT_GT(expected, 1);

    // A fresh report from the same builder is written, rather than reusing the one already passed
    // to generatePages.
    Report again = framedListing(80);
    EXPECT_EQ(writePdf(again, path), expected);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every PDF file begins with the "%PDF-" header, so the first five bytes show that a PDF was
    // written and not some other output.
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_EQ(pdf::pageCount(path), expected);

    const QString text = pdf::text(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Relatório de funções e exposições"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("açúcar, pão, coração")));
    // The header of the last page prints its own number, which equals the page count.
    EXPECT_TRUE(text.contains(QStringLiteral("Página %1").arg(expected)));
    EXPECT_TRUE(text.contains(QStringLiteral("linha 80")));
}

TEST(ReportPdf, AFileThatCannotBeWrittenIsAnErrorAndLeavesNoFileBehind) {
    QTemporaryDir dir;
    // The parent folder is never created inside the fresh temporary directory, so the output
    // cannot be opened.
    const QString missingFolder = dir.filePath(QStringLiteral("nao-existe/saida.pdf"));
    Report r = framedListing(3);
    try {
        writePdf(r, missingFolder);
        // Reached only if writePdf returned without throwing.
        FAIL() << "a PDF in a missing folder was written";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF")))
            << e.what();
    }

    // A failure while the pages are generated leaves an older file of the
    // same name as it was.
    const QString existing = dir.filePath(QStringLiteral("antigo.pdf"));
    {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // afterPrint throws once printing has run; the old file must still hold its three bytes, and
    // no other file, such as a partial output, may be left in the folder.
    Report failing = framedListing(200);
    failing.afterPrint = [] { throw std::runtime_error("falhou depois das páginas"); };
    EXPECT_THROW(writePdf(failing, existing), std::runtime_error);
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("antigo.pdf")});
}
