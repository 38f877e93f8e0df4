// The preview's file exports, written from laid-out pages and read back by
// readers that did not write them.
#include "export_readers.h"
#include "page_reading.h"

#include "printing/report/page_exports.h"
#include "printing/report/report.h"
#include "printing/report/report_generator.h"
#include "printing/report/text_output.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Put once in the header, so each export must show it exactly once per page.
const QString kTitle = QStringLiteral("Relatório de funções e exposições");

// A listing of `rows` numbered rows over several pages: a framed header
// with the page number, headings ruled below, a code right-aligned beside a
// wrapping text, and a picture on every page.
Report listing(int rows) {
    // Letter paper, whose size the web export has to repeat as 215.90 by 279.40 mm.
    Report r;
    r.jobTitle = QStringLiteral("Impressão de teste");
    r.page.paper = PageSetup::letter();
    r.page.margins = QMarginsF(10, 5, 10, 5);
    Band& header = r.header();
    header.geometry = QRectF(0, 0, 0, 10);
    header.borders = AllSides;
    header.addLabel(QRectF(2, 1, 120, 6), kTitle);
    // The prefix has two spaces, and the exports must keep both: "Página  3".
    header.addSystemInfo(QRectF(150, 1, 40, 6), TextControl::Source::PageNumber, QStringLiteral("Página  "))
        .alignedTo(HAlign::Right);
    // A dark blue 20×10 image in the header gives each page one picture, counted in the web and
    // rich text exports.
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    header.addImage(QRectF(125, 1, 16, 8), logo);
    Band& headings = r.columnHeader();
    headings.geometry = QRectF(0, 0, 0, 6);
    headings.borders = BottomSide;
    headings.addLabel(QRectF(0, 0.5, 20, 5), QStringLiteral("Código")).alignedTo(HAlign::Right);
    // Braces and a backslash are characters rich text has to escape; the readers must get them
    // back unchanged.
    headings.addLabel(QRectF(22, 0.5, 100, 5), QStringLiteral("Descrição {com chaves} \\ barra"));
    Band& detail = r.addDetail();
    detail.geometry = QRectF(0, 0, 0, 6);
    detail.borders = BottomSide;
    // The code is right-aligned in a 20 mm cell, as is the heading above it; the text export
    // checks both end in the same column.
    detail.addField(QRectF(0, 0, 20, 6), QStringLiteral("N")).alignedTo(HAlign::Right);
    // A 150 mm memo holding a long text, so each row wraps onto more than one line.
    detail.addMemo(QRectF(22, 0, 150, 6), QStringLiteral("TEXTO"));
    Rows data({QStringLiteral("N"), QStringLiteral("TEXTO")});
    // Codes are zero-padded to six digits (row 1 is "000001", row 90 is "000090"). The € sign is
    // outside Latin-1, which the text export has to cope with.
    for (int i = 1; i <= rows; ++i)
        data.append({QStringLiteral("%1").arg(i, 6, 10, QChar(u'0')),
                     QStringLiteral("Exposição a ruído contínuo, linha %1: açúcar, pão, coração, € de custo; "
                                    "medições feitas no posto de trabalho durante a jornada inteira").arg(i)});
    r.master = data;
    return r;
}

class ReportExports : public ::testing::Test {
protected:
    // 90 rows must fill at least three pages; the ASSERT stops each test here if they do not.
    void SetUp() override {
        Report r = listing(90);
        pages = generatePages(r);
        ASSERT_GE(pages.size(), 3u);
    }

    // Finds the export by suffix and writes all pages to saida.<suffix> in the temporary directory
    // under the job title, returning the path.
    QString write(const QString& suffix) {
        const PageExport* format = pageExport(suffix);
        EXPECT_TRUE(format) << suffix.toStdString();
        const QString path = dir.filePath(QStringLiteral("saida.") + suffix);
        writePages(*format, pages, path, QStringLiteral("Impressão de teste"));
        return path;
    }

    QTemporaryDir dir;
    std::vector<Page> pages;
};

}  // namespace

// The preview lists its exports in this order, with these captions and suffixes.
TEST_F(ReportExports, ThePreviewOffersEveryFormatInOrder) {
    QStringList captions, suffixes;
    for (const PageExport& format : pageExports()) {
        captions << format.caption;
        suffixes << format.suffix;
    }
    EXPECT_EQ(captions, (QStringList{"Salvar PDF", "Página da Web", "Formato RichText", "Impressora Matricial"}));
    EXPECT_EQ(suffixes, (QStringList{"pdf", "html", "rtf", "txt"}));
}

TEST(ReportFileNames, ASavedCopyIsNamedByWhatItHoldsInAFormEveryFileSystemTakes) {
    struct Case {
        const char* words;
        const char* suffix;
        const char* expected;
    };
    const Case cases[] = {
        {"PPP 000123 JOSÉ DA SILVA", "pdf", "PPP 000123 JOSÉ DA SILVA.pdf"},
        {"Exames vencidos 01-03-2026 a 31-03-2026", "html", "Exames vencidos 01-03-2026 a 31-03-2026.html"},
        {"PPP 000007 SILVA/SOUZA: \"ZÉ\" <2>?*|\\", "pdf", "PPP 000007 SILVA-SOUZA- -ZÉ- -2-----.pdf"},
        {"  PPP\t000008   ANA  ", "rtf", "PPP-000008 ANA.rtf"},
        {"Setores.", "txt", "Setores.txt"},  // Windows would drop the dot
        {"", "pdf", "Relatório.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileNameFor(QString::fromUtf8(c.words), *pageExport(QLatin1StringView(c.suffix))),
                  QString::fromUtf8(c.expected))
            << c.words;

    // A report's fileName wins over its jobTitle, which is used only when fileName is unset.
    Report r;
    r.jobTitle = QStringLiteral("Impressão de PPP");
    EXPECT_EQ(fileNameFor(r, *pageExport(QStringLiteral("pdf"))), QStringLiteral("Impressão de PPP.pdf"))
        << "without a file name, the job title";
    r.fileName = QStringLiteral("PPPs setores 1 a 3");
    EXPECT_EQ(fileNameFor(r, *pageExport(QStringLiteral("pdf"))), QStringLiteral("PPPs setores 1 a 3.pdf"));
}

// The web page has one "pagina" div and one picture per page, laid out with absolute positions at
// the paper's size.
TEST_F(ReportExports, TheWebPageReadsBackWithEveryPageAndText) {
    const QString path = write(QStringLiteral("html"));
    const QByteArray raw = exported::bytes(path);
    EXPECT_EQ(raw.count("<div class=\"pagina\""), qsizetype(pages.size()));
    EXPECT_TRUE(raw.contains("<style type=\"text/css\">"));
    EXPECT_TRUE(raw.contains("position: absolute"));
    EXPECT_TRUE(raw.contains("width:215.90mm;height:279.40mm")) << "a page as large as its paper";
    EXPECT_EQ(raw.count("<img "), qsizetype(pages.size())) << "the picture on every page";

    // The reader gives back the title and plain text, so accented letters and the € sign must
    // survive.
    const exported::Html html = exported::html(path);
    EXPECT_EQ(html.title, QStringLiteral("Impressão de teste"));
    EXPECT_EQ(html.text.count(kTitle), qsizetype(pages.size()));
    EXPECT_TRUE(html.text.contains(QStringLiteral("Descrição {com chaves} \\ barra")));
    EXPECT_TRUE(html.text.contains(QStringLiteral("linha 90: açúcar, pão, coração, € de custo;")));
    EXPECT_TRUE(html.text.contains(QStringLiteral("Página  %1").arg(pages.size())));
}

// Pages are separated by page breaks, one fewer than the pages, with one picture per page and the
// job title in the document info.
TEST_F(ReportExports, TheRichTextIsWellFormedWithAPageBreakBetweenPages) {
    const exported::Rtf rtf = exported::rtf(write(QStringLiteral("rtf")));
    ASSERT_TRUE(rtf.wellFormed);
    EXPECT_EQ(rtf.pageBreaks, int(pages.size()) - 1);
    EXPECT_EQ(rtf.pictures, int(pages.size()));
    EXPECT_TRUE(rtf.fonts.contains(QStringLiteral("Arial")));
    EXPECT_EQ(rtf.title, QStringLiteral("Impressão de teste"));
    EXPECT_EQ(rtf.paragraphs.count(kTitle), qsizetype(pages.size()));
    EXPECT_TRUE(rtf.paragraphs.contains(QStringLiteral("Descrição {com chaves} \\ barra")));
    EXPECT_TRUE(rtf.paragraphs.contains(QStringLiteral("000090")));
    // A wrapped text: its lines in one paragraph, the line breaks kept.
    const auto row = std::find_if(rtf.paragraphs.begin(), rtf.paragraphs.end(), [](const QString& p) {
        return p.startsWith(QStringLiteral("Exposição a ruído contínuo, linha 90:"));
    });
    ASSERT_NE(row, rtf.paragraphs.end());
    EXPECT_EQ(QString(*row).replace(u'\n', u' '),
              QStringLiteral("Exposição a ruído contínuo, linha 90: açúcar, pão, coração, € de custo; medições "
                             "feitas no posto de trabalho durante a jornada inteira"));
    EXPECT_TRUE(row->contains(u'\n')) << "the memo wraps at 150 mm";
}

// textPages splits the file into pages, so their count must equal the laid-out pages. On each page
// the header's rule comes first, then the title line with the page number at its right end.
TEST_F(ReportExports, TheMatrixPrinterTextIsOnePageAfterAnother) {
    const QList<QStringList> text = exported::textPages(write(QStringLiteral("txt")));
    ASSERT_EQ(text.size(), qsizetype(pages.size()));
    for (qsizetype p = 0; p < text.size(); ++p) {
        const QStringList& lines = text[p];
        ASSERT_GE(lines.size(), 5);
        EXPECT_TRUE(lines[0].trimmed().startsWith(u'-')) << "the header's top rule";
        EXPECT_TRUE(lines[1].trimmed().startsWith(kTitle)) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Página  %1").arg(p + 1))) << "on the title's line, at its right";
    }
    const QStringList& first = text.front();
    const qsizetype headings = first.indexOf(QRegularExpression(QStringLiteral(" *Código +Descrição.*")));
    ASSERT_GT(headings, 0) << first.join(u'\n').toStdString();
    EXPECT_TRUE(first[headings + 1].contains(QStringLiteral("-------"))) << "the headings ruled below";
    EXPECT_TRUE(first[headings + 2].contains(QRegularExpression(QStringLiteral("^ *000001 +Exposição a ruído"))));
    // A wrapped text goes on under itself, and the rule comes after it.
    const qsizetype textColumn = first[headings + 2].indexOf(QStringLiteral("Exposição"));
    // The wrapped memo's second line starts in the same column as its first.
    EXPECT_EQ(first[headings + 3].indexOf(QRegularExpression(QStringLiteral("\\S"))), textColumn)
        << first[headings + 3].toStdString();
    // The detail band's bottom rule comes only after both lines of the wrapped text.
    EXPECT_TRUE(first[headings + 4].contains(QStringLiteral("-------")));
    // Latin-1 letters survive; one the printer has no place for does not stop the file.
    EXPECT_TRUE(first[headings + 2].contains(QStringLiteral("açúcar, pão, coração, ? de custo")));

    // The code is right-aligned in its cell: its last digit under the heading's last letter.
    const int headingEnd = int(first[headings].indexOf(QStringLiteral("Código"))) + 6;
    // 6 is the length of both "Código" and "000001", so these are the columns just past each one.
    const int codeEnd = int(first[headings + 2].indexOf(QStringLiteral("000001"))) + 6;
    EXPECT_EQ(codeEnd, headingEnd);
}

// Writing into a folder that does not exist throws a std::runtime_error with the Portuguese
// message, for every format.
TEST_F(ReportExports, AFileThatCannotBeWrittenIsAnErrorAndNothingIsLeft) {
    for (const PageExport& format : pageExports()) {
        const QString path = dir.filePath(QStringLiteral("nao-existe/saida.") + format.suffix);
        try {
            writePages(format, pages, path, QStringLiteral("Impressão de teste"));
            ADD_FAILURE() << format.suffix.toStdString() << " written into a missing folder";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível gravar o arquivo")))
                << e.what();
        }
    }
    // No format leaves a file behind in the temporary directory.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}
