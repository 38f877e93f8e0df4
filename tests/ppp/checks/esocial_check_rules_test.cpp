// The eSocial rules of "Verificar PPP", each as a table of cases over one PPP
// in memory: a PPP whose events could be made as they are, changed in one
// place per case.
#include "ppp/checks/esocial_check_rules.h"
#include "ppp/checks/ppp_check_rules.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace {

using L = FindingLevel;

// Parses a date written day/month/year. A string in any other shape gives an invalid QDate, the
// same value that `{}` gives to a date left empty.
QDate day(const char* ddmmyyyy) { return QDate::fromString(QString::fromLatin1(ddmmyyyy), "dd/MM/yyyy"); }

// This is the worker's CPF in the good PPP. It passes the check-digit rule, since the good PPP
// yields no finding, and the "wrong check digit" case differs from it only in the last digit.
const QString kCpfValido = QStringLiteral("52998224725");

// Builds an exposure that meets every S-2240 rule: it has an agent code, assessment type "1"
// (quantitative) with intensity, unit and technique, and EPI use "2" with a CA. A null fim leaves
// the end invalid, so the period reads "em diante" and stays in force.
ExposureRow ruido(int codigo, const char* inicio, const char* fim = nullptr) {
    ExposureRow e;
    e.codigo = codigo;
    e.inicio = day(inicio);
    if (fim) e.fim = day(fim);
    e.fatorRisco = QStringLiteral("RUIDO");
    // The form's EPI fields are filled as well, but only what checkEsocial reads decides the cases
    // in this file.
    e.epiEficaz = QStringLiteral("S");
    e.caEpi = QStringLiteral("12345");
    e.codAgnoc = QStringLiteral("02.01.001");
    e.tpAval = QStringLiteral("1");
    // These two flags stand for the intensity and the unit; the reader test sets them from
    // int_conc and un_med.
    e.temIntensidade = true;
    e.temUnidade = true;
    e.tecMedicao = QStringLiteral("NHO 01");
    e.utilizEpi = QStringLiteral("2");
    return e;
}

// Builds a professional row with a CPF and a council number, the two things the responsible rule
// asks for. codProfissional 1 makes the period name someone.
ProfessionalRow engenheiro(int codigo, const char* inicio) {
    ProfessionalRow p;
    p.codigo = codigo;
    p.inicio = day(inicio);
    p.codProfissional = 1;
    p.nome = QStringLiteral("ENG PAULA");
    p.cpf = QStringLiteral("01234567890");
    p.numeroConselho = QStringLiteral("123456");
    return p;
}

// Builds an exam with its procedure (default "0295"), an ASO dated the exam day and a doctor with
// code, name and CRM, so none of the S-2220 rules fire. Passing "" as procedure gives an empty
// code.
ExamRow exame(int codigo, const char* data, const char* procedimento = "0295") {
    ExamRow e;
    e.codigo = codigo;
    e.data = day(data);
    e.codProcedimento = QString::fromLatin1(procedimento);
    // The ASO date starts out equal to the exam date; the "no ASO date" cases clear it afterwards.
    e.dataAso = e.data;
    e.codMedicoAso = 1;
    e.medicoAsoNome = QStringLiteral("DR CARLOS");
    e.medicoAsoCrm = QStringLiteral("45678");
    return e;
}

// Events due from 01/01/2022 for a worker admitted in 2010 and still
// employed; an exposure, a responsible and an exam in force since then.
PppRecord esocialGoodPpp() {
    // Only inicioSst makes the eSocial rules run at all. Exposure and responsible open in 2010 and
    // never close, so they are still in force on 01/01/2022; the exam of 10/02/2023 falls after
    // that start.
    PppRecord p;
    PppMasterItems& m = p.master;
    m.codigo = 7;
    m.nome = QStringLiteral("JOSE DA SILVA");
    m.admissao = day("01/03/2010");
    m.cpf = kCpfValido;
    m.matricula = QStringLiteral("7");
    m.inicioSst = day("01/01/2022");
    p.exposures = {ruido(20, "01/03/2010")};
    p.responsaveis = {engenheiro(30, "01/03/2010")};
    p.exames = {exame(40, "10/02/2023")};
    return p;
}

// One expected finding. Unlike the form's rules test, section and rowCode are compared in every
// case, so a finding tied to no row must expect nullopt and 0.
struct EsocialExpected {
    L level;
    QString item;
    QString text;
    std::optional<Section> section = std::nullopt;
    int rowCode = 0;
};

// change is applied to a fresh good PPP; findings lists what checkEsocial must return, in its
// order.
struct EsocialCase {
    const char* name;
    std::function<void(PppRecord&)> change;
    std::vector<EsocialExpected> findings;
};

// Each case starts from its own copy of the good PPP, so a change never carries into the next
// case. The count is asserted first; on a mismatch the lambda prints every finding found as item
// and text. Only then are the findings compared pair by pair, which makes their order part of each
// case.
void expectEsocialFindings(const std::vector<EsocialCase>& cases) {
    for (const EsocialCase& c : cases) {
        // Names the case in every failure reported below it.
        SCOPED_TRACE(c.name);
        PppRecord ppp = esocialGoodPpp();
        c.change(ppp);
        // Calls checkEsocial alone, without the form's rules, so each case expects only eSocial
        // findings.
        const std::vector<PppFinding> found = checkEsocial(ppp);
        ASSERT_EQ(found.size(), c.findings.size()) << [&] {
            std::string s;
            for (const PppFinding& f : found) s += (f.item + u' ' + f.text).toStdString() + '\n';
            return s;
        }();
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(levelName(found[i].level), levelName(c.findings[i].level)) << i;
            EXPECT_EQ(found[i].item, c.findings[i].item) << i;
            EXPECT_EQ(found[i].text, c.findings[i].text) << i;
            EXPECT_EQ(found[i].section, c.findings[i].section) << i;
            EXPECT_EQ(found[i].rowCode, c.findings[i].rowCode) << i;
        }
    }
}

}  // namespace

// This is the baseline for every table: since the good PPP gives nothing, any finding a case
// expects comes from its one change.
TEST(EsocialCheck, AGoodPppHasNothingToFind) { EXPECT_TRUE(checkEsocial(esocialGoodPpp()).empty()); }

// The rules look only at what the events are due for: nothing before the
// company says from when, nothing of a worker dismissed before that day, no
// period that ended and no exam done before it.
TEST(EsocialCheck, OnlyWhatTheEventsAreDueForIsLookedAt) {
    // Makes three faults that would each give a finding if the events were due: the worker's CPF,
    // the exposure's agent and the exam's procedure. The cases add a change that takes them out of
    // what is due and expect nothing.
    const auto broken = [](PppRecord& p) {
        p.master.cpf.clear();
        p.exposures[0].codAgnoc.clear();
        p.exames[0].codProcedimento.clear();
    };
    // Without inicioSst nothing is due, so not even the worker's missing CPF is reported.
    expectEsocialFindings({
        {"no start date given", [&](PppRecord& p) { broken(p); p.master.inicioSst = {}; }, {}},
        {"dismissed before the start",
         [&](PppRecord& p) {
             broken(p);
             // The dismissal falls on the day before the start on 01/01/2022, so nothing of this
             // worker is due.
             p.master.demissao = day("31/12/2021");
         },
         {}},
        {"history before the start, on paper",
         [](PppRecord& p) {
             // The exposure closes on 31/12/2021 and the exam is done that day, both before the
             // start, so the missing agent, procedure and ASO doctor go unreported.
             p.exposures[0] = ruido(20, "01/03/2010", "31/12/2021");
             p.exposures[0].codAgnoc.clear();
             p.exames[0] = exame(40, "31/12/2021", "");
             p.exames[0].codMedicoAso = 0;
             // With every exposure ended before the start, the still-open responsible's missing
             // CPF gives no finding either.
             p.responsaveis[0].cpf.clear();
         },
         {}},
        {"dismissed on the start day: the events are due",
         [](PppRecord& p) {
             // A dismissal on the start day itself leaves the events due: the day counts, so the
             // missing CPF is reported.
             p.master.demissao = day("01/01/2022");
             p.master.cpf.clear();
         },
         {{L::Erro, "CPF",
           "eSocial: o CPF do trabalhador não está informado; sem ele os eventos S-2240 e S-2220 não podem ser "
           "gerados."}}},
    });
}

// A cleared CPF and a malformed one get different texts. A 10-digit CPF gets the same check-digit
// text as a wrong digit, not a separate length text.
TEST(EsocialCheck, TheWorkersCpfIsThereAndHoldsItsCheckDigits) {
    expectEsocialFindings({
        {"missing", [](PppRecord& p) { p.master.cpf.clear(); },
         {{L::Erro, "CPF",
           "eSocial: o CPF do trabalhador não está informado; sem ele os eventos S-2240 e S-2220 não podem ser "
           "gerados."}}},
        {"wrong check digit", [](PppRecord& p) { p.master.cpf = QStringLiteral("52998224726"); },
         {{L::Erro, "CPF", "eSocial: o CPF do trabalhador \"52998224726\" não é válido (dígitos verificadores)."}}},
        {"too short", [](PppRecord& p) { p.master.cpf = QStringLiteral("5299822472"); },
         {{L::Erro, "CPF", "eSocial: o CPF do trabalhador \"5299822472\" não é válido (dígitos verificadores)."}}},
    });
}

// An exposure is in force when it is open or ends on or after the start. Its finding carries the
// exposure section and the row's code.
TEST(EsocialCheck, EveryExposureInForceNamesItsAgent) {
    expectEsocialFindings({
        {"open since before the start",
         [](PppRecord& p) { p.exposures[0].codAgnoc.clear(); },
         {{L::Erro, "15.3",
           "eSocial (S-2240): a exposição a RUIDO de 01/03/2010 em diante não tem o agente nocivo da Tabela 24.",
           Section::Exposicao, 20}}},
        {"ending on the start day",
         [](PppRecord& p) {
             // Row code 21 shows that the finding points at this row. Ending on 01/01/2022, the
             // start day, the period is still in force.
             p.exposures[0] = ruido(21, "01/03/2010", "01/01/2022");
             p.exposures[0].codAgnoc.clear();
             // With fatorRisco empty, the text names the period by its dates instead of "a
             // exposição a RUIDO".
             p.exposures[0].fatorRisco.clear();
         },
         {{L::Erro, "15.3",
           "eSocial (S-2240): o período de exposição de 01/03/2010 a 01/01/2022 não tem o agente nocivo da "
           "Tabela 24.",
           Section::Exposicao, 21}}},
        {"no harmful agent, alone", [](PppRecord& p) { p.exposures[0] = ruido(20, "01/03/2010");
                                                       p.exposures[0].codAgnoc = QStringLiteral("09.01.001");
                                                       // With agent code 09.01.001 and no assessment type
                                                       // the row gives no finding, so the assessment-type
                                                       // rule does not apply to this code.
                                                       p.exposures[0].tpAval.clear(); },
         {}},
    });
}

// The warning falls on the 09.01.001 row and quotes the other row's agent code and its period.
TEST(EsocialCheck, NoHarmfulAgentIsNeverDeclaredBesideAnother) {
    // This row holds only its code, its dates and agent 09.01.001, with no factor and no
    // assessment, like a row that declares no harmful agent.
    const auto semAgente = [](int codigo, const char* inicio, const char* fim) {
        ExposureRow e;
        e.codigo = codigo;
        e.inicio = day(inicio);
        if (fim) e.fim = day(fim);
        e.codAgnoc = QStringLiteral("09.01.001");
        return e;
    };
    expectEsocialFindings({
        {"overlapping another agent",
         [&](PppRecord& p) { p.exposures.push_back(semAgente(22, "01/06/2022", nullptr)); },
         {{L::Aviso, "15.3",
           "eSocial (S-2240): o período de 01/06/2022 em diante declara \"ausência de agente nocivo\" (09.01.001) e "
           "também o agente 02.01.001 (a exposição a RUIDO de 01/03/2010 em diante).",
           Section::Exposicao, 22}}},
        {"after the other agent ended",
         [&](PppRecord& p) {
             // The RUIDO row now ends the day before the new row begins, so the two no longer
             // overlap and nothing is reported.
             p.exposures[0].fim = day("31/05/2022");
             p.exposures.push_back(semAgente(22, "01/06/2022", nullptr));
         },
         {}},
    });
}

// Assessment type "1" is treated as quantitative. A missing intensity, unit, technique or, for
// some agent codes, tolerance limit is a warning under 15.4. A missing description for a substance
// group falls under 15.3.
TEST(EsocialCheck, AQuantitativeAssessmentSaysWhatWasMeasuredAndHow) {
    expectEsocialFindings({
        {"no assessment type", [](PppRecord& p) { p.exposures[0].tpAval.clear(); },
         {{L::Aviso, "15.4",
           "eSocial (S-2240): a exposição a RUIDO de 01/03/2010 em diante (agente 02.01.001) não tem o tipo de "
           "avaliação.",
           Section::Exposicao, 20}}},
        {"qualitative needs no numbers",
         [](PppRecord& p) {
             ExposureRow& e = p.exposures[0];
             // Type "2" drops every measurement requirement: with intensity, unit and technique
             // all gone, the row still gives nothing.
             e.tpAval = QStringLiteral("2");
             e.temIntensidade = e.temUnidade = false;
             e.tecMedicao.clear();
         },
         {}},
        {"no intensity", [](PppRecord& p) { p.exposures[0].temIntensidade = false; },
         {{L::Aviso, "15.4",
           "eSocial (S-2240): a exposição a RUIDO de 01/03/2010 em diante tem avaliação quantitativa sem a "
           "intensidade/concentração.",
           Section::Exposicao, 20}}},
        {"no unit nor technique",
         [](PppRecord& p) {
             // Two gaps in one row give a single finding that joins them with "e", not two
             // findings.
             p.exposures[0].temUnidade = false;
             p.exposures[0].tecMedicao.clear();
         },
         {{L::Aviso, "15.4",
           "eSocial (S-2240): a exposição a RUIDO de 01/03/2010 em diante tem avaliação quantitativa sem a unidade "
           "de medida e a técnica de medição.",
           Section::Exposicao, 20}}},
        {"heat wants its tolerance limit",
         [](PppRecord& p) { p.exposures[0].codAgnoc = QStringLiteral("02.01.014"); },
         {{L::Aviso, "15.4",
           "eSocial (S-2240): a exposição a RUIDO de 01/03/2010 em diante tem avaliação quantitativa sem o limite "
           "de tolerância.",
           Section::Exposicao, 20}}},
        {"a group of substances wants its description",
         [](PppRecord& p) {
             // temLimite is set so that only the description is lacking. The text puts the agent
             // code after the period, unlike the tolerance-limit text.
             p.exposures[0].codAgnoc = QStringLiteral("01.18.001");
             p.exposures[0].temLimite = true;
         },
         {{L::Aviso, "15.3",
           "eSocial (S-2240): a exposição a RUIDO de 01/03/2010 em diante (agente 01.18.001) não tem a descrição do "
           "agente, que o evento pede para este código.",
           Section::Exposicao, 20}}},
        {"a group of substances described",
         [](PppRecord& p) {
             p.exposures[0].codAgnoc = QStringLiteral("01.18.001");
             p.exposures[0].temLimite = true;
             // A description is enough to satisfy the substance-group code.
             p.exposures[0].dscAgnoc = QStringLiteral("SILICA CRISTALIZADA");
         },
         {}},
        {"heat with its limit",
         [](PppRecord& p) {
             p.exposures[0].codAgnoc = QStringLiteral("02.01.014");
             // The same heat code with temLimite set passes. The good row's code, 02.01.001, gives
             // no limit finding, so the limit is asked only of some codes.
             p.exposures[0].temLimite = true;
         },
         {}},
    });
}

// EPI use "2" with no CA gives a warning; use "1" with no CA gives nothing, so the CA is asked
// only of an EPI that is used.
TEST(EsocialCheck, AnEpiInUseHasItsCa) {
    expectEsocialFindings({
        {"used without CA", [](PppRecord& p) { p.exposures[0].caEpi.clear(); },
         {{L::Aviso, "15.8", "eSocial (S-2240): a exposição a RUIDO de 01/03/2010 em diante tem EPI utilizado e "
                             "nenhum CA do EPI.",
           Section::Exposicao, 20}}},
        {"not used, no CA",
         [](PppRecord& p) {
             p.exposures[0].caEpi.clear();
             p.exposures[0].utilizEpi = QStringLiteral("1");
         },
         {}},
    });
}

// A missing or invalid responsible CPF is an error; a missing council number is only a warning.
// All three findings point at row 30.
TEST(EsocialCheck, TheResponsibleOfAPeriodHasACpfAndACouncilNumber) {
    expectEsocialFindings({
        {"no CPF", [](PppRecord& p) { p.responsaveis[0].cpf.clear(); },
         {{L::Erro, "16",
           "eSocial (S-2240): o responsável pelos registros ambientais ENG PAULA não tem CPF (Cadastro de "
           "Responsáveis).",
           Section::Responsavel, 30}}},
        {"CPF wrong", [](PppRecord& p) { p.responsaveis[0].cpf = QStringLiteral("01234567891"); },
         {{L::Erro, "16",
           "eSocial (S-2240): o CPF \"01234567891\" do responsável pelos registros ambientais ENG PAULA não é "
           "válido.",
           Section::Responsavel, 30}}},
        {"no council number", [](PppRecord& p) { p.responsaveis[0].numeroConselho.clear(); },
         {{L::Aviso, "16",
           "eSocial (S-2240): o responsável pelos registros ambientais ENG PAULA não tem o número de inscrição no "
           "órgão de classe (Cadastro de Responsáveis).",
           Section::Responsavel, 30}}},
        {"a responsible of the paper years only",
         [](PppRecord& p) {
             // The only responsible now ends on 31/12/2021. With nobody in force from the start,
             // one finding with rowCode 0 takes the place of the CPF finding for this row.
             p.responsaveis[0].fim = day("31/12/2021");
             p.responsaveis[0].cpf.clear();
         },
         {{L::Erro, "16",
           "eSocial (S-2240): nenhum responsável pelos registros ambientais responde pelo período a partir de "
           "01/01/2022.",
           Section::Responsavel, 0}}},
    });
}

// An exam on or after the start needs a procedure, an ASO date and an ASO doctor, each an error. A
// doctor without CRM is only a warning.
TEST(EsocialCheck, AnExamSinceTheStartHasItsProcedureAsoAndDoctor) {
    // The procedure text leaves out the code it lacks. The others put the code right after
    // "exame".
    expectEsocialFindings({
        {"no procedure", [](PppRecord& p) { p.exames[0].codProcedimento.clear(); },
         {{L::Erro, "17", "eSocial (S-2220): o exame de 10/02/2023 não tem o procedimento da Tabela 27.",
           Section::Exame, 40}}},
        {"no ASO date", [](PppRecord& p) { p.exames[0].dataAso = {}; },
         {{L::Erro, "17", "eSocial (S-2220): o exame 0295 de 10/02/2023 não tem a data do ASO.", Section::Exame,
           40}}},
        {"no doctor", [](PppRecord& p) { p.exames[0].codMedicoAso = 0; },
         {{L::Erro, "17", "eSocial (S-2220): o exame 0295 de 10/02/2023 não tem o médico que assinou o ASO.",
           Section::Exame, 40}}},
        {"a doctor without CRM", [](PppRecord& p) { p.exames[0].medicoAsoCrm.clear(); },
         {{L::Aviso, "17",
           "eSocial (S-2220): o médico DR CARLOS, que assinou o ASO do exame 0295 de 10/02/2023, não tem o número "
           "no CRM (Cadastro de Médico).",
           Section::Exame, 40}}},
        {"an exam on the start day counts",
         [](PppRecord& p) {
             // The exam falls on the start day 01/01/2022, so it counts; code 41 checks that
             // rowCode follows the row.
             p.exames[0] = exame(41, "01/01/2022");
             p.exames[0].dataAso = {};
         },
         {{L::Erro, "17", "eSocial (S-2220): o exame 0295 de 01/01/2022 não tem a data do ASO.", Section::Exame,
           41}}},
    });
}

// Procedure "0281" (audiometry) needs resultadoIndicado. "0295" needs no result at all.
TEST(EsocialCheck, AnAudiometryIndicatesItsResult) {
    expectEsocialFindings({
        {"without indication", [](PppRecord& p) { p.exames[0] = exame(42, "10/02/2023", "0281"); },
         {{L::Aviso, "17.5",
           "eSocial (S-2220): a audiometria de 10/02/2023 não tem a indicação do resultado (Normal, Alterado, "
           "Estável ou Agravamento).",
           Section::Exame, 42}}},
        {"with one",
         [](PppRecord& p) {
             p.exames[0] = exame(42, "10/02/2023", "0281");
             // Any indication counts; the reader test shows which result columns set this flag.
             p.exames[0].resultadoIndicado = true;
         },
         {}},
        {"another procedure needs none", [](PppRecord& p) { p.exames[0] = exame(42, "10/02/2023", "0295"); }, {}},
    });
}

// "Verificar PPP" lists them with the form's findings, the CPF first.
TEST(EsocialCheck, TheCheckOfAPppListsThemInItsOrder) {
    // Clearing the CPF on this model also brings the form's own item-6 CPF finding. Yet the first
    // finding of the whole list is the eSocial one with item "CPF".
    PppRecord ppp = esocialGoodPpp();
    ppp.master.cpf.clear();
    ppp.exames[0].codMedicoAso = 0;
    // checkPpp on the model in force puts the eSocial findings among the form's. They are picked
    // out by their text prefix, since their items ("CPF", "17") look like the form's own.
    const std::vector<PppFinding> found = checkPpp(ppp, PppFormModel::Vigente2022);
    QStringList esocial;
    for (const PppFinding& f : found)
        if (f.text.startsWith(u"eSocial")) esocial << f.item;
    EXPECT_EQ(esocial, (QStringList{"CPF", "17"}));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().item, QStringLiteral("CPF"));
}
