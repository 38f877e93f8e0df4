// The PPP form on the model in force (Anexo XVII of IN 128/2022) read back
// from the laid-out pages and from its PDF, beside the previous model the
// other form tests describe; and what both models now print alike.
#include "pdf_text.h"
#include "ppp_print_fixture.h"

#include "printing/ppp_form/ppp_form_texts.h"
#include "printing/ppp_form/ppp_form_texts_2022.h"
#include "printing/ppp_form/ppp_print_texts.h"
#include "printing/printed_document.h"
#include "printing/report/page_exports.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace text = pppform::text;
namespace text2022 = pppform::text2022;
using report::Page;
using report::PageItem;

namespace {

// Every test here starts on the model in force. The BothModels test is the only one that reassigns
// `model`.
class PppForm2022Test : public PppPrintTest {
protected:
    void SetUp() override {
        PppPrintTest::SetUp();
        model = PppFormModel::Vigente2022;
    }

    // The PDF of one PPP, read back as pdftotext reads it.
    QString pdfOf(int code) {
        // The same file name on each call, so a later call overwrites the earlier PDF.
        const QString path = dir.filePath(QStringLiteral("ppp.pdf"));
        PppPrintDriver driver(*dm, prompts, {}, model);
        // The sink exports the laid-out form through the "pdf" page export, and its return becomes
        // the sink's result.
        const PppPrintResult result = driver.run(individual(code), true, [&](report::Report& form) -> std::optional<int> {
            return report::writeReport(*report::pageExport(QStringLiteral("pdf")), form, path);
        });
        // EXPECT rather than ASSERT, since an ASSERT cannot stop a function that returns a
        // QString.
        EXPECT_EQ(result.status, PppPrintResult::Status::Done);
        return pdf::text(path);
    }
};

// A text as read, whatever lines its cell wrapped it into.
QString oneLine(QString text) { return text.replace(u'\n', u' '); }

// Both sides have their newlines turned into spaces, so a heading wrapped by its cell still
// matches the plain constant.
const PageItem* itemOf(const std::vector<Page>& all, const QString& wanted) {
    for (const Page& page : all)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text && oneLine(item.text()) == oneLine(wanted)) return &item;
    return nullptr;
}

// Counts matches across all pages with the same newline-insensitive comparison as itemOf.
int countOf(const std::vector<Page>& all, const QString& wanted) {
    int n = 0;
    for (const Page& page : all)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text && oneLine(item.text()) == oneLine(wanted)) ++n;
    return n;
}

}  // namespace

// The order check only asks that each expected text be found after the previous match. A missing
// text leaves `last` unchanged, so the texts after it are still checked.
TEST_F(PppForm2022Test, EveryItemOfTheModelInForcePrintsInOrderWithItsValue) {
    const int code = filled(QStringLiteral("JOSÉ CARLOS DA SILVA"), 2);
    const std::vector<Page>& all = form(code);
    // Item headings and values, in reading order: a row's captions, then its values.
    const QStringList inOrder{
        text::kTitulo, text::kSecaoI,
        text2022::kItem1, text::kItem2, text::kItem3,
        QStringLiteral("12.345.678/0001-95"), QStringLiteral("METALÚRGICA SANTA RITA LTDA"), QStringLiteral("2599-3/99"),
        text::kItem4, text::kItem5, text2022::kItem6,
        QStringLiteral("JOSÉ CARLOS DA SILVA"), QStringLiteral("390.533.447-05"),
        text2022::kItem7, text2022::kItem8, text2022::kItem9, text::kItem10, text::kItem11,
        QStringLiteral("23/11/1979"), QStringLiteral("000123"), QStringLiteral("12x36"),
        text::kBloco12, text::kItem12_1, QStringLiteral("14/06/2010"), text::kItem12_2, QStringLiteral("2010123456-7/89"),
        text::kBloco13, QStringLiteral("13.1-Período"), text2022::kItem13_2, QStringLiteral("13.3-Setor"),
        QStringLiteral("13.4-Cargo"), QStringLiteral("13.5-Função"), QStringLiteral("13.6-CBO"), text2022::kItem13_7,
        QStringLiteral("PRODUÇÃO"), QStringLiteral("784205"),
        text::kBloco14, QStringLiteral("14.1-Período"), text::kDescricaoAtividades,
        text::kSecaoII, text2022::kBloco15, QStringLiteral("15.1-Período"), text2022::kItem15_4, text2022::kItem15_6,
        text2022::kItem15_7, text2022::kItem15_9,
        text2022::kColunas15_9[0], text2022::kColunas15_9[1], text2022::kColunas15_9[2], text2022::kColunas15_9[3],
        text2022::kColunas15_9[4],
        QStringLiteral("RUÍDO CONTÍNUO"), QStringLiteral("91 dB(A)"), QStringLiteral("DOSIMETRIA - NHO 01"),
        text2022::kLegenda15_9,
        text::kBloco16, QStringLiteral("16.1-Período"), text2022::kItem16_2, text2022::kItem16_3,
        QStringLiteral("16.4-Nome do Profissional Legalmente Habilitado"),
        QStringLiteral("529.982.247-25"), QStringLiteral("CREA-4567"), QStringLiteral("CARLOS EDUARDO MENDES"),
        text2022::kSecaoIII, text2022::kItem17, text2022::kBox18, text::kRepresentante,
        QStringLiteral("15/03/2024"), text2022::kItem18_1, text2022::kItem18_2,
        QStringLiteral("111.444.777-35"), QStringLiteral("ROBERTO ALVES DE SOUZA"),
        text::kCarimbo, text::kAssinatura, text::kObservacoes,
    };
    QStringList read;
    for (const QString& t : pages::texts(all)) read << oneLine(t);
    // Starts at -1 so the first search begins at index 0.
    qsizetype last = -1;
    for (const QString& t : inOrder) {
        const qsizetype at = read.indexOf(oneLine(t), last + 1);
        EXPECT_GT(at, last) << "missing or out of order: " << t.toStdString();
        if (at > last) last = at;
    }
    // The five answers of 15.9 in their own columns, under their names.
    const PageItem* medida = itemOf(all, text2022::kColunas15_9[0]);
    const PageItem* higienizacao = itemOf(all, text2022::kColunas15_9[4]);
    ASSERT_TRUE(medida && higienizacao);
    // The fifth column's right edge sits at 200 mm.
    EXPECT_NEAR(higienizacao->rect.right(), 200, 0.02) << "the block ends at the frame";
    // A column's answers are the first page's texts whose left edge is within 0.02 mm of the
    // heading's and which lie below it. Each column must read "S", "S", "S".
    for (const PageItem* column : {medida, higienizacao}) {
        QStringList answers;
        for (const PageItem& i : all[0].items)
            if (i.kind == PageItem::Kind::Text && qAbs(i.rect.left() - column->rect.left()) < 0.02 &&
                i.rect.top() > column->rect.top())
                answers << i.text();
        EXPECT_EQ(answers, (QStringList{"S", "S", "S"})) << column->text().toStdString();
    }
    // "N" must appear as a whole text exactly four times across all pages.
    EXPECT_EQ(pages::count(all, QStringLiteral("N")), 4) << "item 15.6's N and the three D answers";

    // No NIT and no biological monitoring anywhere: items 6, 16.2 and 18.1
    // are CPFs, and the foot of each page names the worker by the CPF.
    const QString pdfText = pdfOf(code);
    // \b makes this a whole-word match, so a word merely containing those letters does not count.
    EXPECT_FALSE(pdfText.contains(QRegularExpression(QStringLiteral("\\bNIT\\b"))));
    for (const QString& absent :
         {QStringLiteral("123.45678.90-1"), QStringLiteral("10987654321"), QStringLiteral("1234567-0012-MG"),
          QStringLiteral("MONITORAÇÃO BIOLÓGICA"), QStringLiteral("AUDIOMETRIA"), QStringLiteral("DRA. HELENA"),
          text::kSecaoIV, QStringLiteral("19-Data"), QStringLiteral("20.1")})
        EXPECT_FALSE(pdfText.contains(absent)) << absent.toStdString();
    // The worker-and-CPF foot line must occur once per page, as pdfinfo counts pages. A failed
    // pdfinfo returns -1, which no count can equal.
    EXPECT_EQ(pdfText.count(QRegularExpression(QStringLiteral("JOSÉ CARLOS DA SILVA +CPF: 390\\.533\\.447-05"))),
              pdf::pageCount(dir.filePath(QStringLiteral("ppp.pdf"))));
    // Both 18 items share one text line in the PDF, their captions side by side and their values
    // side by side.
    EXPECT_TRUE(pdfText.contains(QRegularExpression(QStringLiteral("18\\.1-CPF +18\\.2-Nome"))));
    EXPECT_TRUE(pdfText.contains(QRegularExpression(QStringLiteral("111\\.444\\.777-35 +ROBERTO ALVES DE SOUZA"))));
}

// A null part prints the complete form, 'A' only the placement sections and 'E' only the
// environmental ones. Each expected text must appear exactly once, and hidden texts never. The
// previous model's section III and blocks 17 and 18 must be absent in every variant.
TEST_F(PppForm2022Test, ThePartsOfTheModelInForceAndThePhysiciansThatOnlyThePreviousHas) {
    const int code = filled(QStringLiteral("JOSÉ CARLOS DA SILVA"));
    const QStringList lotacao{text::kSecaoI, text::kBloco12, text::kBloco13, text::kBloco14};
    const QStringList ambiental{text::kSecaoII, text2022::kBloco15, text2022::kLegenda15_9, text::kBloco16};
    const QStringList responsavel{text2022::kSecaoIII, text2022::kBox18, text2022::kItem18_1, text2022::kItem18_2,
                                  QStringLiteral("111.444.777-35")};
    const QStringList always{text::kTitulo, text2022::kItem1, text::kItem11, text2022::kItem17,
                             text::kRepresentante, text::kCarimbo, text::kAssinatura, text::kObservacoes};
    struct Case {
        QChar part;
        QStringList shown, hidden;
    };
    const Case cases[] = {
        {QChar(), lotacao + ambiental + responsavel, {}},
        {u'A', lotacao, ambiental + responsavel},
        {u'E', ambiental, lotacao + responsavel},
    };
    for (const Case& c : cases) {
        const std::vector<Page>& all = form(code, c.part);
        const std::string variant = c.part.isNull() ? "complete" : QString(c.part).toStdString();
        for (const QString& t : always + c.shown) EXPECT_EQ(countOf(all, t), 1) << variant << ": " << t.toStdString();
        for (const QString& t : c.hidden) EXPECT_EQ(countOf(all, t), 0) << variant << ": " << t.toStdString();
        for (const QString& t : {text::kSecaoIII, text::kBloco17, text::kBloco18})
            EXPECT_EQ(countOf(all, t), 0) << variant << ": " << t.toStdString();
    }

    // The physician's part is the biological monitoring the model in force
    // no longer has: said, and nothing printed or written.
    const int medico = bare(QStringLiteral("BEATRIZ COSTA"));
    // Cleared so the single expected message is the refusal's own.
    prompts.messages.clear();
    // Part 'M' on the model in force is refused before printing.
    const PppPrintResult refused = print(individual(medico), u'M');
    EXPECT_EQ(refused.status, PppPrintResult::Status::Refused);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(prompts.messages[0].text, pppprint::kMedicoSoModeloAnterior);
    // A null emission date shows that nothing was recorded as issued.
    EXPECT_TRUE(emissao(medico).isNull());
}

// Issued on either model, the form now writes a sector's number in its
// kind's layout, prints "(Carimbo)" as the screen shows it, and sets the
// doctor's council and name upright like 16.3 and 16.4.
TEST_F(PppForm2022Test, BothModelsWriteNumbersByKindAndStampAndSignAlike) {
    const int code = filled(QStringLiteral("JOSÉ CARLOS DA SILVA"));
    // Each placement prints the number it was recorded with.
    run(QStringLiteral("update MOV_DESC set SETOR_CNPJ = '12abc34501de35' where COD_SETOR = 1"));
    run(QStringLiteral("update MOV_DESC set SETOR_CNPJ = '123456789012' where COD_SETOR = 2"));
    // The same checks run under both models. `model` is left on Anterior afterwards, and `pages`
    // holds that model's form.
    for (PppFormModel m : {PppFormModel::Vigente2022, PppFormModel::Anterior}) {
        model = m;
        const std::string name = formModelName(m).toStdString();
        const std::vector<Page>& all = form(code);
        EXPECT_EQ(pages::count(all, QStringLiteral("12.ABC.345/01DE-35")), 1) << name;
        EXPECT_EQ(pages::count(all, QStringLiteral("12.345.67890/12")), 1) << name << ": a CEI";
        const PageItem* carimbo = itemOf(all, text::kCarimbo);
        const PageItem* assinatura = itemOf(all, text::kAssinatura);
        ASSERT_TRUE(carimbo && assinatura) << name;
        // Equal tops within 0.02 mm put the stamp caption and the signature caption on one row.
        // The stamp's centre lies left of the signature's left edge.
        EXPECT_NEAR(carimbo->rect.top(), assinatura->rect.top(), 0.02) << name;
        EXPECT_LT(carimbo->rect.center().x(), assinatura->rect.left()) << name << ": under the representative's number";
        EXPECT_EQ(carimbo->font, assinatura->font) << name;
    }
    const PageItem* crm = itemOf(pages, QStringLiteral("CRM 23456"));
    ASSERT_TRUE(crm);
    // Both doctor fields are expected in plain Arial at 8.25 points, the font of items 16.3 and
    // 16.4.
    EXPECT_EQ(crm->font, report::arial(8.25)) << "18.3 upright";
    EXPECT_EQ(itemOf(pages, QStringLiteral("DRA. HELENA CASTRO LIMA"))->font, report::arial(8.25)) << "18.4 upright";
}

// Each case gives the stored value, then what printedInscricao and printedCpf make of it. A CPF
// whose check digits fail keeps its stored form as an inscrição but is still punctuated by
// printedCpf. A CNPJ whose check digits fail prints exactly as stored under both.
TEST(PrintedNumbers, EachKindInItsLayout) {
    const struct {
        const char* stored;
        const char* inscricao;
        const char* cpf;
    } cases[] = {
        {"12abc34501de35", "12.ABC.345/01DE-35", "12abc34501de35"},         // alphanumeric CNPJ
        {"12.ABC.345/01DE-35", "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
        {"12345678000195", "12.345.678/0001-95", "12345678000195"},         // numeric CNPJ
        {"123456789012", "12.345.67890/12", "123456789012"},                // CEI or CNO
        {"12.345.67890/12", "12.345.67890/12", "12.345.67890/12"},
        {"123.456.789/001-23", "123.456.789/001-23", "123.456.789/001-23"},  // CAEPF: its own layout
        {"39053344705", "390.533.447-05", "390.533.447-05"},                // CPF
        {"39053344706", "39053344706", "390.533.447-06"},                   // a CPF whose digits fail
        {"12.345.678/0001-96", "12.345.678/0001-96", "12.345.678/0001-96"},  // a CNPJ whose digits fail
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printedInscricao(QString::fromLatin1(c.stored)), QString::fromLatin1(c.inscricao)) << c.stored;
        EXPECT_EQ(printedCpf(QString::fromLatin1(c.stored)), QString::fromLatin1(c.cpf)) << c.stored;
    }
    // A null QVariant prints as an empty string, like the empty stored value in the last case.
    EXPECT_EQ(printedInscricao(QVariant()), QString());
}
