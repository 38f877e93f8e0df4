// The printed PPP form, read back from the laid-out pages of PPPs in a real
// company database.
#include "ppp_print_fixture.h"

#include "printing/ppp_form/ppp_form_texts.h"
#include "printing/ppp_form/ppp_variant.h"
#include "printing/ppp_form/sImpPPP1Nova.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace text = pppform::text;
using report::Page;
using report::PageItem;

namespace {

// This is the tolerance in millimetres for comparing positions.
constexpr double kTol = 0.02;

// Where each of `texts` first shows, as positions in reading order over all pages.
std::vector<qsizetype> order(const std::vector<Page>& all, const QStringList& texts) {
    // indexOf gives −1 for a text that never shows, which the caller checks.
    const QStringList read = pages::texts(all);
    std::vector<qsizetype> at;
    for (const QString& t : texts) at.push_back(read.indexOf(t));
    return at;
}

// This returns the first item with that text, in page order, or null when none has it.
const PageItem* item(const std::vector<Page>& all, const QString& text) {
    for (const Page& page : all)
        if (const PageItem* found = pages::first(page, text)) return found;
    return nullptr;
}

// The texts of a page's items whose left edge is at `left` (a column).
QStringList column(const std::vector<Page>& all, double left) {
    QStringList out;
    for (const Page& page : all)
        for (const PageItem& i : page.items)
            if (i.kind == PageItem::Kind::Text && qAbs(i.rect.left() - left) < kTol) out << i.text();
    return out;
}

}  // namespace

TEST_F(PppPrintTest, TheCompleteFormPrintsEveryBlockInOrderAtItsWidths) {
    // The sample PPP has data in every block, so each block of the form prints.
    const std::vector<Page>& all = form(filled(QStringLiteral("JOSÉ CARLOS DA SILVA"), 2));
    ASSERT_GE(all.size(), 1u);

    // Blocks in the order of the form.
    const std::vector<qsizetype> at =
        order(all, {text::kTitulo, text::kSecaoI, text::kItem1, text::kItem11, text::kBloco12, text::kBloco13,
                    text::kBloco14, text::kSecaoII, text::kBloco15, text::kLegenda15_9, text::kBloco16,
                    text::kSecaoIII, text::kBloco17, text::kBloco18, text::kSecaoIV, text::kItem19, text::kObservacoes});
    // Every block must be found, and each one strictly after the one before it.
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_GE(at[i], 0) << i;
        if (i > 0) {
            EXPECT_GT(at[i], at[i - 1]) << i;
        }
    }

    // Title row, and the header cells at the form's widths and type sizes.
    const PageItem* title = item(all, text::kTitulo);
    ASSERT_TRUE(title);
    // The title starts at 10 + 31.5 = 41.5 mm, in Arial 12 bold.
    EXPECT_NEAR(title->rect.left(), 10 + 31.5, kTol);
    EXPECT_EQ(title->font, report::arial(12, true));
    struct Cell {
        QString text;
        double left;
        report::FontStyle font;
    };
    // Each entry gives a cell's left edge in millimetres and its font. Labels use 9.75 bold, the
    // company's values 11.25 bold, other values 9.75 regular, and block 13 uses 8.25.
    const Cell cells[] = {
        {text::kItem1, 10, report::arial(9.75, true)},
        {QStringLiteral("12.345.678/0001-95"), 10, report::arial(11.25, true)},
        {text::kItem2, 50.5, report::arial(9.75, true)},
        {QStringLiteral("METALÚRGICA SANTA RITA LTDA"), 50.5, report::arial(11.25, true)},
        {text::kItem3, 159.2, report::arial(9.75, true)},
        {QStringLiteral("JOSÉ CARLOS DA SILVA"), 10, report::arial(9.75)},
        {text::kItem5, 118.5, report::arial(9.75, true)},
        {text::kItem6, 159, report::arial(9.75, true)},
        {text::kItem8, 47.6, report::arial(9.75, true)},
        {QStringLiteral("1234567-0012-MG"), 69.3, report::arial(9.75)},  // the parts without their padding
        {text::kItem10, 114.5, report::arial(9.75, true)},
        {QStringLiteral("12x36"), 151.5, report::arial(9.75)},
        // Block 13's columns, headings and rows alike.
        {QStringLiteral("13.3-Setor"), 55, report::arial(8.25, true)},
        {QStringLiteral("PRODUÇÃO"), 55, report::arial(8.25)},
        {QStringLiteral("784205"), 171.4, report::arial(8.25)},
        // Block 18's council and name print upright, like 16.3 and 16.4.
        {QStringLiteral("CRM 23456"), 59, report::arial(8.25)},
    };
    for (const Cell& c : cells) {
        const PageItem* found = item(all, c.text);
        ASSERT_TRUE(found) << c.text.toStdString();
        EXPECT_NEAR(found->rect.left(), c.left, kTol) << c.text.toStdString();
        EXPECT_EQ(found->font, c.font) << c.text.toStdString();
    }
    // The last heading of block 13 ends at the frame's right edge, 200 mm.
    EXPECT_NEAR(item(all, QStringLiteral("13.7-GFIP"))->rect.right(), 200, kTol) << "blocks end at the frame";

    // The declaration in its six lines, the last one blank.
    const PageItem* declaration = nullptr;
    for (const Page& page : all)
        for (const PageItem& i : page.items)
            if (i.kind == PageItem::Kind::Text && i.text().startsWith(QStringLiteral("Declaramos"))) declaration = &i;
    ASSERT_TRUE(declaration);
    ASSERT_EQ(declaration->lines.size(), 6u);
    // Each printed line is the matching kDeclaracao line with its trailing blanks trimmed.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(declaration->lines[size_t(i)].text, text::kDeclaracao[i].trimmed()) << i;
    EXPECT_EQ(declaration->font, report::arial(6.75));
    // Read as one text, it is the declaration the worker's PPP must carry, word for word.
    QStringList said;
    // The lines are joined with spaces; trimming removes the space left by the blank last line.
    for (const report::TextLine& line : declaration->lines) said << line.text;
    EXPECT_EQ(said.join(u' ').trimmed(),
              QStringLiteral(
                  "Declaramos, para todos os fins de direito, que as informações prestadas neste documento são "
                  "verídicas e foram transcritas fielmente dos registros administrativos, das demonstrações "
                  "ambientais e dos programas médicos de responsabilidade da empresa. É de nosso conhecimento que a "
                  "prestação de informações falsas neste documento constitui crime de falsificação de documento "
                  "público, nos termos do art. 297 do Código Penal e, também, que tais informações são de caráter "
                  "privativo do trabalhador, constituindo crime, nos termos da Lei nº 9.029/95, práticas "
                  "discriminatórias decorrentes de sua exigibilidade por outrem, bem como de sua divulgação para "
                  "terceiros, ressalvado quando exigida pelos órgãos públicos competentes."));

    // Values as the form writes them.
    for (const QString& shown :
         {QStringLiteral("2010.123456-7/89"), QStringLiteral("14/06/2010"), QStringLiteral("10/03/2008\na 30/04/2012"),
          QStringLiteral("01/05/2012\na"), QStringLiteral("10987654321"), QStringLiteral("ROBERTO ALVES DE SOUZA"),
          QStringLiteral("15/03/2024"), text::kLinhaAssinatura, text::kAssinatura, text::kBox20,
          text::kRepresentante, text::kItem20_1, text::kItem20_2})
        EXPECT_TRUE(item(all, shown)) << shown.toStdString();
    const PageItem* function = item(all, QStringLiteral("OPERADOR DE PRENSA EXCÊNTRICA"));
    // The function prints once only, since item 13.5 wraps it.
    ASSERT_EQ(pages::count(all, QStringLiteral("OPERADOR DE PRENSA EXCÊNTRICA")), 1) << "item 13.5 wraps it";
    EXPECT_EQ(function->font, report::arial(6, true)) << "block 14's first short line";

    // 15.6: "A" prints NA, an empty value nothing; 15.7 prints its S.
    const double epc = 10 + 18.5 + 14.3 + 30.4 + 33.1 + 32.5;
    // The EPC column holds the heading, "NA" for a stored A, and "N". The empty value prints no
    // item at all.
    EXPECT_EQ(column(all, epc), (QStringList{QStringLiteral("15.6-EPC\nEficaz"), QStringLiteral("NA"), QStringLiteral("N")}));
    EXPECT_EQ(column(all, epc + 14.3),
              (QStringList{QStringLiteral("15.7-EPI\nEficaz"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")}));
}

TEST_F(PppPrintTest, ABlockWithoutRowsIsLeftOutButTheLegendAndTheClosingBlockPrint) {
    const int code = bare(QStringLiteral("BEATRIZ COSTA"));
    // The check covers the complete form and part E, on a PPP with no placements, exposures or
    // exams.
    for (QChar part : {QChar(), QChar(u'E')}) {
        const std::vector<Page>& all = form(code, part);
        for (const QString& absent : {text::kBloco12, text::kSecaoII, text::kBloco15, text::kBloco16, text::kSecaoIII,
                                      text::kBloco17, text::kBloco18})
            EXPECT_EQ(pages::count(all, absent), 0) << absent.toStdString() << " in " << QString(part).toStdString();
        // The legend of 15.9, the observations and item 19 print once even when their blocks are
        // empty.
        EXPECT_EQ(pages::count(all, text::kLegenda15_9), 1);
        EXPECT_EQ(pages::count(all, text::kObservacoes), 1);
        EXPECT_EQ(pages::count(all, text::kItem19), 1);
    }
    // The complete form goes from item 11 straight to block 13.
    const std::vector<Page>& all = form(code);
    const QStringList read = pages::texts(all);
    // In reading order, block 13's strip is preceded by its number cell "13" and, before that, by
    // item 11's value.
    const qsizetype strip13 = read.indexOf(text::kBloco13);
    ASSERT_GT(strip13, 0);
    EXPECT_EQ(read[strip13 - 1], QStringLiteral("13"));
    EXPECT_EQ(read[strip13 - 2], QStringLiteral("12x36")) << "item 11's value, the last of the header block";
}

TEST_F(PppPrintTest, EachVariantPrintsItsOwnBlocks) {
    const int code = filled(QStringLiteral("JOSÉ CARLOS DA SILVA"));
    // The declaration as printed: its lines without their trailing blanks.
    QStringList declarationLines;
    for (const QString& line : text::kDeclaracao) declarationLines << line.trimmed();
    const QString declaration = declarationLines.join(u'\n');
    // These texts print once in every variant.
    const QStringList always{text::kTitulo,       text::kItem1,       text::kItem11,     text::kItem19,
                             text::kRepresentante, text::kAssinatura, text::kObservacoes};
    struct Case {
        QChar part;
        QStringList shown;
        QStringList hidden;
    };
    const QStringList lotacao{text::kSecaoI, text::kBloco12, text::kBloco13, text::kBloco14};
    const QStringList ambiental{text::kSecaoII, text::kBloco15, text::kLegenda15_9, text::kBloco16};
    const QStringList biologica{text::kSecaoIII, text::kBloco17, text::kBloco18};
    const QStringList responsavel{text::kSecaoIV, declaration, text::kBox20, text::kItem20_1, text::kItem20_2,
                                  QStringLiteral("10987654321")};
    // The complete form shows all four groups. Each part shows only its own group and leaves out
    // the responsible-person group, but keeps the texts in `always`.
    const Case cases[] = {
        {QChar(), lotacao + ambiental + biologica + responsavel, {}},
        {u'A', lotacao, ambiental + biologica + responsavel},
        {u'E', ambiental, lotacao + biologica + responsavel},
        {u'M', biologica, lotacao + ambiental + responsavel},
    };
    for (const Case& c : cases) {
        const std::vector<Page>& all = form(code, c.part);
        const std::string variant = c.part.isNull() ? "complete" : QString(c.part).toStdString();
        // Shown texts must print exactly once.
        for (const QString& t : always + c.shown) EXPECT_EQ(pages::count(all, t), 1) << variant << ": " << t.toStdString();
        for (const QString& t : c.hidden) EXPECT_EQ(pages::count(all, t), 0) << variant << ": " << t.toStdString();
    }
}

TEST_F(PppPrintTest, MissingPartsOfTheDataPrintEmptyOrNotAtAll) {
    const int code = filled(QStringLiteral("JOSÉ CARLOS DA SILVA"));
    // The CTPS without its series; a placement whose sector is gone; a
    // doctor and a responsible professional gone from their registries.
    run(QStringLiteral("update MOV set SER_CARTEIRA = null where CODIGO = %1").arg(code));
    run(QStringLiteral("update MOV_DESC set COD_SETOR = null where COD_MOV = %1 and DT_INICIAL = '2012-05-01'").arg(code));
    run(QStringLiteral("update MOV_MEDICO set COD_MEDICO = null where COD_MOV = %1").arg(code));
    run(QStringLiteral("update MOV_RESPONSAVEL set COD_RESPONSAVEL = null where COD_MOV = %1").arg(code));

    const std::vector<Page>& all = form(code);
    const PageItem* ctps = item(all, text::kItem9);
    ASSERT_TRUE(ctps);
    // Nothing may stand in item 9's column within 8 mm below its label, the place where its value
    // would print.
    for (const Page& page : all)
        for (const PageItem& i : page.items)
            EXPECT_FALSE(i.kind == PageItem::Kind::Text && qAbs(i.rect.left() - ctps->rect.left()) < kTol &&
                         i.rect.top() > ctps->rect.top() && i.rect.top() < ctps->rect.top() + 8)
                << "item 9 prints empty, not " << i.text().toStdString();
    // A placement without a sector is dropped from both block 13 and block 14.
    EXPECT_EQ(pages::count(all, QStringLiteral("SOLDADOR MIG")), 0) << "the placement leaves items 13 and 14";
    EXPECT_EQ(pages::count(all, QStringLiteral("SOLDADOR")), 0) << "nor its item 13.4";
    EXPECT_EQ(pages::count(all, QStringLiteral("OPERADOR DE MÁQUINAS")), 1) << "the other stays in 13";
    EXPECT_EQ(pages::count(all, QStringLiteral("OPERADOR DE PRENSA EXCÊNTRICA")), 1) << "and in 14";
    // The names are gone, but their periods and blocks 16 and 18 still print.
    EXPECT_EQ(pages::count(all, QStringLiteral("DRA. HELENA CASTRO LIMA")), 0);
    EXPECT_EQ(pages::count(all, QStringLiteral("CARLOS EDUARDO MENDES")), 0);
    EXPECT_EQ(pages::count(all, QStringLiteral("10/03/2008\na")), 2) << "their periods still print, in 16 and 18";
    EXPECT_EQ(pages::count(all, text::kBloco16), 1);
    EXPECT_EQ(pages::count(all, text::kBloco18), 1);
}

TEST_F(PppPrintTest, ABlockContinuesOnTheNextPageWithoutItsHeadings) {
    const int code = bare(QStringLiteral("BEATRIZ COSTA"));
    // These are sixty one-year placements, 1990 to 2049, enough to run over at least three pages.
    for (int year = 1990; year < 2050; ++year)
        run(QStringLiteral("insert into MOV_DESC (COD_MOV, DT_INICIAL, DT_FINAL, COD_SETOR, COD_FUNCAO) values "
                           "(%1, '%2-01-01', '%2-12-31', 1, 2)")
                .arg(code)
                .arg(year));
    const std::vector<Page>& all = form(code);
    ASSERT_GE(all.size(), 3u);
    // Headings print once, on the first page only; continuation pages repeat none.
    EXPECT_EQ(pages::count(all, QStringLiteral("13.1-Período")), 1);
    EXPECT_EQ(pages::count(all, text::kBloco13), 1);
    EXPECT_EQ(pages::count(all, text::kBloco14), 1);
    // Page 2 goes on with block 13's rows right under the frame's top.
    const QStringList second = pages::texts(all[1]);
    ASSERT_FALSE(second.isEmpty());
    // The first text on page 2 is a period row. mid(6, 4) takes the year from "01/01/YYYY", so the
    // row must end in "\na 31/12/" with that same year.
    EXPECT_TRUE(second.first().endsWith(QStringLiteral("\na 31/12/") + second.first().mid(6, 4))) << second.first().toStdString();
    // The lowest top among page 2's texts must be 5 mm, the frame's top, so no heading stands
    // above the rows.
    double top = 1000;
    for (const PageItem& i : all[1].items)
        if (i.kind == PageItem::Kind::Text) top = std::min(top, i.rect.top());
    EXPECT_NEAR(top, 5, kTol);
    // Every placement printed once in 13 and once in 14, in order.
    for (int year = 1990; year < 2050; ++year)
        EXPECT_EQ(pages::count(all, QStringLiteral("01/01/%1\na 31/12/%1").arg(year)), 2) << year;
    EXPECT_LT(pages::pageOf(all, QStringLiteral("01/01/1990\na 31/12/1990")),
              pages::pageOf(all, QStringLiteral("01/01/2049\na 31/12/2049")));
}

TEST_F(PppPrintTest, TheLogoIsTheFirstReadableOfItsNamesBesideTheProgram) {
    const int code = bare(QStringLiteral("BEATRIZ COSTA"));
    // Saves a solid picture of `width` pixels in the folder the logo is looked up in. Its width
    // tells which file was drawn.
    auto save = [this](const QString& name, int width) {
        QImage image(width, 20, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        ASSERT_TRUE(image.save(dir.filePath(name)));
    };
    // Writes bytes that are no picture under an image file's name.
    auto garbage = [this](const QString& name) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    };
    // Each call prints the form again and returns the pixel width of the first image on page one,
    // or 0 when there is none. The box stays 23.8 × 15.1 mm, ending at 200 mm.
    auto logoWidth = [&]() -> int {
        for (const PageItem& i : form(code).front().items)
            if (i.kind == PageItem::Kind::Image) {
                EXPECT_NEAR(i.rect.width(), 23.8, kTol);
                EXPECT_NEAR(i.rect.height(), 15.1, kTol);
                EXPECT_NEAR(i.rect.right(), 200, kTol);
                return i.image.width();
            }
        return 0;
    };

    // The files stay in the folder from step to step, so each step adds to the last. None, a bad
    // EMF, then a JPG of 30 pixels, then a BMP of 40 that is preferred, then the BMP spoiled so
    // the JPG is used again.
    EXPECT_EQ(logoWidth(), 0) << "no logo: the corner stays empty";
    garbage(QStringLiteral("logo.emf"));
    EXPECT_EQ(logoWidth(), 0) << "a format the program cannot draw counts as absent";
    save(QStringLiteral("logo.jpg"), 30);
    EXPECT_EQ(logoWidth(), 30);
    save(QStringLiteral("logo.bmp"), 40);
    EXPECT_EQ(logoWidth(), 40) << "logo.bmp comes before logo.jpg";
    garbage(QStringLiteral("logo.bmp"));
    EXPECT_EQ(logoWidth(), 30) << "a logo.bmp that cannot be read is passed over";
}

TEST(PppVariantTable, PartsOfTheForm) {
    struct Case {
        QChar part;
        PppVariant expected;
    };
    // The five flags are secaoI, lotacao, ambiental, biologica and responsavel. Only the complete
    // form sets responsavel; A sets the first two, E ambiental, M biologica.
    const Case cases[] = {{QChar(), {true, true, true, true, true}},
                          {u'A', {true, true, false, false, false}},
                          {u'E', {false, false, true, false, false}},
                          {u'M', {false, false, false, true, false}}};
    for (const Case& c : cases) {
        const PppVariant v = PppVariant::of(c.part, PppFormModel::Anterior);
        // std::tie compares the five flags together.
        EXPECT_EQ(std::tie(v.secaoI, v.lotacao, v.ambiental, v.biologica, v.responsavel),
                  std::tie(c.expected.secaoI, c.expected.lotacao, c.expected.ambiental, c.expected.biologica,
                           c.expected.responsavel));
    }
}
