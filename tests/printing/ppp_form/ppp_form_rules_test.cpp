// The printed form where PPPs are long, loose or empty, read back from the
// laid-out pages (and a PDF) of PPPs built to hit each case: the signature
// area kept whole, long values drawn smaller instead of cut, the foot of
// every page, the letters of item 17.2, empty periods, the cells' inner room.
#include "pdf_text.h"
#include "ppp_print_fixture.h"

#include "printing/ppp_form/ppp_form_parts.h"
#include "printing/ppp_form/ppp_form_texts.h"
#include "printing/ppp_form/sImpPPP1Nova.h"
#include "printing/report/page_exports.h"
#include "printing/report/text_metrics.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace text = pppform::text;
using report::Page;
using report::PageItem;

namespace formrules {

// Positions are in millimetres, so two edges within 0.02 mm of each other count as the same.
constexpr double kNear = 0.02;
// The printable area's foot: A4 less the 5 mm margin.
constexpr double kFoot = 297 - 5;

// The number (from 1) of the page showing a text item that starts with `start`; 0 when none does.
int pageStarting(const std::vector<Page>& all, const QString& start) {
    // Pages are read in order, so the earliest page showing the text wins. The result is the
    // page's own number, not its index.
    for (const Page& page : all)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text && item.text().startsWith(start)) return page.number;
    return 0;
}

// The texts of the items whose left edge is at `left`, page after page, top down.
QStringList columnAt(const std::vector<Page>& all, double left) {
    QStringList out;
    for (const Page& page : all) {
        std::vector<const PageItem*> column;
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text && qAbs(item.rect.left() - left) < kNear) column.push_back(&item);
        // The sort is stable, so items with the same top keep the order they had in the page's
        // list.
        std::stable_sort(column.begin(), column.end(),
                         [](const PageItem* a, const PageItem* b) { return a->rect.top() < b->rect.top(); });
        // Each page's column is appended whole before the next page, so the result reads page by
        // page, then top down.
        for (const PageItem* item : column) out << item->text();
    }
    return out;
}

// `words` numbered words: a text whose every word can be found again.
QString words(const QString& stem, int n) {
    QStringList w;
    // For example, words("obs", 3) gives "obs0 obs1 obs2". Each word is unique, so reading the
    // words back shows both loss and reordering.
    for (int i = 0; i < n; ++i) w << stem + QString::number(i);
    return w.join(u' ');
}

}  // namespace formrules

using namespace formrules;

TEST_F(PppPrintTest, TheSignatureAreaNeverSplitsAndTheObservationsMay) {
    // PPPs with 36 to 48 exams and observations from a line to a page and a
    // half: wherever the closing block comes to start, strip IV, the
    // declaration and items 19 and 20 stand on one page.
    const QString obsLong = words(QStringLiteral("obs"), 900);
    // `cases` counts every form checked. `splitObservations` counts the forms whose first
    // observation line is not on the last page.
    int cases = 0, splitObservations = 0;
    // Exam counts are 36, 39, 42, 45 and 48, five in all. Five counts, three observation lengths
    // and two parts give the 30 cases checked at the end.
    for (int exams = 36; exams <= 48; exams += 3) {
        // The observations are 12, 140 and 900 words: a line, part of a page, and more than a
        // page.
        for (const QString& obs : {words(QStringLiteral("obs"), 12), words(QStringLiteral("obs"), 140), obsLong}) {
            const int code = bare(QStringLiteral("JOÃO %1").arg(exams));
            // The exams fall 30 days apart from 2010-01-01, so each one has its own date.
            for (int i = 0; i < exams; ++i)
                run(QStringLiteral("insert into MOV_EXAME (COD_MOV, DATA, TIPO, NATUREZA, EXAME) values "
                                   "(%1, dateadd(%2 day to date '2010-01-01'), 'P', 'AUDIOMETRIA TONAL', 'S')")
                        .arg(code)
                        .arg(i * 30));
            // The observation goes in as a bound parameter, so even the 900-word text needs no
            // quoting inside the SQL.
            fb::Statement setObs(tx(), QStringLiteral("update MOV set OBS = :OBS where CODIGO = :C"));
            setObs.setParameter(QStringLiteral("OBS"), obs);
            setObs.setParameter(QStringLiteral("C"), code);
            setObs.execute();
            // The update is committed before printing. commitRetaining keeps tx() usable for the
            // next case's inserts.
            tx().commitRetaining();

            // A null QChar prints the complete form; 'M' prints only part M.
            for (QChar part : {QChar(), QChar(u'M')}) {
                const std::vector<Page>& all = form(code, part);
                const std::string name = QStringLiteral("%1 exams, %2 words of OBS, part '%3'")
                                             .arg(exams)
                                             .arg(obs.count(u' ') + 1)
                                             .arg(part.isNull() ? QStringLiteral("completo") : QString(part))
                                             .toStdString();
                ++cases;
                // These texts must share the signature page in both variants. The complete form
                // adds strip IV, box 20 with its items, and the values printed there.
                QStringList together{text::kItem19, QStringLiteral("15/03/2024"), text::kRepresentante,
                                     text::kLinhaAssinatura, text::kAssinatura};
                if (part.isNull())
                    together << text::kSecaoIV << text::kBox20 << text::kItem20_1 << text::kItem20_2
                             << QStringLiteral("ROBERTO ALVES DE SOUZA") << QStringLiteral("10987654321");
                // pageOf gives 0 when the text is absent, so the signature item must be found
                // before the others are compared with it.
                const int signaturePage = pages::pageOf(all, text::kItem19);
                ASSERT_GT(signaturePage, 0) << name;
                for (const QString& t : together) EXPECT_EQ(pages::pageOf(all, t), signaturePage) << name << ": " << t.toStdString();
                if (part.isNull()) {
                    EXPECT_EQ(pageStarting(all, QStringLiteral("Declaramos")), signaturePage) << name;
                }

                // The observations: their strip over their first line, every word once, in order.
                EXPECT_EQ(pages::pageOf(all, text::kObservacoes), pageStarting(all, QStringLiteral("obs0 "))) << name;
                // Every text item that starts with "obs" is part of the observations. Wrapped
                // lines have their newlines turned back into spaces, and the joined result must
                // equal the stored text, so nothing is cut or repeated across pages.
                QStringList read;
                for (const Page& page : all)
                    for (const PageItem& item : page.items)
                        if (item.kind == PageItem::Kind::Text && item.text().startsWith(QStringLiteral("obs")))
                            read << item.text().replace(u'\n', u' ');
                EXPECT_EQ(read.join(u' '), obs) << name;
                // A case counts as split when the observations begin before the last page, so
                // something of the closing block spills onto a later page.
                if (pageStarting(all, QStringLiteral("obs0 ")) != int(all.size())) ++splitObservations;
            }
        }
    }
    // 5 exam counts × 3 observation lengths × 2 parts = 30 cases.
    EXPECT_EQ(cases, 30);
    EXPECT_GT(splitObservations, 0) << "some observations run over a page";
}

TEST_F(PppPrintTest, AValueTooLongForItsCellIsDrawnSmallerDownToSixPointsNeverCut) {
    // Names as long as their columns hold (50 characters), a NIT of 30.
    const QString empresa = QStringLiteral("INDÚSTRIA DE MÓVEIS SÃO JOÃO DO PARAÍSO LTDA - EPP");
    const QString trabalhador = QStringLiteral("MARIA APARECIDA DE NAZARÉ CONCEIÇÃO DOS SANTOS LUZ");
    // left(50) trims the representative to the same 50 characters as the other two names.
    const QString representante = QStringLiteral("ANTÔNIO JOSÉ DE ALBUQUERQUE CAVALCANTI PEREIRA NETO").left(50);
    const QString nit = QStringLiteral("123.45678.90-1 / 109.87654.32-1");
    // These asserts keep the test data at the 50 characters the columns are stated to hold.
    ASSERT_EQ(empresa.size(), 50);
    ASSERT_EQ(trabalhador.size(), 50);
    const int code = filled(trabalhador, 2);
    // This update has no where clause, so every company row gets the long name.
    run(QStringLiteral("update EMPRESA set NOME = '%1'").arg(empresa));
    // The NIT string is 31 characters long. left(30) drops its final "1", leaving 30 characters.
    run(QStringLiteral("update MOV set RESPONSAVEL = '%1', NTI = '%2' where CODIGO = %3")
            .arg(representante, nit.left(30))
            .arg(code));

    const std::vector<Page>& all = form(code);
    report::TextMetrics metrics;
    // `designed` is the cell's own font. `shrinks` says whether the value is expected to overflow
    // at that size.
    struct Case {
        QString value;
        report::FontStyle designed;
        bool shrinks;
    };
    const Case cases[] = {
        {empresa, pppform::kFontValorDestaque, true},  // item 2
        {trabalhador, pppform::kFontValor, false},     // item 4
        {nit.left(30), pppform::kFontValor, true},     // item 6
        {representante, pppform::kFontTabela, true},   // item 20.2
    };
    // The value is matched whole after its newlines become spaces. A value that was cut or split
    // across items would not be found.
    for (const Case& c : cases) {
        const PageItem* shown = nullptr;
        for (const Page& page : all)
            for (const PageItem& item : page.items)
                if (item.kind == PageItem::Kind::Text && item.text().replace(u'\n', u' ') == c.value) shown = &item;
        ASSERT_TRUE(shown) << "printed whole: " << c.value.toStdString();
        EXPECT_EQ(shown->lines.size(), 1u) << c.value.toStdString();
        EXPECT_GE(shown->font.pointSize, pppform::kMenorFonte) << c.value.toStdString();
        EXPECT_EQ(shown->font.bold, c.designed.bold) << c.value.toStdString();
        // The room for text is the cell's width less its left and right padding. The measured
        // width may exceed it only by 0.01 mm of rounding.
        const double room = shown->rect.width() - shown->padding.left() - shown->padding.right();
        EXPECT_LE(metrics.width(shown->font, c.value), room + 0.01) << c.value.toStdString();
        // A value that fits keeps the designed font exactly, both size and weight.
        if (!c.shrinks) {
            EXPECT_EQ(shown->font, c.designed) << c.value.toStdString();
            continue;
        }
        // A value that shrinks must end up smaller than designed, but still at or above
        // kMenorFonte.
        EXPECT_LT(shown->font.pointSize, c.designed.pointSize) << c.value.toStdString();
        // Smaller only as far as needed: the next size up would not fit.
        report::FontStyle larger = shown->font;
        // A quarter point more must overflow the room, so the size stops no more than a quarter
        // point below the largest size that fits.
        larger.pointSize += 0.25;
        EXPECT_GT(metrics.width(larger, c.value), room) << c.value.toStdString();
    }
}

TEST_F(PppPrintTest, EveryPageSaysWhosePppItIsAndCountsThePagesOfThatPpp) {
    // Three PPPs of different lengths in one sector run: a bare one, the
    // sample, and one with sixty placements.
    const int curto = bare(QStringLiteral("ANA CURTA"), 1);
    // The three PPPs are made in this order and are expected to print in it: short, sample, long.
    const int medio = filled(QStringLiteral("BRUNO MÉDIO"), 1);
    const int longo = bare(QStringLiteral("CARLA LONGA"), 1);
    // These are sixty one-year placements, 1960 to 2019, all in sector 1, function 1.
    for (int year = 1960; year < 2020; ++year)
        run(QStringLiteral("insert into MOV_DESC (COD_MOV, DT_INICIAL, DT_FINAL, COD_SETOR, COD_FUNCAO) values "
                           "(%1, '%2-01-01', '%2-12-31', 1, 1)")
                .arg(longo)
                .arg(year));
    const QStringList names{QStringLiteral("ANA CURTA"), QStringLiteral("BRUNO MÉDIO"), QStringLiteral("CARLA LONGA")};
    // Only the long PPP's code is used later; the other two exist for their pages.
    Q_UNUSED(curto);
    Q_UNUSED(medio);
    int starts3 = 0;  // where the long PPP starts in the complete form
    int completePages = 0;

    // The variants checked are the complete form and parts A, E and M.
    for (QChar part : {QChar(), QChar(u'A'), QChar(u'E'), QChar(u'M')}) {
        const std::string variant = part.isNull() ? "completo" : QString(part).toStdString();
        // print fills the fixture's `pages` for the run over sectors 1 to 1.
        ASSERT_EQ(print(sectors(QStringLiteral("1"), QStringLiteral("1")), part).status, PppPrintResult::Status::Done);
        // Where each PPP starts: its title row.
        std::vector<int> starts;
        // A PPP begins on each page that shows the title, so three PPPs give three starts.
        for (const Page& page : pages)
            if (pages::first(page, text::kTitulo)) starts.push_back(page.number);
        ASSERT_EQ(starts.size(), 3u) << variant;
        // The last entry is one past the last page number, so the difference gives a page count
        // for the last PPP too. With starts {1, 2, 3} and 6 pages it becomes 7, and the last PPP
        // counts 7 − 3 = 4 pages.
        starts.push_back(int(pages.size()) + 1);
        for (size_t p = 0; p < 3; ++p) {
            const int count = starts[p + 1] - starts[p];
            for (int k = 1; k <= count; ++k) {
                // Page numbers count from 1, so page number starts[p] + k − 1 sits at index
                // starts[p] + k − 2.
                const Page& page = pages[size_t(starts[p] + k - 2)];
                // The numbering starts again for each PPP and counts only that PPP's pages.
                const QString numero = QStringLiteral("Página %1 de %2").arg(k).arg(count);
                // The worker's name is followed by three spaces and the NIT.
                const QString quem = names[qsizetype(p)] + QStringLiteral("   NIT: 123.45678.90-1");
                const PageItem* n = pages::first(page, numero);
                const PageItem* q = pages::first(page, quem);
                ASSERT_TRUE(n && q) << variant << ", page " << page.number << ": " << numero.toStdString();
                // The page number ends at kFoot (292 mm) and at the frame's right edge of 200 mm.
                // The worker line starts at the left edge of 10 mm.
                EXPECT_NEAR(n->rect.bottom(), kFoot, kNear) << "at the foot, inside the frame";
                EXPECT_NEAR(n->rect.right(), 200, kNear);
                EXPECT_NEAR(q->rect.left(), 10, kNear);
                // Every other text on the page must end above the top of the page number.
                for (const PageItem& item : page.items)
                    if (&item != n && &item != q && item.kind == PageItem::Kind::Text) {
                        EXPECT_LE(item.rect.bottom(), n->rect.top() + kNear)
                            << variant << ": " << item.text().toStdString() << " runs into the foot";
                    }
            }
        }
        // The complete form's figures are kept to compare with the PDF below.
        if (part.isNull()) {
            starts3 = starts[2];
            completePages = int(pages.size());
            // The bare PPP takes one page; sixty placements take at least three.
            EXPECT_EQ(starts[1] - starts[0], 1) << "the bare PPP fits one page";
            EXPECT_GE(starts[3] - starts[2], 3) << "sixty placements run over pages";
        }
    }

    // The same read back from the PDF the office keeps.
    const QString path = dir.filePath(QStringLiteral("setor.pdf"));
    // The driver is run again, this time writing through the PDF exporter into `path`.
    PppPrintDriver driver(*dm, prompts, {}, PppFormModel::Anterior);
    QString written;
    ASSERT_EQ(driver
                  .run(sectors(QStringLiteral("1"), QStringLiteral("1")), true,
                       [&](report::Report& form) -> std::optional<int> {
                           return report::writeReport(*report::pageExport(QStringLiteral("pdf")), form, path);
                       })
                  .status,
              PppPrintResult::Status::Done);
    // Each page of the PDF must carry exactly one "Página x de y".
    const QString pdfText = pdf::text(path);
    const int total = pdf::pageCount(path);
    EXPECT_EQ(total, completePages) << "the same pages";
    EXPECT_EQ(pdfText.count(QRegularExpression(QStringLiteral("Página \\d+ de \\d+"))), total);
    // The long PPP is the last, so it runs from its first page to the end. With starts3 = 3 and 7
    // pages in total, it has 7 − 3 + 1 = 5 pages.
    const int longa = total - starts3 + 1;
    // " +" lets any run of spaces stand between the name and the NIT in the extracted text.
    EXPECT_EQ(pdfText.count(QRegularExpression(QStringLiteral("CARLA LONGA +NIT: 123\\.45678\\.90-1"))), longa);
    for (int k = 1; k <= longa; ++k)
        EXPECT_TRUE(pdfText.contains(QStringLiteral("Página %1 de %2").arg(k).arg(longa))) << k;
    // Only the bare PPP is a single page.
    EXPECT_EQ(pdfText.count(QStringLiteral("Página 1 de 1")), 1) << "the bare PPP";
}

TEST_F(PppPrintTest, Item17_2PrintsTheFormsLettersAndPForEveryPeriodicSubtype) {
    const int code = bare(QStringLiteral("BEATRIZ COSTA"));
    // The stored types are nine, inserted a day apart from 2015-01-05. The same "%3" fills both
    // TIPO and the exam's name.
    const char* stored[] = {"A", "1", "2", "S", "T", "P", "R", "M", "D"};
    int day = 0;
    for (const char* tipo : stored)
        run(QStringLiteral("insert into MOV_EXAME (COD_MOV, DATA, TIPO, NATUREZA, EXAME) values "
                           "(%1, dateadd(%2 day to date '2015-01-05'), '%3', 'AUDIOMETRIA %3', 'R')")
                .arg(code)
                .arg(day++)
                .arg(QLatin1StringView(tipo)));
    const std::vector<Page>& all = form(code);
    // The column at 10 + 18 = 28 mm is item 17.2. It holds the heading, then the rows in date
    // order.
    const QStringList printed = columnAt(all, 10 + 18.0);
    // The printed rows follow the stored types above: 1, 2, S, T and P all print P.
    EXPECT_EQ(printed, (QStringList{"17.2-Tipo", "A", "P", "P", "P", "P", "P", "R", "M", "D"}));
    // Only the print changes the letter; the stored '1' stays in MOV_EXAME.
    EXPECT_EQ(committed(QStringLiteral("select count(*) from MOV_EXAME where TIPO = '1'")).toInt(), 1)
        << "the stored type stays";

    struct Case {
        const char* stored;
        const char* printed;
    };
    // The mapping is case-sensitive and leaves unknown values as they are: an empty type stays
    // empty and a lowercase 's' passes unchanged.
    const Case cases[] = {{"1", "P"}, {"2", "P"}, {"S", "P"}, {"T", "P"}, {"A", "A"}, {"P", "P"},
                          {"R", "R"}, {"M", "M"}, {"D", "D"}, {"", ""},  {"s", "s"}};
    for (const Case& c : cases)
        EXPECT_EQ(pppform::tipoExame(QString::fromLatin1(c.stored)), QString::fromLatin1(c.printed)) << c.stored;
}

TEST_F(PppPrintTest, EmptyPeriodsPrintNothingAndCellsKeepTheirTextOffTheRules) {
    const int code = bare(QStringLiteral("BEATRIZ COSTA"));
    // This exposure has no dates at all. The next one has only an end date.
    run(QStringLiteral("insert into MOV_EXPOSICAO (COD_MOV, TIPO, FATOR_RISCO) values (%1, 'F', 'RUÍDO')").arg(code));
    run(QStringLiteral("insert into MOV_EXPOSICAO (COD_MOV, DT_FINAL, TIPO, FATOR_RISCO) values "
                       "(%1, '2016-12-31', 'Q', 'POEIRA')")
            .arg(code));
    // The responsible professional has no dates. The doctor has one row without dates and one with
    // a start date only.
    run(QStringLiteral("insert into MOV_RESPONSAVEL (COD_MOV, COD_RESPONSAVEL) values (%1, 1)").arg(code));
    run(QStringLiteral("insert into MOV_MEDICO (COD_MOV, COD_MEDICO) values (%1, 1)").arg(code));
    run(QStringLiteral("insert into MOV_MEDICO (COD_MOV, DT_INICIAL, COD_MEDICO) values (%1, '2015-01-05', 1)").arg(code));
    // The work card of blanks in a part is no work card.
    run(QStringLiteral("update MOV set SER_CARTEIRA = '    ' where CODIGO = %1").arg(code));

    const std::vector<Page>& all = form(code);
    // A period without dates would read "\na", an empty start with an empty end. Neither that nor
    // a lone "a" may print.
    EXPECT_EQ(pages::count(all, QStringLiteral("\na")), 0) << "no lone \"a\" for a period without dates";
    EXPECT_EQ(pages::count(all, QStringLiteral("a")), 0);
    // An end date without a start prints with an empty start.
    EXPECT_EQ(pages::count(all, QStringLiteral("\na 31/12/2016")), 1) << "an end without a start still prints";
    EXPECT_EQ(pages::count(all, QStringLiteral("05/01/2015\na")), 3) << "13, 14 and 18: open periods";
    EXPECT_EQ(pages::count(all, QStringLiteral("CARLOS EDUARDO MENDES")), 1) << "the row itself prints";
    // The doctor is named twice, once for each MOV_MEDICO row.
    EXPECT_EQ(pages::count(all, QStringLiteral("DRA. HELENA CASTRO LIMA")), 2);
    // With a blank series, no text may start with the work card's number.
    for (const Page& page : all)
        for (const PageItem& item : page.items)
            EXPECT_FALSE(item.kind == PageItem::Kind::Text && item.text().startsWith(QStringLiteral("1234567-")))
                << "item 9 stays empty: " << item.text().toStdString();

    // About half a millimetre between a cell's text and its rules, and the
    // periods' headings on one line.
    for (const QString& cell : {QStringLiteral("ALMOXARIFADO"), QStringLiteral("RUÍDO"), QStringLiteral("13.1-Período"),
                                QStringLiteral("14.1-Período"), QStringLiteral("15.1-Período"),
                                QStringLiteral("CARLOS EDUARDO MENDES"), QStringLiteral("05/01/2015\na")}) {
        // Only the first page is searched.
        const PageItem* item = pages::first(all[0], cell);
        ASSERT_TRUE(item) << cell.toStdString();
        // The padding is 0.5 mm on each side, so the text stays clear of the cell's rules.
        EXPECT_NEAR(item->padding.left(), 0.5, kNear) << cell.toStdString();
        EXPECT_NEAR(item->padding.right(), 0.5, kNear) << cell.toStdString();
    }
    // Each period heading must fit on one line without going below kMenorFonte.
    for (const char* heading : {"13.1-Período", "14.1-Período", "15.1-Período", "16.1-Período", "18.1-Período"}) {
        const PageItem* item = pages::first(all[0], QString::fromUtf8(heading));
        ASSERT_TRUE(item) << heading;
        EXPECT_EQ(item->lines.size(), 1u) << heading;
        EXPECT_GE(item->font.pointSize, pppform::kMenorFonte) << heading;
    }
}

TEST(PppFileName, SaysWhatTheSavedPppsAre) {
    // The stored name has a double space and a trailing space. The expected file names show it
    // collapsed to single spaces and trimmed.
    report::Rows one({QStringLiteral("CODIGO"), QStringLiteral("NOME")});
    one.append({123, QStringLiteral("JOSE DA  SILVA ")});
    report::Rows noName({QStringLiteral("CODIGO"), QStringLiteral("NOME")});
    noName.append({7, QVariant()});
    struct Case {
        PppSelection selection;
        const report::Rows* master;
        QChar part;
        PppFormModel model;
        QString expected;
    };
    constexpr PppFormModel vigente = PppFormModel::Vigente2022, anterior = PppFormModel::Anterior;
    // The code is padded to six digits (123 gives 000123). A null name leaves only the number. A
    // part adds its name, and the older model adds " - modelo anterior" after it. A sector range
    // reads "setores 1 a 3", and a range of one sector reads "setor 2".
    const Case cases[] = {
        {PppSelection::porCodigo(123), &one, {}, vigente, QStringLiteral("PPP 000123 JOSE DA SILVA")},
        {PppSelection::porCodigo(123), &one, {}, anterior, QStringLiteral("PPP 000123 JOSE DA SILVA - modelo anterior")},
        {PppSelection::porCodigo(123), &one, u'A', vigente, QStringLiteral("PPP 000123 JOSE DA SILVA - Administrativo")},
        {PppSelection::porCodigo(123), &one, u'E', vigente,
         QStringLiteral("PPP 000123 JOSE DA SILVA - Engenheiro do Trabalho")},
        {PppSelection::porCodigo(123), &one, u'M', anterior,
         QStringLiteral("PPP 000123 JOSE DA SILVA - Médico do Trabalho - modelo anterior")},
        {PppSelection::porCodigo(7), &noName, {}, vigente, QStringLiteral("PPP 000007")},
        {PppSelection::porSetores(1, 3), &one, {}, vigente, QStringLiteral("PPPs setores 1 a 3")},
        {PppSelection::porSetores(2, 2), &one, u'M', anterior,
         QStringLiteral("PPPs setor 2 - Médico do Trabalho - modelo anterior")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pppFileName(c.selection, *c.master, c.part, c.model), c.expected) << c.expected.toStdString();
    EXPECT_EQ(TfrmImpPPP1Nova::kJobTitle, QStringLiteral("Impressão de PPP"));
}
