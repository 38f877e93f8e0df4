/*
 * Builds the printed PPP form once, in the constructor. The report's page, font and master rows
 * are set first. Then the variant and the model's wording decide what the pppform helpers add:
 * header, section blocks, closing block and page footer, in that order. The logo is read from the
 * program folder before the header block that receives it.
 */
#include "printing/ppp_form/sImpPPP1Nova.h"

#include "printing/ppp_form/ppp_form.h"
#include "printing/ppp_form/ppp_form_parts.h"
#include "printing/ppp_form/ppp_print_data.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

const QString TfrmImpPPP1Nova::kJobTitle = QStringLiteral("Impressão de PPP");

TfrmImpPPP1Nova::TfrmImpPPP1Nova(PppPrintData& data, PppFormModel model, QChar PPPemPartes, const QString& emissao,
                                 const QString& programFolder) {
    RLReport1_.jobTitle = kJobTitle;
    RLReport1_.page.paper = report::PageSetup::a4();
    RLReport1_.page.margins = QMarginsF(10, 5, 10, 5);
    RLReport1_.page.frame = true;
    RLReport1_.font = report::arial(9.75);
    RLReport1_.master = data.master();
    RLReport1_.pagesPerMasterRow = true;  // each PPP a document of its own pages

    const PppVariant variant = PppVariant::of(PPPemPartes, model);
    const pppform::FormWords& words = pppform::formWords(model);
    pppform::addHeaderBlock(RLReport1_, logo(programFolder), variant, words);
    pppform::addSectionBlocks(RLReport1_, data, variant, words);
    pppform::addClosingBlock(RLReport1_, data, variant, emissao, words);
    pppform::addPageFooter(RLReport1_, words);
    pppform::neverCut(RLReport1_);
}

QImage TfrmImpPPP1Nova::logo(const QString& folder) {
    const QDir dir(folder);
    // The names are tried in this order and the first that decodes wins, so a readable logo.bmp
    // hides a logo.jpg beside it; a file that exists but fails to decode lets the loop go on to
    // the next name.
    for (const char* name : {"logo.bmp", "logo.jpg", "logo.jpeg", "logo.ico", "logo.emf", "logo.wmf"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        if (!QFileInfo::exists(path)) continue;
        QImageReader reader(path);
        // The content, not the suffix, picks the decoder, so a file named .bmp that holds JPEG
        // data still reads.
        reader.setDecideFormatFromContent(true);
        const QImage image = reader.read();
        if (!image.isNull()) return image;
    }
    return {};
}
