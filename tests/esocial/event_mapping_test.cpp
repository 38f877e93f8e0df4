// From a PPP to the contents of its events: every code mapping, the S-2220's
// grouping of exam rows into ASOs, and the refusals of what the layout
// requires and the PPP lacks.
#include "esocial/event_mapping.h"

#include <gtest/gtest.h>

using namespace esocial;

namespace {

// Parses an ISO date. A string Qt cannot parse gives an invalid QDate, which `exame()` also uses
// on purpose to mean "no ASO".
QDate day(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Pins each exam letter to its code. A is 0; P, T, S, 1 and 2 are 1; R is 2; M is 3; D is 9.
// Lowercase d maps like D. An unknown letter or an empty string gives nullopt rather than a
// default code.
TEST(EventMappingCodes, ExamTypeToTpExameOcup) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"A", 0}, {"P", 1}, {"T", 1}, {"S", 1}, {"1", 1}, {"2", 1}, {"R", 2},
        {"M", 3}, {"D", 9}, {"d", 9}, {"X", std::nullopt}, {"", std::nullopt}};
    // The letter is streamed into the message so a failing row names its input.
    for (const auto& [tipo, expected] : cases) EXPECT_EQ(tpExameOcupFor(QString::fromLatin1(tipo)), expected) << tipo;
}

TEST(EventMappingCodes, ExamOrderAndResult) {
    EXPECT_EQ(ordExameFor("R"), 1);
    EXPECT_EQ(ordExameFor("S"), 2);
    // An empty exam kind gives 0 rather than nullopt.
    EXPECT_EQ(ordExameFor(""), 0);
    // Builds a row with only the four result flags set. `indResultFor` returns 1 to 4 for the
    // first ticked flag in the order normal, alterado, estavel, agravamento, and 0 when none is
    // ticked. For example, (false, true, true, true) stops at alterado and gives 2.
    const auto flags = [](bool n, bool a, bool e, bool g) {
        SstExame x;
        x.normal = n;
        x.alterado = a;
        x.estavel = e;
        x.agravamento = g;
        return indResultFor(x);
    };
    EXPECT_EQ(flags(false, false, false, false), 0);
    EXPECT_EQ(flags(true, true, false, false), 1) << "the first ticked";
    EXPECT_EQ(flags(false, true, true, true), 2);
    EXPECT_EQ(flags(false, false, true, true), 3);
    EXPECT_EQ(flags(false, false, false, true), 4);
}

// Whole values lose the decimal point, and fractions lose trailing zeros. All ten digits of
// 999999.9999 survive, so the text is not cut to a fixed number of significant digits.
TEST(EventMappingCodes, DecimalsAsTheLayoutWritesThem) {
    EXPECT_EQ(decimalText(85), "85");
    EXPECT_EQ(decimalText(85.5), "85.5");
    EXPECT_EQ(decimalText(0.1234), "0.1234");
    EXPECT_EQ(decimalText(999999.9999), "999999.9999");
}

TEST(EventMappingCodes, RegistrationNumbers) {
    // For the employer a CNPJ gives type 1 and only its eight-character root, while a CPF gives
    // type 2 and all eleven digits. Letters in a CNPJ are kept; empty or incomplete numbers give
    // nullopt.
    EXPECT_EQ(employerInscricao("86.420.975/0001-94"), (Inscricao{1, "86420975"}));
    EXPECT_EQ(employerInscricao("12.ABC.345/01DE-35"), (Inscricao{1, "12ABC345"})) << "letters in a CNPJ";
    EXPECT_EQ(employerInscricao("529.982.247-25"), (Inscricao{2, "52998224725"}));
    EXPECT_EQ(employerInscricao(""), std::nullopt);
    EXPECT_EQ(employerInscricao("86.420.975/0001"), std::nullopt);
    // `fullInscricao` and `workplaceInscricao` keep all fourteen CNPJ characters instead of the
    // root.
    EXPECT_EQ(fullInscricao("86.420.975/0001-94"), (Inscricao{1, "86420975000194"}));
    EXPECT_EQ(workplaceInscricao("11.222.333/0001-81"), (Inscricao{1, "11222333000181"}));
    // The workplace type is chosen by the mask. The 3-3-3/3-2 mask is a CAEPF (type 3), the
    // 2-3-5/2 mask a CNO (type 4), and a CPF mask gives nullopt.
    EXPECT_EQ(workplaceInscricao("123.456.789/001-23"), (Inscricao{3, "12345678900123"})) << "a CAEPF by its mask";
    EXPECT_EQ(workplaceInscricao("51.234.56789/01"), (Inscricao{4, "512345678901"})) << "a CNO";
    EXPECT_EQ(workplaceInscricao("529.982.247-25"), std::nullopt) << "a CPF is no workplace";
    EXPECT_EQ(cpfDigits("529.982.247-25"), "52998224725");
    // `cpfDigits` checks the two check digits. A CPF whose last digit is off by one gives a null
    // QString, not its digits.
    EXPECT_EQ(cpfDigits("529.982.247-26"), QString()) << "check digits";
}

// One row of the EPC/EPI table: the four columns, the CA and the five 15.9 letters go in, and the
// two codes, the two efficacies and whether `epiCompl` exists are expected out.
struct EpcEpiCase {
    const char* name;
    const char* utilizEpc;
    const char* epcEficaz;
    const char* utilizEpi;
    const char* epiEficaz;
    const char* ca;
    const char* c159;  // five letters A..E
    int expectedEpc;
    const char* expectedEficEpc;
    int expectedEpi;
    const char* expectedEficEpi;
    bool compl_;
    // Number of refusal reasons expected. When it is nonzero the mapped values are not checked at
    // all.
    int motivos;
};

// Lets gtest print a failing parameter by its name instead of as raw bytes.
void PrintTo(const EpcEpiCase& c, std::ostream* out) { *out << c.name; }

class EpcEpiMapping : public ::testing::TestWithParam<EpcEpiCase> {};

TEST_P(EpcEpiMapping, FromTheNewColumnsOrFromItems15_6And15_7) {
    const EpcEpiCase& c = GetParam();
    SstExposure e;
    e.utilizEpc = QString::fromLatin1(c.utilizEpc);
    e.epcEficaz = QString::fromLatin1(c.epcEficaz);
    e.utilizEpi = QString::fromLatin1(c.utilizEpi);
    e.epiEficaz = QString::fromLatin1(c.epiEficaz);
    e.caEpi = QString::fromLatin1(c.ca);
    // Each of the first five characters becomes a one-letter string, so `c159` must hold at least
    // five. A space stands for an unanswered item, as in EpiWithout15_9.
    for (int i = 0; i < 5; ++i) e.c159[size_t(i)] = QString(QLatin1Char(c.c159[i]));
    QStringList motivos;
    const EpcEpi got = epcEpiFor(e, motivos);
    EXPECT_EQ(motivos.size(), c.motivos) << motivos.join(" | ").toStdString();
    // With reasons expected, the content of the result is unspecified, so nothing more is
    // compared.
    if (c.motivos) return;
    EXPECT_EQ(got.utilizEpc, c.expectedEpc);
    EXPECT_EQ(got.eficEpc, QString::fromLatin1(c.expectedEficEpc));
    EXPECT_EQ(got.utilizEpi, c.expectedEpi);
    EXPECT_EQ(got.eficEpi, QString::fromLatin1(c.expectedEficEpi));
    EXPECT_EQ(got.epiCompl.has_value(), c.compl_);
    // `docAval` is expected to carry the CA only when the EPI code is 2.
    if (c.expectedEpi == 2) {
        EXPECT_EQ(got.docAval, QString::fromLatin1(c.ca));
    }
    if (got.epiCompl) {
        // 15.9: A medProtecao, B condFuncto and usoInint, C przValid, D periodicTroca, E higienizacao.
        EXPECT_EQ(got.epiCompl->medProtecao, QString(QLatin1Char(c.c159[0])));
        EXPECT_EQ(got.epiCompl->condFuncto, QString(QLatin1Char(c.c159[1])));
        // Letter B feeds two fields at once.
        EXPECT_EQ(got.epiCompl->usoInint, QString(QLatin1Char(c.c159[1])));
        EXPECT_EQ(got.epiCompl->przValid, QString(QLatin1Char(c.c159[2])));
        EXPECT_EQ(got.epiCompl->periodicTroca, QString(QLatin1Char(c.c159[3])));
        EXPECT_EQ(got.epiCompl->higienizacao, QString(QLatin1Char(c.c159[4])));
    }
}

// With both use columns empty, the codes come from the efficacy items. "A" gives 0 with no
// efficacy, and "S" or "N" gives 2 with that letter. A filled column overrides the items: "1"
// gives 1 and drops the efficacy, while "2" still takes the item's letter. EPI marked effective
// without a CA, or with a blank 15.9 letter, gives one reason each. Nothing at all gives two
// reasons, and a used EPC without efficacy gives one.
INSTANTIATE_TEST_SUITE_P(
    Cases, EpcEpiMapping,
    ::testing::Values(
        EpcEpiCase{"NotApplicableFromItems", "", "A", "", "A", "", "     ", 0, "", 0, "", false, 0},
        EpcEpiCase{"EffectiveFromItems", "", "S", "", "S", "12345", "SNSNS", 2, "S", 2, "S", true, 0},
        EpcEpiCase{"NotEffectiveFromItems", "", "N", "", "N", "12345", "SSSSN", 2, "N", 2, "N", true, 0},
        EpcEpiCase{"ColumnsWin", "1", "S", "1", "S", "", "     ", 1, "", 1, "", false, 0},
        EpcEpiCase{"ColumnTwoTakesTheEfficacyOfTheItem", "2", "N", "2", "S", "777", "NNNNN", 2, "N", 2, "S", true, 0},
        EpcEpiCase{"NothingSaid", "", "", "", "", "", "     ", 0, "", 0, "", false, 2},
        EpcEpiCase{"EpiWithoutCa", "", "A", "", "S", "", "SSSSS", 0, "", 2, "S", true, 1},
        EpcEpiCase{"EpiWithout15_9", "", "A", "", "S", "12345", "SS SS", 0, "", 2, "S", false, 1},
        EpcEpiCase{"UsedWithoutEfficacy", "2", "", "0", "", "", "     ", 2, "", 0, "", false, 1}),
    [](const ::testing::TestParamInfo<EpcEpiCase>& info) { return std::string(info.param.name); });

// A PPP with what both events need, from 2022-01-10 on.
SstRecord validPpp() {
    SstRecord ppp;
    ppp.codigo = 7;
    ppp.nome = "JOSE";
    ppp.cpf = "52998224725";
    ppp.matricula = "000123";
    ppp.estado = "SP";
    ppp.admissao = day("2020-02-03");
    // The third field, 2022-01-10, becomes `dtIniCondicao`. It is also the day on which a registry
    // responsible must be found.
    ppp.empresa = {1, "86.420.975/0001-94", day("2022-01-10")};
    SstPlacement p;
    p.codigo = 1;
    p.inicio = day("2020-02-03");
    p.setorNome = "SOLDA";
    p.setorCpfCnpj = "11.222.333/0001-81";
    p.funcaoNome = "SOLDADOR";
    // The CRLF is expected to reach `dscAtivDes` as a bare LF.
    p.atividades = "Soldar peças\r\nde aço";
    ppp.placements.push_back(p);
    SstResponsavel r;
    r.codigo = 1;
    // Starting before 2022-01-10, this responsible covers the start date. Its mask is stripped to
    // eleven digits and `ideOc` "4" becomes the integer 4.
    r.inicio = day("2020-01-01");
    r.nome = "ENG PAULA";
    r.cpf = "111.444.777-35";
    r.ideOc = "4";
    r.nrOc = "5061234567";
    r.ufOc = "SP";
    ppp.responsaveis.push_back(r);
    return ppp;
}

// A measured agent with an effective EPI, a CA and all five 15.9 answers. It maps with no reasons,
// so each test can break one field of it.
SstExposure noise() {
    SstExposure e;
    e.codigo = 10;
    e.inicio = day("2020-02-03");
    e.fatorRisco = "RUIDO";
    e.codAgnoc = "02.01.001";
    e.tpAval = "1";
    e.intConc = 88.5;
    e.unMed = 4;
    // `tecnica` is the fallback when `tecMedicao` is empty.
    e.tecnica = "NHO 01";
    e.epcEficaz = "N";
    e.epiEficaz = "S";
    e.caEpi = "12345";
    e.c159 = {"S", "S", "S", "S", "S"};
    return e;
}

// A clinical row signed by doctor 1 with a normal result. A null `dtAso` leaves the ASO date
// invalid.
SstExame exame(int codigo, const char* data, const char* tipo, const char* dtAso, const char* procedimento) {
    SstExame x;
    x.codigo = codigo;
    x.data = day(data);
    x.tipo = QString::fromLatin1(tipo);
    x.natureza = "CLINICO";
    x.exame = "R";
    x.codProcedimento = QString::fromLatin1(procedimento);
    x.dtAso = dtAso ? day(dtAso) : QDate();
    x.codMedicoAso = 1;
    x.medicoAso = SstMedico{1, "DR CARLOS", "", "12345", "SP"};
    x.normal = true;
    return x;
}

TEST(EventMappingS2240, WithoutExposureTheEventDeclaresTheAbsenceAlone) {
    // The options pair selects the events: {true, false} builds only the S-2240 and {false, true}
    // only the S-2220.
    const PppEvents got = mapPppEvents(validPpp(), {true, false});
    ASSERT_TRUE(got.recusas.isEmpty());
    // The message is evaluated only on failure, when `refused` is nonempty, so indexing `[0]` is
    // in range.
    ASSERT_TRUE(got.refused.empty()) << got.refused[0].motivos.join(" | ").toStdString();
    ASSERT_EQ(got.events.size(), 1u);
    const EventContent& c = got.events[0].content;
    EXPECT_EQ(c.empregador, (Inscricao{1, "86420975"}));
    EXPECT_EQ(c.vinculo.cpfTrab, "52998224725");
    const S2240& e = std::get<S2240>(c.body);
    EXPECT_EQ(e.dtIniCondicao, day("2022-01-10"));
    EXPECT_EQ(e.ambiente, (Inscricao{1, "11222333000181"}));
    EXPECT_EQ(e.dscAtivDes, "Soldar peças\nde aço");
    // With no exposure rows, the event still lists one agent, 09.01.001, with no description and
    // no EPC/EPI block.
    ASSERT_EQ(e.agNoc.size(), 1u);
    EXPECT_EQ(e.agNoc[0].codAgNoc, "09.01.001");
    EXPECT_TRUE(e.agNoc[0].dscAgNoc.isEmpty());
    EXPECT_FALSE(e.agNoc[0].epcEpi.has_value());
    ASSERT_EQ(e.respReg.size(), 1u);
    EXPECT_EQ(e.respReg[0].cpfResp, "11144477735");
    EXPECT_EQ(e.respReg[0].ideOC, 4);
}

TEST(EventMappingS2240, AQuantitativeAgentCarriesItsMeasurement) {
    SstRecord ppp = validPpp();
    SstExposure benzene = noise();
    benzene.codigo = 11;
    benzene.codAgnoc = "01.18.001";
    benzene.fatorRisco = "SILICA";
    // `limTol` is kept only for agent codes 01.18.001 and 02.01.014, so the noise entry drops its
    // own.
    benzene.limTol = 0.05;
    benzene.unMed = 8;
    benzene.tecMedicao = "NHO 08";
    // The expected `agNoc` order follows the order of `exposures`.
    ppp.exposures = {noise(), benzene};
    const PppEvents got = mapPppEvents(ppp, {true, false});
    ASSERT_EQ(got.events.size(), 1u);
    const S2240& e = std::get<S2240>(got.events[0].content.body);
    ASSERT_EQ(e.agNoc.size(), 2u);
    EXPECT_EQ(e.agNoc[0].intConc, "88.5");
    EXPECT_EQ(e.agNoc[0].tecMedicao, "NHO 01") << "from 15.5 when TEC_MEDICAO is empty";
    EXPECT_TRUE(e.agNoc[0].limTol.isEmpty()) << "only for 01.18.001 and 02.01.014";
    EXPECT_TRUE(e.agNoc[0].dscAgNoc.isEmpty());
    EXPECT_EQ(e.agNoc[1].limTol, "0.05");
    EXPECT_EQ(e.agNoc[1].dscAgNoc, "SILICA") << "required for 01.18.001, from 15.3 when DSC_AGNOC is empty";
    EXPECT_EQ(e.agNoc[1].tecMedicao, "NHO 08");
}

TEST(EventMappingS2240, WhatTheLayoutRequiresAndThePppLacksRefusesTheEvent) {
    SstRecord ppp = validPpp();
    SstExposure e = noise();
    e.tpAval.clear();
    ppp.exposures = {e};
    // 1200 characters exceeds what `dscAtivDes` may hold.
    ppp.placements[0].atividades = QString(1200, u'x');
    ppp.responsaveis.clear();
    const PppEvents got = mapPppEvents(ppp, {true, false});
    EXPECT_TRUE(got.events.empty());
    ASSERT_EQ(got.refused.size(), 1u);
    const QStringList& m = got.refused[0].motivos;
    // Only two reasons are expected, for the missing `tpAval` and the missing responsible. The
    // over-long text is not a reason to refuse.
    EXPECT_EQ(m.size(), 2) << m.join(" | ").toStdString();
    EXPECT_TRUE(m.join(u' ').contains("tipo de avaliação"));
    EXPECT_TRUE(m.join(u' ').contains("Nenhum responsável pelos registros ambientais (item 16) no dia 10/01/2022"));

    ppp = validPpp();
    ppp.placements[0].atividades = QString(1200, u'x');
    const PppEvents cut = mapPppEvents(ppp, {true, false});
    ASSERT_EQ(cut.events.size(), 1u);
    // Alone, the long text is cut to 999 characters, and the event carries one warning instead of
    // being refused.
    EXPECT_EQ(std::get<S2240>(cut.events[0].content.body).dscAtivDes.size(), 999);
    EXPECT_EQ(cut.events[0].avisos.size(), 1) << "cut with a warning";
}

TEST(EventMappingS2240, AbsenceNeverGoesWithAnotherAgent) {
    SstRecord ppp = validPpp();
    SstExposure none;
    none.codigo = 12;
    none.inicio = day("2020-02-03");
    none.codAgnoc = "09.01.001";
    // Putting the absence code beside a real agent refuses the event, and the reason names
    // 09.01.001.
    ppp.exposures = {noise(), none};
    const PppEvents got = mapPppEvents(ppp, {true, false});
    ASSERT_EQ(got.refused.size(), 1u);
    EXPECT_TRUE(got.refused[0].motivos.join(u' ').contains("09.01.001"));
}

TEST(EventMappingWorker, AWorkerWithoutCpfOrMatriculaGivesNoEvent) {
    SstRecord ppp = validPpp();
    ppp.cpf.clear();
    ppp.matricula.clear();
    // Even with no event selected, a missing CPF or matricula gives one record-level reason each
    // in `recusas`. The reasons are not attached to any refused event.
    const PppEvents got = mapPppEvents(ppp, {});
    EXPECT_EQ(got.recusas, (QStringList{"O trabalhador não tem CPF.", "O trabalhador não tem a matrícula do eSocial."}));
    EXPECT_TRUE(got.events.empty());
    EXPECT_TRUE(got.refused.empty());
}

TEST(EventMappingS2220, RowsOfOneDateAndTypeAreOneAso) {
    SstRecord ppp = validPpp();
    SstMonitor monitor;
    monitor.codigo = 1;
    monitor.inicio = day("2021-01-01");
    monitor.codMedico = 2;
    monitor.medico = SstMedico{2, "DRA ANA", "", "54321", "MG"};
    ppp.monitores.push_back(monitor);
    // The audiometry row ticks only agravamento, so `indResult` is expected to be 4, and its kind
    // "S" gives `ordExame` 2.
    SstExame audio = exame(3, "2022-03-01", "P", "2022-03-02", "0281");
    audio.exame = "S";
    audio.normal = false;
    audio.agravamento = true;
    audio.descricao = "Audiometria tonal";
    SstExame quarterly = exame(4, "2022-03-02", "T", "2022-03-02", "0295");
    // `resAso` "1" is expected to become the integer 1 on the ASO.
    quarterly.resAso = "1";
    ppp.exames = {exame(1, "2020-02-01", "A", "2020-02-01", "0295"),  // before the start: no event
                  audio,
                  quarterly,
                  exame(5, "2022-05-10", "D", "2022-05-10", "0295"),
                  exame(6, "2022-04-01", "P", nullptr, "0295")};  // no ASO: a warning
    // Exam 1 falls before 2022-01-10 and is dropped. Exams 3 and 4 share the ASO date 2022-03-02,
    // and P and T both map to 1, so they form one ASO with two exams. Exam 5 is its own ASO. Exam
    // 6 has no ASO date, so it adds a record warning rather than a refusal, giving two events and
    // one warning.
    const PppEvents got = mapPppEvents(ppp, {false, true});
    ASSERT_TRUE(got.refused.empty()) << got.refused[0].motivos.join(" | ").toStdString();
    ASSERT_EQ(got.events.size(), 2u);
    EXPECT_EQ(got.avisos.size(), 1);

    const S2220& periodic = std::get<S2220>(got.events[0].content.body);
    EXPECT_EQ(periodic.dtAso, day("2022-03-02"));
    EXPECT_EQ(periodic.tpExameOcup, 1) << "P and T are both periodic";
    EXPECT_EQ(periodic.resAso, 1);
    ASSERT_EQ(periodic.exames.size(), 2u);
    EXPECT_EQ(periodic.exames[0].dtExm, day("2022-03-01"));
    EXPECT_EQ(periodic.exames[0].procRealizado, "0281");
    EXPECT_EQ(periodic.exames[0].obsProc, "Audiometria tonal");
    EXPECT_EQ(periodic.exames[0].ordExame, 2);
    EXPECT_EQ(periodic.exames[0].indResult, 4);
    EXPECT_EQ(periodic.exames[1].obsProc, "CLINICO") << "the nature of the exam when there is no description";
    // The issuing doctor comes from the row's `medicoAso`. The monitor, valid from 2021-01-01,
    // covers the ASO date and fills `respMonit`.
    EXPECT_EQ(periodic.medico.nmMed, "DR CARLOS");
    EXPECT_EQ(periodic.medico.nrCRM, "12345");
    ASSERT_TRUE(periodic.respMonit.has_value());
    EXPECT_EQ(periodic.respMonit->nmResp, "DRA ANA");
    EXPECT_EQ(periodic.respMonit->ufCRM, "MG");

    const S2220& dismissal = std::get<S2220>(got.events[1].content.body);
    EXPECT_EQ(dismissal.tpExameOcup, 9);
    EXPECT_EQ(dismissal.exames.size(), 1u);
}

TEST(EventMappingS2220, AnAsoWithoutDoctorOrProcedureIsRefused) {
    SstRecord ppp = validPpp();
    SstExame noDoctor = exame(1, "2022-03-01", "P", "2022-03-01", "");
    noDoctor.codMedicoAso = 0;
    // Clearing both the code and the doctor leaves the ASO without an issuer.
    noDoctor.medicoAso.reset();
    SstExame strange = exame(2, "2022-04-01", "X", "2022-04-01", "0295");
    ppp.exames = {noDoctor, strange};
    const PppEvents got = mapPppEvents(ppp, {false, true});
    EXPECT_TRUE(got.events.empty());
    // Each ASO is refused separately. The first gathers the missing doctor and the empty
    // procedure, and the second quotes the unknown type "X".
    ASSERT_EQ(got.refused.size(), 2u);
    const QString all = got.refused[0].motivos.join(u' ') + got.refused[1].motivos.join(u' ');
    EXPECT_TRUE(all.contains("sem o médico emitente"));
    EXPECT_TRUE(all.contains("sem o procedimento diagnóstico"));
    EXPECT_TRUE(all.contains("\"X\""));
}

}  // namespace
