// The sector, function and worker listings without their dialogs, against
// a real company database: what each lists, in which order, how the page
// reads, and what stops a command.
#include "listing_fixture.h"

#include "printing/listings/func_listing.h"
#include "printing/listings/funcao_listing.h"
#include "printing/listings/listing_texts.h"
#include "printing/listings/overdue_exams.h"
#include "printing/listings/setor_listing.h"

#include <gtest/gtest.h>

using Status = ListingResult::Status;

namespace {

// The date as the header prints it, day and month zero-padded: 5 March 2024 reads "05/03/2024".
const QString kToday = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
// The company name the fixture's database holds; it opens the second header line of every listing.
const QString kEmpresa = QStringLiteral("METALÚRGICA SANTA RITA LTDA");

}  // namespace

// Each case runs one listing and checks its status, its row count, that it fills exactly one page,
// its body and its first three lines. After the loop `pages` holds the last case's output, the
// range that selects nothing, so the layout checks below run on a page with no rows.
TEST_F(ListingTest, TheSectorListingByItsOptionsUnderTheFramedHeader) {
    struct Case {
        const char* name;
        SetorListingOptions options;
        QStringList body;
    };
    const QString cnpj = QStringLiteral("12.345.678/0001-95");
    // Default options list every sector by code, and the third option switches to name order. The
    // range " 2" to "3 " is trimmed to sectors 2 and 3. A range from 3 to 1 selects nothing but
    // still ends Done with zero rows.
    const Case cases[] = {
        {"every sector by code",
         {},
         {"000001 | PRODUÇÃO | " + cnpj, "000002 | MANUTENÇÃO INDUSTRIAL | " + cnpj, "000003 | ALMOXARIFADO | " + cnpj}},
        {"by name",
         {{}, {}, ListingOrder::Alfabetica},
         {"000003 | ALMOXARIFADO | " + cnpj, "000002 | MANUTENÇÃO INDUSTRIAL | " + cnpj, "000001 | PRODUÇÃO | " + cnpj}},
        {"a range, blanks around the codes", {QStringLiteral(" 2"), QStringLiteral("3 ")}, {"000002 | MANUTENÇÃO INDUSTRIAL | " + cnpj, "000003 | ALMOXARIFADO | " + cnpj}},
        {"a range the wrong way round", {QStringLiteral("3"), QStringLiteral("1")}, {}},
    };
    for (const Case& c : cases) {
        SetorListing listing(c.options);
        const ListingResult result = list(listing);
        ASSERT_EQ(result.status, Status::Done) << c.name;
        // `rows` counts body lines, so it is 0 for the reversed range.
        EXPECT_EQ(result.rows, c.body.size()) << c.name;
        ASSERT_EQ(pages.size(), 1u) << c.name;
        EXPECT_EQ(body(), c.body) << c.name;
        // The header and the headings print even over no rows.
        EXPECT_EQ(lines(pages[0]).mid(0, 3),
                  (QStringList{listingtext::kSetorTitulo + " | Data: " + kToday,
                               "Empresa: " + kEmpresa + " | Página  1", "Código | Descrição | CNPJ/CEI"}))
            << c.name;
    }
    const report::Page& page = pages[0];
    // Letter paper in millimetres: 8.5 × 11 inches.
    EXPECT_EQ(page.paperSize, QSizeF(215.9, 279.4)) << "Letter";
    const report::PageItem* title = pages::first(page, listingtext::kSetorTitulo);
    ASSERT_TRUE(title);
    // The title's top is expected at 6.2 mm: the 5 mm margin plus 1.2.
    EXPECT_NEAR(title->rect.top(), 5.0 + 1.2, 0.01) << "5 mm from the top";
    // The first item framed on all four sides is taken as the header box.
    const auto header = std::find_if(page.items.begin(), page.items.end(),
                                     [](const report::PageItem& i) { return i.borders == report::AllSides; });
    ASSERT_NE(header, page.items.end()) << "the header is framed";
    // A left edge at 10 mm and a right edge at 205.9 mm leave a 10 mm margin on each side of the
    // Letter width.
    EXPECT_NEAR(header->rect.left(), 10.0, 0.01);
    EXPECT_NEAR(header->rect.right(), 215.9 - 10.0, 0.01);
}

// A CNPJ's letters print in upper case; everything else as it is stored.
TEST_F(ListingTest, TheSectorsCnpjPrintsAsStoredWithItsLettersInUpperCase) {
    // Sector 2 gets a stored value with lower-case letters and sector 3 one of bare digits. The
    // expected lines show that only the letters change: the digits-only value is not punctuated.
    tx().executeImmediate(QStringLiteral("update SETOR set CPF_CNPJ = '12.abc.345/0001-88' where CODIGO = 2"));
    tx().executeImmediate(QStringLiteral("update SETOR set CPF_CNPJ = '86420975000194' where CODIGO = 3"));
    // Commits the updates so the listing's own read sees them.
    tx().commitRetaining();
    SetorListing listing({});
    ASSERT_EQ(list(listing).status, Status::Done);
    EXPECT_EQ(body(), (QStringList{"000001 | PRODUÇÃO | 12.345.678/0001-95",
                                   "000002 | MANUTENÇÃO INDUSTRIAL | 12.ABC.345/0001-88",
                                   "000003 | ALMOXARIFADO | 86420975000194"}));
}

// A refused listing must stop before output: the sink passed to runListing fails the test if it is
// ever called. Each case must leave exactly one message, of the expected kind and text, and a
// focus naming the field to return to.
TEST_F(ListingTest, OptionsThatMakeNoListingAreRefusedBeforeAnythingIsRead) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Listing>()> listing;
        MessageKind kind;
        QString message;
        ListingField focus;
    };
    // Returns a factory rather than a listing, so each case builds a fresh listing inside the
    // loop.
    auto setor = [](QString from, QString to) {
        return [=] { return std::make_unique<SetorListing>(SetorListingOptions{from, to}); };
    };
    auto func = [](FuncListingOptions o) { return [=] { return std::make_unique<FuncListing>(o); }; };
    // `badDateElsewhere` is filled only after the loop, for the check at its end.
    FuncListingOptions onlyFirstPpp, onlyLastSector, badDate, badDateElsewhere;
    onlyFirstPpp.pppInicial = QStringLiteral("172");
    // With both the PPP range and the sector range half filled, the expected message is about the
    // PPPs, so the PPP range is checked first.
    onlyFirstPpp.setorInicial = QStringLiteral("1");  // the PPPs are said first
    // The focus expected in every half-range case is the pair's first field, whichever of the two
    // is the one filled.
    onlyLastSector.setorFinal = QStringLiteral("2");
    badDate.selecao = FuncSelecao::Demitidos;
    // 31 February does not exist. Under the dismissed selection this is refused with a Warning
    // rather than an Error, and the message quotes the date.
    badDate.dataDemissao = QStringLiteral("31/02/2024");
    // A last sector of blanks counts as empty, so the first case has only a first sector.
    const Case cases[] = {
        {"sector: only the first", setor(QStringLiteral("1"), QStringLiteral("  ")), MessageKind::Error,
         listingtext::kInformeSetores, ListingField::SetorInicial},
        {"sector: only the last", setor({}, QStringLiteral("3")), MessageKind::Error, listingtext::kInformeSetores,
         ListingField::SetorInicial},
        {"worker: only the first PPP", func(onlyFirstPpp), MessageKind::Error, listingtext::kInformePpps,
         ListingField::PppInicial},
        {"worker: only the last sector", func(onlyLastSector), MessageKind::Error, listingtext::kInformeSetores,
         ListingField::SetorInicial},
        {"worker: no such dismissal date", func(badDate), MessageKind::Warning,
         QStringLiteral("Data inválida: 31/02/2024. Informe dia, mês e ano (dd/mm/aaaa)."),
         ListingField::DataDemissao},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Listing> listing = c.listing();
        // Cleared per case so each case counts only its own message.
        prompts.messages.clear();
        const ListingResult result = runListing(*dm, prompts, *listing, [](report::Report&) -> std::optional<int> {
            ADD_FAILURE() << "nothing may go out";
            return 0;
        });
        EXPECT_EQ(result.status, Status::Refused) << c.name;
        EXPECT_EQ(result.focus, c.focus) << c.name;
        ASSERT_EQ(prompts.messages.size(), 1u) << c.name;
        EXPECT_EQ(prompts.messages[0].kind, c.kind) << c.name;
        EXPECT_EQ(prompts.messages[0].text, c.message) << c.name;
    }

    // A date typed while another choice is made counts for nothing.
    badDateElsewhere.dataDemissao = QStringLiteral("31/02/2024");
    // The default selection is not Demitidos, so the impossible date is never checked and the
    // listing runs to Done.
    FuncListing other(badDateElsewhere);
    EXPECT_EQ(list(other).status, Status::Done);

    // A code that is no number (from the command line) is a failure, said in plain words.
    SetorListing letters({QStringLiteral("1a"), QStringLiteral("3")});
    // A non-numeric code is not a Refused result: the listing throws std::runtime_error, whose
    // text quotes the input as typed.
    try {
        list(letters);
        // Reached only if `list` returned normally.
        FAIL() << "a sector of letters was listed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("O setor inicial deve ser um número: \"1a\""));
    }
}

// Functions 7 and 8 are added so the analytic, synthetic and no-CBO listings can be told apart.
// Function 7's null CBO leaves no text between its cargo and GFIP code.
TEST_F(ListingTest, TheFunctionListingWithItsRequirementsOrWithout) {
    // CBO "      " needs a CBO row of that code; a null CBO needs none.
    run(QStringLiteral("insert into CBO (CODIGO, NOME) values ('      ', 'EM BRANCO')"));
    // Function 7 has a null CBO; it is the only row the no-CBO listing must print.
    run(QStringLiteral("insert into FUNCAO (CODIGO, NOME, CARGO, CBO, COD_GFIP) values "
                       "(7, 'AJUDANTE GERAL', 'AJUDANTE', null, '01')"));
    // Function 8's CBO is six blanks, matching the CBO row inserted just above.
    run(QStringLiteral("insert into FUNCAO (CODIGO, NOME, CARGO, CBO, COD_GFIP) values "
                       "(8, 'APRENDIZ', 'APRENDIZ', '      ', '01')"));

    // The options are order, type and the no-CBO flag. By name, AJUDANTE GERAL comes before
    // ALMOXARIFE.
    FuncaoListing analytic({ListingOrder::Alfabetica, ListingType::Analitico, false});
    ASSERT_EQ(list(analytic).status, Status::Done);
    // Index 2 is the third line, the column headings under the two header lines.
    EXPECT_EQ(lines(pages[0])[2], QStringLiteral("Código | Descrição | Cargo | CBO | Cód. GFIP"));
    const QStringList all = body();
    ASSERT_GE(all.size(), 6);
    EXPECT_EQ(all[0], QStringLiteral("000007 | AJUDANTE GERAL | AJUDANTE | 01"));
    EXPECT_EQ(all[1], listingtext::kRequisitos) << "a function without requirements keeps its caption";
    EXPECT_EQ(all[2], QStringLiteral("000003 | ALMOXARIFE | AUXILIAR DE ALMOXARIFADO | 414105 | 01"));
    // In the analytic listing the requirements follow the caption on the same line.
    EXPECT_TRUE(all[3].startsWith(listingtext::kRequisitos + QStringLiteral(" | Recebe, confere, armazena")));
    // The press operator's long requirements wrap over lines of their own, all of them printed.
    const report::PageItem* wrapped = nullptr;
    // The whole wrapped text lives in a single item. Three or more lines, ending with the text's
    // last words, show that nothing was cut off.
    for (const report::PageItem& item : pages[0].items)
        if (item.text().startsWith(QStringLiteral("Opera prensas excêntricas"))) wrapped = &item;
    ASSERT_TRUE(wrapped);
    EXPECT_GE(wrapped->lines.size(), 3u);
    EXPECT_TRUE(wrapped->text().endsWith(QStringLiteral("anormalidade no equipamento.")));
    const report::PageItem* gfip = pages::first(pages[0], QStringLiteral("Cód. GFIP"));
    ASSERT_TRUE(gfip);
    // Only the GFIP code heading is checked for centring.
    EXPECT_EQ(gfip->align, report::HAlign::Center);

    // The synthetic listing prints one line per function, in code order, so function 1 comes
    // first.
    FuncaoListing synthetic({ListingOrder::Codigo, ListingType::Sintetico, false});
    ASSERT_EQ(list(synthetic).status, Status::Done);
    EXPECT_EQ(body().size(), 5) << "one line per function, no requirements";
    EXPECT_EQ(body().first(), QStringLiteral("000001 | OPERADOR DE PRENSA EXCÊNTRICA | OPERADOR DE MÁQUINAS | 784205 | 01"));
    // The requirements caption appears on no page at all.
    EXPECT_EQ(pages::count(pages, listingtext::kRequisitos), 0);

    // Only a null CBO counts as none: the blanks are a value.
    FuncaoListing nullCbo({ListingOrder::Codigo, ListingType::Sintetico, true});
    // With the no-CBO flag set, only function 7 is listed. Function 8's blanks count as a CBO, and
    // the fixture's functions all carry one.
    ASSERT_EQ(list(nullCbo).status, Status::Done);
    EXPECT_EQ(body(), QStringList{QStringLiteral("000007 | AJUDANTE GERAL | AJUDANTE | 01")});
}

// Issued means a PPP emission on or after the dismissal date: Eva's emission of 1 December 2019
// precedes her dismissal of 10 January 2020, so she counts as not issued. Fabio's emission falls
// on his dismissal day, so he counts as issued. Carla is the only worker dismissed on another day,
// 15 March 2021.
TEST_F(ListingTest, TheWorkerSelectionsByDismissalAndEmission) {
    const QDate dia(2020, 1, 10);
    worker(QStringLiteral("ANA ADMITIDA"));
    worker(QStringLiteral("BRUNO DEMITIDO SEM PPP"), 1, dia);
    worker(QStringLiteral("CARLA DEMITIDA COM PPP"), 1, QDate(2021, 3, 15), QDate(2021, 3, 20));
    worker(QStringLiteral("DANIEL DEMITIDO COM PPP"), 1, dia, QDate(2020, 2, 1));
    // Printed while employed: the PPP the dismissal needs was not issued.
    worker(QStringLiteral("EVA DEMITIDA, PPP ANTES"), 1, dia, QDate(2019, 12, 1));
    // Printed on the day of the dismissal: issued.
    worker(QStringLiteral("FABIO DEMITIDO, PPP NO DIA"), 1, dia, dia);
    struct Case {
        const char* name;
        FuncSelecao selecao;
        QString demissao;
        QStringList names;
    };
    // The empty date mask behaves like no date: the case that uses it lists every dismissed
    // worker.
    const QString blank = QStringLiteral("  /  /    ");
    const Case cases[] = {
        {"everybody", FuncSelecao::Todos, {}, {"ANA ADMITIDA", "BRUNO DEMITIDO SEM PPP", "CARLA DEMITIDA COM PPP",
                                               "DANIEL DEMITIDO COM PPP", "EVA DEMITIDA, PPP ANTES",
                                               "FABIO DEMITIDO, PPP NO DIA"}},
        {"admitted", FuncSelecao::Admitidos, {}, {"ANA ADMITIDA"}},
        {"dismissed, no date", FuncSelecao::Demitidos, blank,
         {"BRUNO DEMITIDO SEM PPP", "CARLA DEMITIDA COM PPP", "DANIEL DEMITIDO COM PPP", "EVA DEMITIDA, PPP ANTES",
          "FABIO DEMITIDO, PPP NO DIA"}},
        {"dismissed on a day", FuncSelecao::Demitidos, QStringLiteral("10/01/2020"),
         {"BRUNO DEMITIDO SEM PPP", "DANIEL DEMITIDO COM PPP", "EVA DEMITIDA, PPP ANTES",
          "FABIO DEMITIDO, PPP NO DIA"}},
        {"dismissed on a day nobody was", FuncSelecao::Demitidos, QStringLiteral("01/10/2020"), {}},
        {"dismissed, no PPP issued on or after the dismissal", FuncSelecao::DemitidosSemEmissao, {},
         {"BRUNO DEMITIDO SEM PPP", "EVA DEMITIDA, PPP ANTES"}},
        {"dismissed, PPP issued on or after the dismissal", FuncSelecao::DemitidosComEmissao, {},
         {"CARLA DEMITIDA COM PPP", "DANIEL DEMITIDO COM PPP", "FABIO DEMITIDO, PPP NO DIA"}},
    };
    for (const Case& c : cases) {
        FuncListingOptions options;
        options.selecao = c.selecao;
        options.dataDemissao = c.demissao;
        FuncListing listing(options);
        ASSERT_EQ(list(listing).status, Status::Done) << c.name;
        QStringList names;
        // Column 1 of each " | "-separated line is the worker's name.
        for (const QString& line : body()) names << line.section(QStringLiteral(" | "), 1, 1);
        EXPECT_EQ(names, c.names) << c.name;
        // The header says what the two emission selections hold.
        const QString header = lines(pages[0]).join(u' ').replace(u'\n', u' ');
        // Each emission caption appears in the header only under its own selection and under no
        // other.
        EXPECT_EQ(header.contains(listingtext::kAbrangenciaSemEmissao), c.selecao == FuncSelecao::DemitidosSemEmissao)
            << c.name;
        EXPECT_EQ(header.contains(listingtext::kAbrangenciaComEmissao), c.selecao == FuncSelecao::DemitidosComEmissao)
            << c.name;
    }
}

// The first sector range matches only a worker's current sector. Ana was once placed in sector 2
// but now sits in sector 1, so the 2-to-2 range yields only Bia. With both ranges set, a worker
// must fall in both.
TEST_F(ListingTest, TheWorkerRangesAreOfCodesAndOfTheCurrentSector) {
    const int ana = worker(QStringLiteral("ANA"), 1);
    const int bia = worker(QStringLiteral("BIA"), 2);
    const int caio = worker(QStringLiteral("CAIO"), 3);
    // The middle argument is the sector 1 the case comments call current.
    placement(ana, 2, 1, QDate(2010, 2, 1));  // once in sector 2, now in sector 1
    // BIA has no placement at all.
    placement(caio, 3, 3, QDate(2010, 2, 1));
    struct Case {
        const char* name;
        QString ppp1, ppp2, setor1, setor2;
        ListingOrder ordem;
        QList<int> codes;
    };
    // A PPP upper bound of caio + 10, beyond every code, still works. Reversing the PPP bounds
    // selects nothing but does not refuse the listing.
    const Case cases[] = {
        {"all, by name", {}, {}, {}, {}, ListingOrder::Alfabetica, {ana, bia, caio}},
        {"PPPs from the second on, by code", QString::number(bia), QString::number(caio + 10), {}, {},
         ListingOrder::Codigo, {bia, caio}},
        {"current sector 2 only: not a past placement", {}, {}, QStringLiteral("2"), QStringLiteral("2"),
         ListingOrder::Codigo, {bia}},
        {"both ranges", QString::number(ana), QString::number(bia), QStringLiteral("2"), QStringLiteral("3"),
         ListingOrder::Codigo, {bia}},
        {"PPP range the wrong way round", QString::number(caio), QString::number(ana), {}, {}, ListingOrder::Codigo,
         {}},
    };
    for (const Case& c : cases) {
        FuncListingOptions options;
        options.pppInicial = c.ppp1;
        options.pppFinal = c.ppp2;
        options.setorInicial = c.setor1;
        options.setorFinal = c.setor2;
        options.ordem = c.ordem;
        FuncListing listing(options);
        ASSERT_EQ(list(listing).status, Status::Done) << c.name;
        QStringList expected;
        // The global qualifier is needed because the loop variable `code` hides the fixture's
        // `code()` function.
        for (int code : c.codes) expected << ::code(code);
        QStringList listed;
        // Column 0 is the worker's code as printed.
        for (const QString& line : body()) listed << line.section(QStringLiteral(" | "), 0, 0);
        EXPECT_EQ(listed, expected) << c.name;
    }
}

// Ana is dismissed on 30/06/2021 and her placements are inserted with the later one first. The
// analytic lines must still list them in date order, PRODUÇÃO (2010) before SOLDADOR MIG (2012).
// Bia has no dismissal, so her line ends at the admission date.
TEST_F(ListingTest, TheWorkerLinesWithAddressAndPlacements) {
    const int ana = worker(QStringLiteral("ANA LÚCIA PEREIRA"), 1, QDate(2021, 6, 30));
    const int bia = worker(QStringLiteral("BIANCA SOARES"), 2);
    placement(ana, 2, 2, QDate(2012, 5, 1));
    placement(ana, 1, 1, QDate(2010, 2, 1));

    FuncListingOptions options;
    options.ordem = ListingOrder::Codigo;
    FuncListing synthetic(options);
    ASSERT_EQ(list(synthetic).status, Status::Done);
    EXPECT_EQ(lines(pages[0])[2], QStringLiteral("Código | Nome | Carteira | Dt. Admissão | Dt. Demissão"));
    EXPECT_EQ(body(), (QStringList{code(ana) + " | ANA LÚCIA PEREIRA | 1234567 | 0012 | MG | 01/02/2010 | 30/06/2021",
                                   code(bia) + " | BIANCA SOARES | 1234567 | 0012 | MG | 01/02/2010"}));

    options.tipo = ListingType::Analitico;
    // The analytic listing with placements adds an address line and a separator after each worker,
    // then the placement lines if there are any.
    options.lotacao = true;
    FuncListing full(options);
    ASSERT_EQ(list(full).status, Status::Done);
    const QString address = QStringLiteral("RUA DAS FLORES, 120 | CENTRO | CONTAGEM | 32010-000 | MG");
    EXPECT_EQ(body(), (QStringList{
                          code(ana) + " | ANA LÚCIA PEREIRA | 1234567 | 0012 | MG | 01/02/2010 | 30/06/2021",
                          address,
                          listingtext::kSeparador,
                          // In the order they were held.
                          "Função: OPERADOR DE PRENSA EXCÊNTRICA | Setor: PRODUÇÃO | Cargo: OPERADOR DE MÁQUINAS | CBO: 784205",
                          "Função: SOLDADOR MIG | Setor: MANUTENÇÃO INDUSTRIAL | Cargo: SOLDADOR | CBO: 724315",
                          code(bia) + " | BIANCA SOARES | 1234567 | 0012 | MG | 01/02/2010",
                          address,
                          listingtext::kSeparador,
                      }))
        << "no placement lines for a worker without placements";
    const report::PageItem* placementLine = pages::first(pages[0], QStringLiteral("Setor: PRODUÇÃO"));
    ASSERT_TRUE(placementLine);
    // The placement lines are set at 8.25 points.
    EXPECT_EQ(placementLine->font.pointSize, 8.25);
    // The block is ruled below: one rule after Ana's placements, none for Bianca.
    const report::PageItem* soldador = pages::first(pages[0], QStringLiteral("Função: SOLDADOR MIG"));
    ASSERT_TRUE(soldador);
    // The count covers rules wider than 190 mm from the last placement line down to the end of the
    // page, so Bianca's block lies in that region too. A total of exactly 1 shows she gets no
    // rule.
    int rules = 0;
    for (const report::PageItem& item : pages[0].items)
        if (item.kind == report::PageItem::Kind::Box && item.borders == report::BottomSide &&
            item.rect.top() >= soldador->rect.bottom() - 0.01 && item.rect.width() > 190)
            ++rules;
    EXPECT_EQ(rules, 1);
}

// Codes are trimmed, and equal bounds give the singular "Setor 2". Dates turn slashes into
// hyphens, and the empty date mask adds no date. The func helper sets both PPP bounds to the same
// value, which prints as "PPP 7", and always starts a sector range at 1.
TEST(ListingFileNames, ASavedListingIsNamedByWhatWasAskedFor) {
    auto setor = [](const char* from, const char* to) {
        return SetorListing({QString::fromLatin1(from), QString::fromLatin1(to)}).fileName();
    };
    auto func = [](FuncSelecao selecao, const char* demissao = "", const char* ppps = "", const char* setores = "") {
        FuncListingOptions o;
        o.selecao = selecao;
        o.dataDemissao = QString::fromLatin1(demissao);
        o.pppInicial = o.pppFinal = QString::fromLatin1(ppps);
        if (*setores) {
            o.setorInicial = QStringLiteral("1");
            o.setorFinal = QString::fromLatin1(setores);
        }
        return FuncListing(o).fileName();
    };
    FuncaoListingOptions semCbo;
    semCbo.cboVazio = true;
    struct Case {
        QString made;
        const char* expected;
    };
    const Case cases[] = {
        {setor("", ""), "Setores"},
        {setor(" 1", "3 "), "Setores 1 a 3"},
        {setor("2", "2"), "Setor 2"},
        {FuncaoListing({}).fileName(), "Funções"},
        {FuncaoListing(semCbo).fileName(), "Funções sem CBO"},
        {func(FuncSelecao::Todos), "Funcionários"},
        {func(FuncSelecao::Admitidos, "", "", "4"), "Funcionários admitidos setores 1 a 4"},
        {func(FuncSelecao::Demitidos, "31/05/2023"), "Funcionários demitidos em 31-05-2023"},
        {func(FuncSelecao::Demitidos, "  /  /    ", "7"), "Funcionários demitidos PPP 7"},
        {func(FuncSelecao::DemitidosSemEmissao), "Funcionários demitidos sem PPP emitido"},
        {func(FuncSelecao::DemitidosComEmissao), "Funcionários demitidos com PPP emitido"},
        {OverdueExamsListing({QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026")}).fileName(),
         "Exames vencidos 01-03-2026 a 31-03-2026"},
    };
    // The expected names are decoded from UTF-8 because they hold accented letters such as
    // "Funções".
    for (const Case& c : cases) EXPECT_EQ(c.made, QString::fromUtf8(c.expected));
}
