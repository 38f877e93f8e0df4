// The S-2240 walk over a PPP's placements and exposures: one stretch per
// change of working conditions from the start of the SST events on.
#include "esocial/conditions_walk.h"

#include <gtest/gtest.h>

using namespace esocial;

namespace {

// Parses an ISO date; a null pointer gives a null string and so an invalid QDate, which is how the
// cases write a row without a start.
QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Builds a placement with a default activity text, so only the cases that test activities have to
// name one.
SstPlacement placement(int codigo, const char* inicio, const char* fim, const char* setor,
                       const char* atividades = "Soldar peças") {
    SstPlacement p;
    p.codigo = codigo;
    p.inicio = d(inicio);
    // A null end gives an invalid QDate, meaning the placement is still open.
    p.fim = fim ? d(fim) : QDate();
    p.setorNome = QString::fromUtf8(setor);
    p.atividades = QString::fromUtf8(atividades);
    return p;
}

// Builds an exposure whose agent code is also used as its risk factor.
SstExposure exposure(int codigo, const char* inicio, const char* fim, const char* agente) {
    SstExposure e;
    e.codigo = codigo;
    e.inicio = d(inicio);
    e.fim = fim ? d(fim) : QDate();
    // The test compares stretches only by codAgnoc.
    e.codAgnoc = QString::fromLatin1(agente);
    e.fatorRisco = QString::fromLatin1(agente);
    return e;
}

// One stretch as the case expects it: its dtIniCondicao, sector, agents.
struct Expected {
    const char* dtIniCondicao;
    const char* setor;
    std::vector<const char*> agentes;
};

// One parameterised case: the PPP's rows and the stretches expected from them, in order.
struct WalkCase {
    const char* name;
    std::vector<SstPlacement> placements;
    std::vector<SstExposure> exposures;
    std::vector<Expected> expected;
};

// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

// The start of the SST events given to the walk in every case; anything earlier is cut back to it.
// For example, a 2015 placement still open comes out as a stretch from 2022-01-10.
const QDate kInicioSst(2022, 1, 10);

class ConditionsWalk : public ::testing::TestWithParam<WalkCase> {};

// Puts the case's rows into a PPP record, walks it and compares each stretch's start date, sector
// and agents in turn.
TEST_P(ConditionsWalk, GivesOneStretchPerChangeFromTheStartOfTheSstEvents) {
    const WalkCase& c = GetParam();
    SstRecord ppp;
    ppp.placements = c.placements;
    ppp.exposures = c.exposures;
    const std::vector<WorkingConditions> got = walkConditions(ppp, kInicioSst);
    // The count is asserted first, so the loop never indexes past either vector.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // Tags any failure with the stretch index.
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].dtIniCondicao, d(c.expected[i].dtIniCondicao));
        // Must not be null, because the sector check below dereferences it.
        ASSERT_NE(got[i].placement, nullptr);
        EXPECT_EQ(got[i].placement->setorNome, QString::fromUtf8(c.expected[i].setor));
        QStringList agents;
        // QStringList equality depends on order, so the agents must come back in the order the
        // exposures were given. In the two-exposures case that is 02.01.001 and then 01.14.001.
        for (const SstExposure* e : got[i].exposures) agents << e->codAgnoc;
        QStringList expectedAgents;
        for (const char* a : c.expected[i].agentes) expectedAgents << QString::fromLatin1(a);
        EXPECT_EQ(agents, expectedAgents);
    }
}

// Each case name also becomes the test name, so names must be unique and usable as identifiers.
// Worked example: in ExposureEndingMidPlacement the exposure ends on 2022-06-30, so the open
// placement gives a second stretch from 2022-07-01 with no agents. In
// ConditionsEndingTheDayBeforeTheStart the first placement ends on 2022-01-09, one day before
// kInicioSst, so only PINTURA remains. In the rows-without-start case, exposure 12 ends before it
// begins and exposure 11 has no start, and neither appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionsWalk,
    ::testing::Values(
        WalkCase{"OnePlacementNoExposure", {placement(1, "2022-03-01", nullptr, "SOLDA")}, {},
                 {{"2022-03-01", "SOLDA", {}}}},
        WalkCase{"ExposureEndingMidPlacement",
                 {placement(1, "2022-03-01", nullptr, "SOLDA")},
                 {exposure(10, "2022-03-01", "2022-06-30", "02.01.001")},
                 {{"2022-03-01", "SOLDA", {"02.01.001"}}, {"2022-07-01", "SOLDA", {}}}},
        WalkCase{"SectorChange",
                 {placement(1, "2022-03-01", "2022-08-31", "SOLDA"), placement(2, "2022-09-01", nullptr, "PINTURA")},
                 {},
                 {{"2022-03-01", "SOLDA", {}}, {"2022-09-01", "PINTURA", {}}}},
        WalkCase{"ConditionsBeginningBeforeTheStartAreGivenFromIt",
                 {placement(1, "2015-01-05", nullptr, "SOLDA")},
                 {exposure(10, "2015-01-05", nullptr, "02.01.001")},
                 {{"2022-01-10", "SOLDA", {"02.01.001"}}}},
        WalkCase{"ConditionsEndedBeforeTheStartGiveNothing",
                 {placement(1, "2015-01-05", "2021-12-31", "SOLDA"), placement(2, "2022-01-01", nullptr, "PINTURA")},
                 {exposure(10, "2015-01-05", "2021-12-31", "02.01.001")},
                 {{"2022-01-10", "PINTURA", {}}}},
        WalkCase{"ConditionsEndingTheDayBeforeTheStartGiveNothing",
                 {placement(1, "2015-01-05", "2022-01-09", "SOLDA"), placement(2, "2022-01-10", nullptr, "PINTURA")},
                 {},
                 {{"2022-01-10", "PINTURA", {}}}},
        WalkCase{"OpenPeriodsGiveOneEvent",
                 {placement(1, "2023-02-01", nullptr, "SOLDA")},
                 {exposure(10, "2023-02-01", nullptr, "02.01.001")},
                 {{"2023-02-01", "SOLDA", {"02.01.001"}}}},
        WalkCase{"TwoExposuresStartingTheSameDayAreOneChange",
                 {placement(1, "2022-03-01", nullptr, "SOLDA")},
                 {exposure(10, "2022-05-02", nullptr, "02.01.001"), exposure(11, "2022-05-02", nullptr, "01.14.001")},
                 {{"2022-03-01", "SOLDA", {}}, {"2022-05-02", "SOLDA", {"02.01.001", "01.14.001"}}}},
        WalkCase{"AnIdenticalPeriodTheNextDayChangesNothing",
                 {placement(1, "2022-03-01", "2022-05-31", "SOLDA"), placement(2, "2022-06-01", nullptr, "SOLDA")},
                 {exposure(10, "2022-03-01", "2022-05-31", "02.01.001"), exposure(11, "2022-06-01", nullptr, "02.01.001")},
                 {{"2022-03-01", "SOLDA", {"02.01.001"}}}},
        WalkCase{"AGapWithoutPlacementEndsTheConditions",
                 {placement(1, "2022-03-01", "2022-04-30", "SOLDA"), placement(2, "2022-08-01", nullptr, "SOLDA")},
                 {},
                 {{"2022-03-01", "SOLDA", {}}, {"2022-08-01", "SOLDA", {}}}},
        WalkCase{"ExposuresOutsideEveryPlacementAndRowsWithoutStartArePassedOver",
                 {placement(1, "2022-03-01", nullptr, "SOLDA"), placement(2, nullptr, nullptr, "PINTURA")},
                 {exposure(10, "2021-01-01", "2021-06-30", "02.01.001"), exposure(11, nullptr, nullptr, "01.14.001"),
                  exposure(12, "2022-09-01", "2022-08-01", "02.01.002")},
                 {{"2022-03-01", "SOLDA", {}}}},
        WalkCase{"ActivitiesChangingWithTheFunctionAreAChange",
                 {placement(1, "2022-03-01", "2022-05-31", "SOLDA", "Soldar"),
                  placement(2, "2022-06-01", nullptr, "SOLDA", "Inspecionar soldas")},
                 {},
                 {{"2022-03-01", "SOLDA", {}}, {"2022-06-01", "SOLDA", {}}}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// Placement 2 starts after placement 1 and overlaps it. It takes June 2022, and from 2022-07-01,
// the day after it ends, the still-open SOLDA placement returns. That gives three stretches: SOLDA
// from 03-01, PINTURA from 06-01 and SOLDA from 07-01.
TEST(ConditionsWalkOverlap, TheLastBegunPlacementHoldsTheDay) {
    SstRecord ppp;
    ppp.placements = {placement(1, "2022-03-01", nullptr, "SOLDA"), placement(2, "2022-06-01", "2022-06-30", "PINTURA")};
    const std::vector<WorkingConditions> got = walkConditions(ppp, kInicioSst);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].placement->setorNome, "PINTURA");
    EXPECT_EQ(got[2].dtIniCondicao, QDate(2022, 7, 1));
    EXPECT_EQ(got[2].placement->setorNome, "SOLDA");
}

}  // namespace
