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

// Intervals are calendar months: the same day of the month, or the month's
// last where that day is missing.
TEST(ProximoExame, EachPeriodicTypeFallsDueAfterItsMonths) {
    struct Case {
        QDate exame;
        const char* tipo;
        int mesesPeriodico;
        std::optional<QDate> due;
    };
    const Case cases[] = {
        {QDate(2014, 1, 10), "1", 12, QDate(2015, 1, 10)},  // annual
        {QDate(2014, 1, 10), "2", 12, QDate(2016, 1, 10)},  // biennial
        {QDate(2014, 1, 10), "S", 12, QDate(2014, 7, 10)},  // semiannual
        {QDate(2014, 1, 10), "T", 12, QDate(2014, 4, 10)},  // quarterly
        {QDate(2014, 1, 10), "P", 12, QDate(2015, 1, 10)},  // periodic, a year by default
        {QDate(2014, 1, 10), "P", 6, QDate(2014, 7, 10)},   // periodic, as the company sets it
        {QDate(2016, 2, 29), "1", 12, QDate(2017, 2, 28)},  // a leap day: 28 February
        {QDate(2015, 3, 1), "1", 12, QDate(2016, 3, 1)},    // over a leap day: still the same day
        {QDate(2014, 11, 30), "T", 12, QDate(2015, 2, 28)},
        {QDate(2014, 1, 10), "A", 12, std::nullopt},
        {QDate(2014, 1, 10), "R", 12, std::nullopt},
        {QDate(2014, 1, 10), "M", 12, std::nullopt},
        {QDate(2014, 1, 10), "D", 12, std::nullopt},
        {QDate(2014, 1, 10), "", 12, std::nullopt},
        {QDate(2014, 1, 10), "s", 12, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proximoExame(c.exame, QString::fromLatin1(c.tipo), c.mesesPeriodico), c.due)
            << c.tipo << " " << c.exame.toString("dd/MM/yyyy").toStdString();
    EXPECT_EQ(proximoExame(QVariant(), QStringLiteral("1")), std::nullopt) << "an exam without a date";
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
        {"the day before", period("01/01/2015", "09/01/2015"), false},
        {"the day after", period("11/01/2015", "31/01/2015"), false},
    };
    for (const Case& c : cases) {
        OverdueExamsListing listing(c.period);
        const ListingResult result = list(listing);
        ASSERT_EQ(result.status, Status::Done) << c.name;
        EXPECT_EQ(result.rows, c.listed ? 1 : 0) << c.name;
        ASSERT_EQ(pages.size(), 1u) << c.name << ": the listing prints, entries or none";
        EXPECT_TRUE(lines(pages[0]).contains(QStringLiteral("Código | Nome | Exame | Dt.exame | Dt. próx exame")))
            << c.name << "\n" << lines(pages[0]).join(u'\n').toStdString();
        EXPECT_EQ(body(), c.listed ? QStringList{code(jose) + " | JOSÉ | AUDIOMETRIA - 1 - Periódico Anual | "
                                                              "10/01/2014 | 10/01/2015"}
                                   : QStringList())
            << c.name;
    }
}

// Per worker and nature only the latest exam counts: one done again is no
// longer due. Dismissed workers are not called in. "P" falls due after the
// company's interval. The header says what the listing covers.
TEST_F(ListingTest, OnlyTheLatestExamOfEachNatureOfWorkersStillEmployedIsListed) {
    const int zeca = worker(QStringLiteral("ZECA"));
    const int ana = worker(QStringLiteral("ANA"));
    const int demitido = worker(QStringLiteral("DEMITIDO"), 1, QDate(2014, 9, 30));
    const int sem = worker(QString());  // a PPP without a name
    // Zeca's audiometry of February 2014 was done again in November: only
    // the second is due. His annual spirometry is due too, on its own.
    exam(zeca, QDate(2014, 2, 1), QStringLiteral("1"), QStringLiteral("Audiometria de referência."));
    exam(zeca, QDate(2014, 11, 3), QStringLiteral("1"), QStringLiteral("Audiometria tonal e vocal."),
         QStringLiteral("  audiometria "));
    exam(zeca, QDate(2014, 5, 20), QStringLiteral("1"), {}, QStringLiteral("ESPIROMETRIA"));
    // Ana's periodic exam, every six months here; her hemogram was followed
    // by a dismissal-type one, with no interval, so it is not due.
    run(QStringLiteral("update EMPRESA set MESES_PERIODICO = 6"));
    exam(ana, QDate(2014, 12, 1), QStringLiteral("P"), {}, QStringLiteral("CLÍNICO"));
    exam(ana, QDate(2014, 3, 1), QStringLiteral("S"), {}, QStringLiteral("HEMOGRAMA"));
    exam(ana, QDate(2014, 9, 1), QStringLiteral("M"), {}, QStringLiteral("HEMOGRAMA"));
    exam(ana, QVariant(), QStringLiteral("1"), {}, QStringLiteral("RAIO X"));  // no date, never due
    exam(demitido, QDate(2014, 6, 1), QStringLiteral("1"));
    exam(sem, QDate(2014, 5, 5), QStringLiteral("1"));
    exam(99999, QDate(2014, 5, 6), QStringLiteral("1"));  // its PPP is gone: nobody to call in

    OverdueExamsListing listing(period("01/01/2015", "31/12/2015"));
    ASSERT_EQ(list(listing).status, Status::Done);
    EXPECT_EQ(body(), (QStringList{
                          code(zeca) + " | ZECA | ESPIROMETRIA - 1 - Periódico Anual | 20/05/2014 | 20/05/2015",
                          code(zeca) + " | ZECA | audiometria - 1 - Periódico Anual | 03/11/2014 | 03/11/2015",
                          QStringLiteral("Audiometria tonal e vocal."),
                          code(ana) + " | ANA | CLÍNICO - P - Periódico | 01/12/2014 | 01/06/2015",
                          code(sem) + " | (sem nome) | AUDIOMETRIA - 1 - Periódico Anual | 05/05/2014 | 05/05/2015",
                      }));
    const QString header = pages::texts(pages[0]).join(u' ').replace(u'\n', u' ');
    EXPECT_TRUE(header.contains(OverdueExamsListing::scope(6, QDate(2015, 1, 1), QDate(2015, 12, 31))))
        << header.toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("P - Periódico, a cada 6 meses")));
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

TEST_F(ListingTest, APeriodWithoutItsDatesOrTheWrongWayRoundIsRefused) {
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
        {"the end before the start", period("31/01/2015", "01/01/2015"),
         QStringLiteral("A data final do período é anterior à data inicial."), ListingField::DataFinal},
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
