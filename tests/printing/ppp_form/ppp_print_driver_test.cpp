// The print and preview buttons without the dialog, against a real company
// database: what is checked, selected, written back and committed.
#include "ppp_print_fixture.h"

#include "data/fb/connection.h"
#include "data/fb/transaction.h"
#include "printing/ppp_form/ppp_print_data.h"
#include "printing/ppp_form/ppp_print_texts.h"

#include "printing/report/pdf_output.h"

#include <QDir>
#include <gtest/gtest.h>

using Status = PppPrintResult::Status;
using Field = PppPrintResult::Field;

// Each case must be stopped before output: Status::Refused, focus on the field to correct, exactly
// one message of the expected kind and text, and no committed emission date. A one-sided sector
// range is an Error from the print button but an Information from preview. An unknown code and a
// reversed range both read as "no PPP" with focus on the code.
TEST_F(PppPrintTest, WhatIsMissingIsSaidInTheRightBoxAndNothingIsWritten) {
    // Current sector 1 by default, so the sector cases starting at "1" could reach this PPP if
    // they were not refused first.
    const int code = filled(QStringLiteral("JOSÉ DA SILVA"));
    struct Case {
        const char* name;
        PppPrintRequest request;
        bool printButton;
        MessageKind kind;
        QString message;
        Field focus;
    };
    // The "no PPP code" request is built by hand because individual() takes an int; three blanks
    // must count as no code.
    const Case cases[] = {
        {"no emission date", individual(code, pppprint::kDataVazia), false, MessageKind::Information,
         pppprint::kInformeEmissao, Field::Emissao},
        {"half a date", individual(code, QStringLiteral("31/02/2024")), false, MessageKind::Warning,
         QStringLiteral("Data inválida: 31/02/2024. Informe dia, mês e ano (dd/mm/aaaa)."), Field::Emissao},
        {"no PPP code", {PppPrintRequest::Mode::Individual, QStringLiteral("   "), {}, QStringLiteral("15/03/2024")},
         false, MessageKind::Information, pppprint::kInformeCodigo, Field::Codigo},
        {"only the initial sector, print", sectors(QStringLiteral("1"), QStringLiteral(" ")), true,
         MessageKind::Error, pppprint::kInformeSetores, Field::SetorFinal},
        {"only the initial sector, preview", sectors(QStringLiteral("1"), QString()), false,
         MessageKind::Information, pppprint::kInformeSetores, Field::SetorFinal},
        {"only the final sector, preview", sectors(QString(), QStringLiteral("2")), false, MessageKind::Information,
         pppprint::kInformeSetores, Field::SetorFinal},
        {"a code nobody has", individual(99999), false, MessageKind::Warning, pppprint::kNenhumPPP, Field::Codigo},
        {"a sector range the wrong way round", sectors(QStringLiteral("3"), QStringLiteral("1")), true,
         MessageKind::Warning, pppprint::kNenhumPPP, Field::Codigo},
    };
    // Messages and pages are cleared and a fresh driver is built per case, so each check sees only
    // that run.
    for (const Case& c : cases) {
        prompts.messages.clear();
        pages.clear();
        PppPrintDriver driver(*dm, prompts, {}, PppFormModel::Vigente2022);
        // The output fails the test if it is ever called: a refusal has to come before any report
        // goes out.
        const PppPrintResult result = driver.run(c.request, c.printButton, [](report::Report&) -> std::optional<int> {
            ADD_FAILURE() << "nothing may go out";
            return 0;
        });
        EXPECT_EQ(result.status, Status::Refused) << c.name;
        EXPECT_EQ(result.focus, c.focus) << c.name;
        // ASSERT rather than EXPECT, so messages[0] below is never read from an empty list.
        ASSERT_EQ(prompts.messages.size(), 1u) << c.name;
        EXPECT_EQ(prompts.messages[0].kind, c.kind) << c.name;
        EXPECT_EQ(prompts.messages[0].text, c.message) << c.name;
    }
    // Read from committed data after all cases: none of the refused runs wrote the date.
    EXPECT_TRUE(emissao(code).isNull());
}

// The emission date is the day the PPP was issued: only pages that go out
// (printed, or saved as PDF) write it, and never into a finalized PPP.
TEST_F(PppPrintTest, OnlyIssuedPagesWriteTheEmissionDateAndCommitIt) {
    // Both PPPs are filled, in sector 1, with the admission 10/03/2008 from the sample data.
    const int open = filled(QStringLiteral("JOSÉ DA SILVA"));
    const int finalized = filled(QStringLiteral("MARIA SOUZA"));
    // Finalized means STATUS 'B' here, with an earlier date of 2020-01-02 that the test can later
    // see kept.
    run(QStringLiteral("update MOV set STATUS = 'B', DT_EMISSAO = '2020-01-02' where CODIGO = %1").arg(finalized));

    // A preview looked at and closed.
    EXPECT_EQ(print(individual(open, QStringLiteral("14/03/2024")), {}, false, false).status, Status::Done);
    // issued=false keeps the fixture's output from calling afterPrint, as a preview closed without
    // printing; the date stays null.
    EXPECT_TRUE(emissao(open).isNull());

    // A finalized PPP still prints (Done, one PPP); only its date is left alone.
    for (int code : {open, finalized}) {
        const PppPrintResult result = print(individual(code, QStringLiteral("15/03/2024")));
        EXPECT_EQ(result.status, Status::Done);
        EXPECT_EQ(result.ppps, 1);
        // result.pages is the count the output returned, which the fixture takes from
        // pages.size().
        EXPECT_EQ(result.pages, int(pages.size()));
    }
    // emissao() reads committed data, so the date must have been committed, not only written in
    // the driver's transaction.
    EXPECT_EQ(emissao(open), QVariant(QDate(2024, 3, 15))) << "seen by another workstation";
    EXPECT_EQ(emissao(finalized), QVariant(QDate(2020, 1, 2))) << "a finalized PPP keeps its date";
    // The write-back touches neither the status nor the name.
    EXPECT_EQ(committed(QStringLiteral("select STATUS from MOV where CODIGO = :CODE"), finalized).toString(),
              QStringLiteral("B"));
    EXPECT_EQ(committed(QStringLiteral("select NOME from MOV where CODIGO = :CODE"), open).toString(),
              QStringLiteral("JOSÉ DA SILVA"));

    // Straight into a PDF file, as vxppp-cli does, issues the pages too.
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("ppp.pdf"));
    // This output calls writePdf and never calls afterPrint itself. The date still moves from
    // 15/03 to 16/03, so writing the PDF issues the pages and an open PPP's date is rewritten on
    // each issue.
    PppPrintDriver driver(*dm, prompts, {}, model);
    EXPECT_EQ(driver.run(individual(open, QStringLiteral("16/03/2024")), true,
                         [&](report::Report& form) -> std::optional<int> { return report::writePdf(form, pdf); })
                  .status,
              Status::Done);
    EXPECT_EQ(emissao(open), QVariant(QDate(2024, 3, 16)));
}

// An emission date after today, or before a printed worker's admission,
// cannot stand on the form; nothing goes out.
TEST_F(PppPrintTest, AnEmissionDateAfterTodayOrBeforeTheAdmissionIsRefused) {
    // Current sector 2 lets the sector case "2" to "2" select it; admission 10/03/2008 is fixed in
    // the sample data.
    const int code = filled(QStringLiteral("JOSÉ DA SILVA"), 2);  // admitted on 10/03/2008
    // Built at run time in dd/MM/yyyy, the same form the message repeats.
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    struct Case {
        const char* name;
        PppPrintRequest request;
        QString message;
    };
    // The admission message names the worker after a \r as the code zero-padded to six digits,
    // then the name and admission: code 7 gives "000007 JOSÉ DA SILVA (admissão em 10/03/2008)".
    const Case cases[] = {
        {"tomorrow", individual(code, tomorrow),
         QStringLiteral("A data de emissão %1 é posterior à data de hoje. Informe a data em que o PPP é emitido.")
             .arg(tomorrow)},
        {"31/12/2099", individual(code, QStringLiteral("31/12/2099")),
         QStringLiteral("A data de emissão 31/12/2099 é posterior à data de hoje. Informe a data em que o PPP é "
                        "emitido.")},
        {"01/01/1900, one PPP", individual(code, QStringLiteral("01/01/1900")),
         QStringLiteral("A data de emissão 01/01/1900 é anterior à admissão do funcionário:\r%1 JOSÉ DA SILVA "
                        "(admissão em 10/03/2008)")
             .arg(code, 6, 10, QChar(u'0'))},
        {"the day before the admission, by sector", sectors(QStringLiteral("2"), QStringLiteral("2"),
                                                           QStringLiteral("09/03/2008")),
         QStringLiteral("A data de emissão 09/03/2008 é anterior à admissão do funcionário:\r%1 JOSÉ DA SILVA "
                        "(admissão em 10/03/2008)")
             .arg(code, 6, 10, QChar(u'0'))},
    };
    // All cases use the print button, and the output fails the test if reached.
    for (const Case& c : cases) {
        prompts.messages.clear();
        PppPrintDriver driver(*dm, prompts, {}, model);
        const PppPrintResult result = driver.run(c.request, true, [](report::Report&) -> std::optional<int> {
            ADD_FAILURE() << "nothing may go out";
            return 0;
        });
        EXPECT_EQ(result.status, Status::Refused) << c.name;
        EXPECT_EQ(result.focus, Field::Emissao) << c.name;
        // texts() must hold exactly this one message, nothing more.
        ASSERT_EQ(prompts.texts(), QStringList{c.message}) << c.name;
    }
    EXPECT_TRUE(emissao(code).isNull());
    // The admission day itself is accepted: only strictly earlier dates are refused.
    EXPECT_EQ(print(individual(code, QStringLiteral("10/03/2008"))).status, Status::Done) << "the admission day";
}

// The date is written back after the PPP was read, yet a change another connection committed in
// between must survive it.
TEST_F(PppPrintTest, TheWriteBackLeavesWhatAnotherWorkstationChangedMeanwhile) {
    const int code = filled(QStringLiteral("JOSÉ DA SILVA"));
    PppPrintDriver driver(*dm, prompts, {}, PppFormModel::Vigente2022);
    // Preview button, but this output calls afterPrint itself, so the pages count as issued.
    const PppPrintResult result = driver.run(individual(code), false, [&](report::Report& form) -> std::optional<int> {
        // Once the PPP is selected, another workstation renames the worker.
        fb::Connection other = connect();
        fb::Transaction t(other);
        t.executeImmediate(QStringLiteral("update MOV set NOME = 'JOSE DA SILVA JUNIOR' where CODIGO = %1").arg(code));
        t.commit();
        // Pages are laid out before afterPrint, in the same order the fixture's output uses.
        const int pages = int(report::generatePages(form).size());
        form.afterPrint();  // printed
        return pages;
    });
    EXPECT_EQ(result.status, Status::Done);
    // The committed name is the other workstation's, even though the driver still held the older
    // one.
    EXPECT_EQ(committed(QStringLiteral("select NOME from MOV where CODIGO = :CODE"), code).toString(),
              QStringLiteral("JOSE DA SILVA JUNIOR"));
    // individual()'s default date, written alongside the other workstation's change.
    EXPECT_EQ(emissao(code), QVariant(QDate(2024, 3, 15)));
}

// Both PPPs are in sector 1, so the range 1 to 1 selects two PPPs for each run below.
TEST_F(PppPrintTest, ACancelledPrinterDialogOrAFailedOutputWritesNoEmissionDate) {
    const int first = filled(QStringLiteral("JOSÉ DA SILVA"), 1);
    const int second = filled(QStringLiteral("MARIA SOUZA"), 1);
    PppPrintDriver driver(*dm, prompts, {}, PppFormModel::Vigente2022);

    // std::nullopt from the output stands for the printer dialog being closed: Status::Cancelled
    // and no message at all.
    const PppPrintResult cancelled =
        driver.run(sectors(QStringLiteral("1"), QStringLiteral("1")), true,
                   [](report::Report&) -> std::optional<int> { return std::nullopt; });
    EXPECT_EQ(cancelled.status, Status::Cancelled);
    EXPECT_TRUE(prompts.messages.empty()) << "the user cancelled: nothing to say";

    // The pages were generated (and the dates written in the transaction),
    // then the output failed: everything is rolled back.
    EXPECT_THROW(driver.run(sectors(QStringLiteral("1"), QStringLiteral("1")), true,
                            [](report::Report& form) -> std::optional<int> {
                                // Pages are laid out, so dates are already written in the
                                // transaction, before the throw; run lets the exception through.
                                report::generatePages(form);
                                throw std::runtime_error("Não foi possível gravar o arquivo PDF");
                            }),
                 std::runtime_error);
    // After the rollback neither PPP has a committed date.
    for (int code : {first, second}) EXPECT_TRUE(emissao(code).isNull()) << code;
    // The shared transaction goes on working.
    EXPECT_EQ(print(individual(first)).status, Status::Done);
}

// A code that is not a number throws a std::runtime_error with a Portuguese message instead of
// returning Refused. "12a" tests the individual code, "dois" the final sector.
TEST_F(PppPrintTest, ACodeThatIsNotANumberIsRefusedInPortuguese) {
    const PppPrintRequest notNumbers[] = {
        {PppPrintRequest::Mode::Individual, QStringLiteral("12a"), {}, QStringLiteral("15/03/2024")},
        sectors(QStringLiteral("1"), QStringLiteral("dois")),
    };
    for (const PppPrintRequest& request : notNumbers) {
        try {
            print(request);
            ADD_FAILURE() << "a code that is no number went through";
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains(QStringLiteral("deve ser um número"))) << e.what();
        }
    }
    // After those throws, the same fixture still prints a new PPP.
    EXPECT_EQ(print(individual(filled(QStringLiteral("JOSÉ")))).status, Status::Done);
}

// The range is matched against the PPP's current sector (SETOR_ATUAL), not its placements. A
// (current 1) and B (current 2) print; C (current 3, placement moved to 1) does not. The update
// moves every placement of A to sector 3.
TEST_F(PppPrintTest, ASectorRangeComparesTheCurrentSectorAndStartsEachPppOnANewPage) {
    // Current sector 1 with a placement in sector 3; current sector 2; current
    // sector 3 with a placement in sector 1.
    const int a = filled(QStringLiteral("ANTÔNIO PEREIRA"), 1);
    run(QStringLiteral("update MOV_DESC set COD_SETOR = 3 where COD_MOV = %1").arg(a));
    // B has one placement in function 3, the only PPP here whose form shows that function's cargo.
    const int b = bare(QStringLiteral("BEATRIZ COSTA"), 2);
    const int c = bare(QStringLiteral("CARLOS NUNES"), 3);
    run(QStringLiteral("update MOV_DESC set COD_SETOR = 1 where COD_MOV = %1").arg(c));
    // Only B gets this observation, so its page shows whether observations leak between PPPs.
    run(QStringLiteral("update MOV set OBS = 'Observação só da Beatriz' where CODIGO = %1").arg(b));

    const PppPrintResult result = print(sectors(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("01/02/2024")));
    ASSERT_EQ(result.status, Status::Done);
    EXPECT_EQ(result.ppps, 2);
    EXPECT_EQ(emissao(a), QVariant(QDate(2024, 2, 1)));
    EXPECT_EQ(emissao(b), QVariant(QDate(2024, 2, 1)));
    EXPECT_TRUE(emissao(c).isNull());

    // pageOf is 1-based, as pages[pageB - 1] below relies on; A's name on page 1 means A is
    // printed first.
    const int pageA = pages::pageOf(pages, QStringLiteral("ANTÔNIO PEREIRA"));
    const int pageB = pages::pageOf(pages, QStringLiteral("BEATRIZ COSTA"));
    EXPECT_EQ(pageA, 1);
    EXPECT_GT(pageB, pageA);
    EXPECT_EQ(pages::count(pages, QStringLiteral("CARLOS NUNES")), 0);
    // Each PPP's sections on its own pages.
    EXPECT_EQ(pages::count(pages, QStringLiteral("2010.123456-7/89")), 1);
    EXPECT_LT(pages::pageOf(pages, QStringLiteral("2010.123456-7/89")), pageB);
    // Function 3's cargo appears once, on or after B's first page, so B's placement is not printed
    // with A.
    EXPECT_EQ(pages::count(pages, QStringLiteral("AUXILIAR DE ALMOXARIFADO")), 1);
    EXPECT_GE(pages::pageOf(pages, QStringLiteral("AUXILIAR DE ALMOXARIFADO")), pageB);
    // B starts a page of its own, under nothing of A, and its observations are its own.
    const QStringList pageBTexts = pages::texts(pages[size_t(pageB - 1)]);
    // The form title opens B's first page: a new PPP starts a new page.
    EXPECT_EQ(pageBTexts.first(), QStringLiteral("PERFIL PROFISSIOGRÁFICO PREVIDENCIÁRIO - PPP"));
    EXPECT_EQ(pages::count(pages, QStringLiteral("Observação só da Beatriz")), 1);
    // B's observation sits on the last page, after everything else of B.
    EXPECT_EQ(pages::pageOf(pages, QStringLiteral("Observação só da Beatriz")), int(pages.size()));
}

// The selection of sector 1 holds A (filled) and B (bare, current sector 1 given explicitly). Each
// detail set must give only the asked row's records, whatever order rows are asked in.
TEST_F(PppPrintTest, SectionsReadInOnePassGiveEachPppItsOwnRowsInAnyOrderAskedFor) {
    const int a = filled(QStringLiteral("ANTÔNIO PEREIRA"), 1);
    const int b = bare(QStringLiteral("BEATRIZ COSTA"), 1);
    // Reads through the fixture's transaction, which holds the committed sample data.
    PppPrintData data(tx());
    data.select(PppSelection::porSetores(1, 1));
    ASSERT_EQ(data.master().count(), 2);
    // Row 0 is A, as the ASSERT below requires before the other checks rely on it.
    const report::RowView rowA(&data.master(), 0), rowB(&data.master(), 1);
    ASSERT_EQ(rowA.value(QStringLiteral("CODIGO")).toInt(), a);
    using Detail = PppPrintData::Detail;
    // Collects COD_MOV of each detail row, so a result shows which PPP its rows belong to.
    auto codes = [](const report::Rows& rows) {
        QList<int> out;
        for (int i = 0; i < rows.count(); ++i) out << rows.value(i, QStringLiteral("COD_MOV")).toInt();
        return out;
    };
    EXPECT_EQ(codes(data.detail(Detail::ibqDesc, rowB)), QList<int>{b});
    // Asking for A after B still gives A's two placements: the rows are not consumed by an earlier
    // request.
    EXPECT_EQ(codes(data.detail(Detail::ibqDesc, rowA)), (QList<int>{a, a})) << "asked again after B";
    // A has three exposures and B none.
    EXPECT_EQ(codes(data.detail(Detail::ibqExp, rowA)), (QList<int>{a, a, a}));
    EXPECT_TRUE(data.detail(Detail::ibqExp, rowB).isEmpty());
    const report::Rows desc = data.detail(Detail::ibqDesc, rowA);
    // Placements come in start-date order: 10/03/2008 first, then the one in function 2.
    EXPECT_EQ(desc.value(0, QStringLiteral("DT_INICIAL")).toDate(), QDate(2008, 3, 10)) << "in the form's order";
    EXPECT_EQ(desc.value(1, QStringLiteral("FUNC")).toString(), QStringLiteral("SOLDADOR MIG"));
    // B gets one row in this set even though it has no rows of its own in the other sections.
    EXPECT_EQ(data.detail(Detail::ibqSumario, rowB).count(), 1);
}

// The empty rows the import gives a new PPP, one of them with the end date an
// earlier version's dismissal wrote into it, are no lines of the form; a row
// with anything in it is.
TEST_F(PppPrintTest, RowsWithNothingInThemAreNotPrinted) {
    // Each insert gives a row with at most a key and an end date, or with all six exam flags 'F'.
    // The exposure with FATOR_RISCO is the one row with content.
    const int code = bare(QStringLiteral("BEATRIZ COSTA"), 1);
    for (const QString& sql : {QStringLiteral("insert into MOV_CAT (COD_MOV) values (%1)"),
                               QStringLiteral("insert into MOV_EXPOSICAO (COD_MOV, DT_FINAL) values (%1, '2023-12-31')"),
                               QStringLiteral("insert into MOV_EXPOSICAO (COD_MOV, FATOR_RISCO) values (%1, 'RUÍDO')"),
                               QStringLiteral("insert into MOV_EXAME (COD_MOV, NORMAL, ALTERADO, ESTAVEL, AGRAVAMENTO, "
                                              "OCUPACIONAL, N_OCUPACIONAL) values (%1, 'F', 'F', 'F', 'F', 'F', 'F')"),
                               QStringLiteral("insert into MOV_RESPONSAVEL (COD_MOV) values (%1)"),
                               QStringLiteral("insert into MOV_MEDICO (COD_MOV, DT_FINAL) values (%1, '2023-12-31')")})
        run(sql.arg(code));
    // Read straight through PppPrintData, without the driver, to see which rows the form would
    // get.
    PppPrintData data(tx());
    data.select(PppSelection::porCodigo(code));
    ASSERT_EQ(data.master().count(), 1);
    const report::RowView row(&data.master(), 0);
    using Detail = PppPrintData::Detail;
    // All four sets drop their empty rows; int(set) names the failing set in the output.
    for (const Detail set : {Detail::ibqCAT, Detail::ibqExa, Detail::ibqResp, Detail::ibqMedico})
        EXPECT_TRUE(data.detail(set, row).isEmpty()) << int(set);
    const report::Rows exposures = data.detail(Detail::ibqExp, row);
    ASSERT_EQ(exposures.count(), 1);
    EXPECT_EQ(exposures.value(0, QStringLiteral("FATOR_RISCO")).toString(), QStringLiteral("RUÍDO"));
    // form() prints on the fixture's model; the end date from the empty rows appears on no page.
    EXPECT_EQ(pages::count(form(code), QStringLiteral("31/12/2023")), 0);
}
