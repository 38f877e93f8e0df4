// The overdue-exams listing without its dialog, against a real company
// database: which exams fall due in a period, and how the listing reads.
#include "listing_fixture.h"

#include "printing/listings/listing_texts.h"
#include "printing/listings/overdue_exams.h"

#include <gtest/gtest.h>

using Status = ListingResult::Status;

namespace {

OverdueExamsOptions period(const char* from, const char* to) {
    return {QString::fromLatin1(from), QString::fromLatin1(to)};
}

}  // namespace

TEST(ProximoExame, EachPeriodicTypeHasItsIntervalAndNoOtherTypeFallsDue) {
    const QDate exame(2014, 1, 10);
    struct Case {
        const char* tipo;
        std::optional<QDate> due;
    };
    const Case cases[] = {
        {"1", QDate(2015, 1, 10)},  // annual: 365 days
        {"2", QDate(2016, 1, 10)},  // biennial: 730 days
        {"S", QDate(2014, 7, 9)},   // semiannual: 180 days
        {"T", QDate(2014, 4, 10)},  // quarterly: 90 days
        {"A", std::nullopt}, {"P", std::nullopt}, {"R", std::nullopt}, {"M", std::nullopt},
        {"D", std::nullopt}, {"", std::nullopt},  {"s", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(proximoExame(exame, QString::fromLatin1(c.tipo)), c.due) << c.tipo;
    EXPECT_EQ(proximoExame(QVariant(), QStringLiteral("1")), std::nullopt) << "an exam without a date";
    EXPECT_EQ(proximoExame(QDate(2015, 3, 1), QStringLiteral("1")), QDate(2016, 2, 29)) << "over a leap day";
}

TEST_F(ListingTest, AnExamIsListedWhenItsDueDateFallsInThePeriodBothEndsIncluded) {
    const int jose = worker(QStringLiteral("JOSÉ"));
    exam(jose, QDate(2014, 1, 10), QStringLiteral("1"));
    struct Case {
        const char* name;
        OverdueExamsOptions period;
        bool listed;
    };
    const Case cases[] = {
        {"due on the first day", period("10/01/2015", "31/01/2015"), true},
        {"due on the last day", period("01/01/2015", "10/01/2015"), true},
        {"a one-day period", period("10/01/2015", "10/01/2015"), true},
        {"five days early is not due", period("01/01/2015", "09/01/2015"), false},
        {"the day after", period("11/01/2015", "31/01/2015"), false},
        {"a period the wrong way round", period("31/01/2015", "01/01/2015"), false},
    };
    for (const Case& c : cases) {
        OverdueExamsListing listing(c.period);
        const ListingResult result = list(listing);
        ASSERT_EQ(result.status, Status::Done) << c.name;
        EXPECT_EQ(result.rows, c.listed ? 1 : 0) << c.name;
        ASSERT_EQ(pages.size(), 1u) << c.name << ": the listing prints, entries or none";
        EXPECT_EQ(lines(pages[0])[2], QStringLiteral("Código | Nome | Dt.exame | Dt. próx exame")) << c.name;
        EXPECT_EQ(body(), c.listed ? QStringList{code(jose) + " | JOSÉ | 10/01/2014 | 10/01/2015"} : QStringList())
            << c.name;
    }
}

TEST_F(ListingTest, EveryPeriodicExamIsTestedOnItsOwnAndListedByPppCode) {
    const int zeca = worker(QStringLiteral("ZECA"));
    const int ana = worker(QStringLiteral("ANA"));
    const int sem = worker(QString());  // a PPP without a name
    // Zeca's two annual exams both fall due in 2015, the second first in the list by its PPP code.
    exam(zeca, QDate(2014, 11, 3), QStringLiteral("1"), QStringLiteral("Audiometria tonal e vocal."));
    exam(zeca, QDate(2014, 2, 1), QStringLiteral("1"), QStringLiteral("Audiometria de referência."));
    exam(ana, QDate(2013, 6, 1), QStringLiteral("2"));  // biennial: 01/06/2015
    exam(ana, QDate(2014, 12, 1), QStringLiteral("S"));  // semiannual: 30/05/2015
    exam(ana, QDate(2015, 3, 1), QStringLiteral("T"));  // quarterly: 30/05/2015
    exam(ana, QDate(2015, 12, 1), QStringLiteral("T"));  // due in 2016
    for (const char* other : {"A", "P", "R", "M", "D"}) exam(ana, QDate(2014, 6, 1), QString::fromLatin1(other));
    exam(ana, QVariant(), QStringLiteral("1"));  // no date, never due
    exam(sem, QDate(2014, 5, 5), QStringLiteral("1"));
    exam(99999, QDate(2014, 5, 6), QStringLiteral("1"));  // its PPP is gone: nobody to call in
    const int branco = worker(QStringLiteral("   "));       // a name of blanks is no name
    exam(branco, QDate(2014, 5, 7), QStringLiteral("1"));

    OverdueExamsListing listing(period("01/01/2015", "31/12/2015"));
    ASSERT_EQ(list(listing).status, Status::Done);
    EXPECT_EQ(body(), (QStringList{
                          code(zeca) + " | ZECA | 01/02/2014 | 01/02/2015",
                          QStringLiteral("Audiometria de referência."),
                          code(zeca) + " | ZECA | 03/11/2014 | 03/11/2015",
                          QStringLiteral("Audiometria tonal e vocal."),
                          code(ana) + " | ANA | 01/12/2014 | 30/05/2015",
                          code(ana) + " | ANA | 01/03/2015 | 30/05/2015",
                          code(ana) + " | ANA | 01/06/2013 | 01/06/2015",
                          code(sem) + " | (sem nome) | 05/05/2014 | 05/05/2015",
                          code(branco) + " | (sem nome) | 07/05/2014 | 07/05/2015",
                      }));
    // Each entry ruled below, its description under it over the full width.
    const report::PageItem* descricao = pages::first(pages[0], QStringLiteral("Audiometria de referência."));
    ASSERT_TRUE(descricao);
    EXPECT_NEAR(descricao->rect.left(), 10.0, 0.01);
    EXPECT_NEAR(descricao->rect.width(), 195.9, 0.01);
    int rules = 0;
    for (const report::PageItem& item : pages[0].items)
        if (item.kind == report::PageItem::Kind::Box && item.borders == report::BottomSide) ++rules;
    EXPECT_EQ(rules, 1 + 7) << "the headings and each entry";
    EXPECT_EQ(listing.fileName(), QStringLiteral("Exames vencidos 01-01-2015 a 31-12-2015"));
}

TEST_F(ListingTest, TheOverdueListNeitherReadsNorWritesTheOldWorkTable) {
    const int jose = worker(QStringLiteral("JOSÉ"));
    exam(jose, QDate(2014, 1, 10), QStringLiteral("1"));
    run(QStringLiteral("insert into REL_TEMP (CODIGO, NOME, DT_EXAME, PROX_EXA) values "
                       "(1, 'DE OUTRA ESTAÇÃO', '2000-01-01', '2001-01-01')"));
    OverdueExamsListing listing(period("01/01/2015", "31/01/2015"));
    ASSERT_EQ(list(listing).status, Status::Done);
    EXPECT_EQ(body().size(), 1);
    EXPECT_EQ(committed(QStringLiteral("select count(*) from REL_TEMP")).toInt(), 1);
    EXPECT_EQ(committed(QStringLiteral("select NOME from REL_TEMP")).toString(), QStringLiteral("DE OUTRA ESTAÇÃO"));
}

TEST_F(ListingTest, APeriodWithoutItsDatesIsRefused) {
    struct Case {
        const char* name;
        OverdueExamsOptions period;
        QString message;
        ListingField focus;
    };
    const Case cases[] = {
        {"no start", period("  /  /    ", "31/01/2015"), listingtext::kInformePeriodo, ListingField::DataInicial},
        {"no end", period("01/01/2015", "  /  /    "), listingtext::kInformePeriodo, ListingField::DataFinal},
        {"a start that is no date", period("30/02/2015", "31/01/2015"),
         QStringLiteral("Data inválida: 30/02/2015. Informe dia, mês e ano (dd/mm/aaaa)."), ListingField::DataInicial},
        {"an end that is no date", period("01/01/2015", "1 /01/2015"),
         QStringLiteral("Data inválida: 1 /01/2015. Informe dia, mês e ano (dd/mm/aaaa)."), ListingField::DataFinal},
    };
    for (const Case& c : cases) {
        OverdueExamsListing listing(c.period);
        const ListingResult result = list(listing);
        EXPECT_EQ(result.status, Status::Refused) << c.name;
        EXPECT_EQ(result.focus, c.focus) << c.name;
        ASSERT_EQ(prompts.messages.size(), 1u) << c.name;
        EXPECT_EQ(prompts.messages[0].kind, MessageKind::Warning) << c.name;
        EXPECT_EQ(prompts.messages[0].text, c.message) << c.name;
        EXPECT_TRUE(pages.empty()) << c.name;
    }
}
