// The PPP form saved through each of the preview's formats, from the same
// laid-out pages, read back by readers that did not write them.
#include "export_readers.h"
#include "ppp_print_fixture.h"

#include "printing/ppp_form/ppp_form_texts.h"
#include "printing/report/page_exports.h"

#include <QImage>

TEST_F(PppPrintTest, TheFormSavedInEveryFormatHoldsItsPages) {
    // A 40-pixel-wide logo is saved in the test folder so that each format has one picture to
    // carry. The HTML and the RTF checks below count it once each.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.bmp"))));
    const std::vector<report::Page>& form = this->form(filled(QStringLiteral("JOSÉ CARLOS DA SILVA")));
    // Two pages: the text export must give back two pages, and the RTF one page break between
    // them.
    ASSERT_EQ(form.size(), 2u);
    const QString titulo = QStringLiteral("PERFIL PROFISSIOGRÁFICO PREVIDENCIÁRIO - PPP");
    // Each format writes the same laid-out pages to PPP.<suffix>, with the exporter chosen by that
    // same suffix.
    auto save = [&](const char* suffix) {
        const QString path = dir.filePath(QStringLiteral("PPP.") + QLatin1StringView(suffix));
        report::writePages(*report::pageExport(QLatin1StringView(suffix)), form, path, QStringLiteral("Impressao de PPP"));
        return path;
    };

    const exported::Html html = exported::html(save("html"));
    EXPECT_TRUE(html.text.contains(titulo));
    EXPECT_TRUE(html.text.contains(QStringLiteral("JOSÉ CARLOS DA SILVA")));
    EXPECT_TRUE(html.text.contains(QStringLiteral("Trabalhador transferido para a manutenção industrial")));
    // The picture travels inside the HTML as a base64 PNG data URI, and it shows exactly once in
    // the raw bytes.
    EXPECT_EQ(exported::bytes(dir.filePath("PPP.html")).count("src=\"data:image/png;base64,"), 1) << "the logo";

    const exported::Rtf rtf = exported::rtf(save("rtf"));
    EXPECT_TRUE(rtf.wellFormed);
    EXPECT_EQ(rtf.pageBreaks, 1);
    EXPECT_EQ(rtf.pictures, 1);
    EXPECT_TRUE(rtf.paragraphs.contains(titulo));
    EXPECT_TRUE(rtf.paragraphs.contains(QStringLiteral("JOSÉ CARLOS DA SILVA")));

    // The title and the worker's name are looked for on the first page only.
    const QList<QStringList> text = exported::textPages(save("txt"));
    ASSERT_EQ(text.size(), 2);
    EXPECT_TRUE(text[0].join(u'\n').contains(titulo));
    EXPECT_TRUE(text[0].join(u'\n').contains(QStringLiteral("JOSÉ CARLOS DA SILVA")));
}
