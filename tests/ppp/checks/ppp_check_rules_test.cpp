// The rules of "Verificar PPP", each as a table of cases over one PPP in
// memory: a PPP that passes every rule, changed in one place per case.
#include "controls/nit.h"
#include "ppp/checks/ppp_check_rules.h"
#include "ppp/checks/ppp_periods.h"
#include "ppp/ppp_form_model.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Beside PppFinding, where the test framework looks for it, so a failed
// comparison prints the findings.
void PrintTo(const PppFinding& f, std::ostream* os) {
    *os << levelName(f.level).toStdString() << ' ' << f.item.toStdString() << ' ' << f.text.toStdString();
}

namespace {

using L = FindingLevel;

// Parses day/month/year; any other shape gives an invalid QDate.
QDate d(const char* ddmmyyyy) { return QDate::fromString(QString::fromLatin1(ddmmyyyy), "dd/MM/yyyy"); }

// This CNPJ passes both the company and the sector check. The NIT below is Valid in the CheckNit
// table.
const QString kCnpjValido = QStringLiteral("86.420.975/0001-94");
const QString kNitValido = QStringLiteral("47564696060");

// The sector code goes into the name "SETOR n", which the finding texts quote. The CNPJ is valid
// and the CBO is marked as in the table. A null fim leaves the period open.
PlacementRow placement(int codigo, const char* inicio, const char* fim = nullptr, int setor = 1) {
    PlacementRow p;
    p.codigo = codigo;
    p.inicio = d(inicio);
    if (fim) p.fim = d(fim);
    p.codSetor = setor;
    p.setorNome = QStringLiteral("SETOR %1").arg(setor);
    p.setorCpfCnpj = kCnpjValido;
    p.codFuncao = 1;
    p.funcaoNome = QStringLiteral("SOLDADOR");
    p.cbo = QStringLiteral("724315");
    p.cboNaTabela = true;
    return p;
}

// The exposure is type "F" with an intensity and a technique, not NA. Its effective EPI "S" has a
// CA and all five 15.9 answers "S", which is everything the form asks of an effective EPI.
ExposureRow exposure(int codigo, const char* inicio, const char* fim = nullptr) {
    ExposureRow e;
    e.codigo = codigo;
    e.inicio = d(inicio);
    if (fim) e.fim = d(fim);
    e.tipo = QStringLiteral("F");
    e.fatorRisco = QStringLiteral("RUIDO");
    e.intensidade = QStringLiteral("85 dB(A)");
    e.tecnica = QStringLiteral("NHO 01");
    e.epiEficaz = QStringLiteral("S");
    e.caEpi = QStringLiteral("12345");
    e.respostas159 = {"S", "S", "S", "S", "S"};
    return e;
}

// who sets both codProfissional and the name "PROFISSIONAL n", so rows with the same who are the
// same person. The "said once" cases depend on that. Every row gets the same valid CPF; the NIT
// defaults to a valid one.
ProfessionalRow professional(int codigo, const char* inicio, const char* fim = nullptr, int who = 1,
                             const QString& nit = kNitValido) {
    ProfessionalRow p;
    p.codigo = codigo;
    p.inicio = d(inicio);
    if (fim) p.fim = d(fim);
    p.codProfissional = who;
    p.nome = QStringLiteral("PROFISSIONAL %1").arg(who);
    p.nit = nit;
    p.cpf = QStringLiteral("52998224725");
    return p;
}

// Admitted 01/03/2010, still employed, one open placement since then, one
// exposure inside it, one engineer and one doctor, one admission exam, one
// CAT: nothing to find, on either model of the form.
PppRecord goodPpp() {
    // The good PPP holds what both models ask for: the worker's CPF, the matrícula and the
    // representative's CPF for the model in force, and the NITs for the previous one. It leaves
    // inicioSst unset, so no eSocial finding arises.
    PppRecord p;
    PppMasterItems& m = p.master;
    m.codigo = 172;
    m.nome = QStringLiteral("JOSE DA SILVA");
    m.nit = kNitValido;
    m.cpf = QStringLiteral("39053344705");
    m.matricula = QStringLiteral("172");
    m.nascimento = d("15/07/1985");
    m.sexo = QStringLiteral("M");
    m.admissao = d("01/03/2010");
    m.representanteNit = QStringLiteral("75594709000");
    m.representanteCpf = QStringLiteral("11144477735");
    m.representante = QStringLiteral("MARIA REPRESENTANTE");
    m.empresaCpfCnpj = kCnpjValido;
    m.empresaCnae = QStringLiteral("2599-3/99");
    // The CAT is emitted in 2015, between admission and now, with a 13-digit number.
    p.cats = {{1, d("02/01/2015"), QStringLiteral("1234567890123")}};
    p.placements = {placement(10, "01/03/2010")};
    p.exposures = {exposure(20, "01/03/2010")};
    p.responsaveis = {professional(30, "01/03/2010")};
    // The doctor is who 2 with a NIT of its own, so texts tell "PROFISSIONAL 2" apart from the
    // engineer.
    p.medicos = {professional(40, "01/03/2010", nullptr, 2, QStringLiteral("39825979191"))};
    // Type "A" is an admission exam. Fields not named keep the defaults ExamRow gives them.
    p.exames = {{.codigo = 50, .data = d("01/03/2010"), .tipo = QStringLiteral("A")}};
    return p;
}

// A section of nullopt tells expectFindings to skip both section and rowCode, so a case can give
// only level, item and text.
struct Expected {
    L level;
    QString item;
    QString text;  // the whole sentence
    std::optional<Section> section = std::nullopt;
    int rowCode = 0;
};

struct Case {
    const char* name;
    std::function<void(PppRecord&)> change;
    std::vector<Expected> findings;
};

// The cases of the rules both models share, and of the previous model's
// NITs and biological monitoring.
void expectFindings(const Case& c, PppFormModel model = PppFormModel::Anterior) {
    SCOPED_TRACE(c.name);
    PppRecord ppp = goodPpp();
    c.change(ppp);
    const std::vector<PppFinding> found = checkPpp(ppp, model);
    ASSERT_EQ(found.size(), c.findings.size()) << ::testing::PrintToString(found);
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(levelName(found[i].level), levelName(c.findings[i].level)) << i;
        EXPECT_EQ(found[i].item, c.findings[i].item) << i;
        EXPECT_EQ(found[i].text, c.findings[i].text) << i;
        // When an expected finding names a section, rowCode is checked as well, and 0 then means a
        // finding tied to no row.
        if (c.findings[i].section) {
            EXPECT_EQ(found[i].section, c.findings[i].section) << i;
            EXPECT_EQ(found[i].rowCode, c.findings[i].rowCode) << i;
        }
    }
}

// Dots, dashes and spaces are stripped before the digits are counted. A letter makes the NIT
// NotElevenDigits, while a string of separators only is Empty.
TEST(CheckNit, ElevenDigitsWithTheirCheckDigit) {
    const struct {
        const char* nit;
        NitCheck expected;
    } cases[] = {
        {"47564696060", NitCheck::Valid},      // remainder 0: 11 gives 0
        {"75594709000", NitCheck::Valid},      // remainder 1: 10 gives 0
        {"04047966699", NitCheck::Valid},      // leading zero kept
        {"39825979191", NitCheck::Valid},      // remainder 10: 1
        {"398.25979.19-1", NitCheck::Valid},   // written with separators
        {" 398 2597 9191 ", NitCheck::Valid},
        {"39825979192", NitCheck::WrongCheckDigit},
        {"75594709001", NitCheck::WrongCheckDigit},
        {"93825979191", NitCheck::WrongCheckDigit},  // two digits swapped
        {"3982597919", NitCheck::NotElevenDigits},
        {"398259791910", NitCheck::NotElevenDigits},
        {"3982597919A", NitCheck::NotElevenDigits},
        {"", NitCheck::Empty},
        {" .- ", NitCheck::Empty},
    };
    for (const auto& c : cases) EXPECT_EQ(checkNit(QString::fromLatin1(c.nit)), c.expected) << c.nit;
}

// Checks both models, so every later case that expects nothing on a model relies on this baseline.
TEST(CheckPpp, AGoodPppHasNothingToReport) {
    for (PppFormModel model : {PppFormModel::Vigente2022, PppFormModel::Anterior})
        EXPECT_TRUE(checkPpp(goodPpp(), model).empty())
            << formModelName(model).toStdString() << ::testing::PrintToString(checkPpp(goodPpp(), model));
}

// The company may hold a CNPJ, numeric or alphanumeric in any case, or a CPF. A letter among the
// last two places fails the check digits.
TEST(CheckPpp, CompanyWorkerAndRepresentativeItems) {
    // All these cases run on the previous model, where the worker's NIT and the representative's
    // items 20.1 and 20.2 are asked.
    const Case cases[] = {
        {"company CNPJ with a wrong digit", [](PppRecord& p) { p.master.empresaCpfCnpj = "86.420.975/0001-95"; },
         {{L::Erro, "1", "O CNPJ/CPF da empresa \"86.420.975/0001-95\" não é um CNPJ nem um CPF válido."}}},
        {"company with a CPF", [](PppRecord& p) { p.master.empresaCpfCnpj = "246.813.579-28"; }, {}},
        {"company with an alphanumeric CNPJ", [](PppRecord& p) { p.master.empresaCpfCnpj = "12.ABC.345/01DE-35"; },
         {}},
        {"company with an alphanumeric CNPJ in lower case",
         [](PppRecord& p) { p.master.empresaCpfCnpj = "12abc34501de35"; }, {}},
        {"company with an alphanumeric CNPJ with a wrong digit",
         [](PppRecord& p) { p.master.empresaCpfCnpj = "12.ABC.345/01DE-34"; },
         {{L::Erro, "1", "O CNPJ/CPF da empresa \"12.ABC.345/01DE-34\" não é um CNPJ nem um CPF válido."}}},
        {"company with a letter among the check digits",
         [](PppRecord& p) { p.master.empresaCpfCnpj = "12.ABC.345/01DE-3E"; },
         {{L::Erro, "1", "O CNPJ/CPF da empresa \"12.ABC.345/01DE-3E\" não é um CNPJ nem um CPF válido."}}},
        {"company with a CPF with a wrong digit", [](PppRecord& p) { p.master.empresaCpfCnpj = "24681357929"; },
         {{L::Erro, "1", "O CNPJ/CPF da empresa \"24681357929\" não é um CNPJ nem um CPF válido."}}},
        {"company without CNPJ", [](PppRecord& p) { p.master.empresaCpfCnpj.clear(); },
         {{L::Erro, "1", "O CNPJ/CPF da empresa não está informado."}}},
        {"no name", [](PppRecord& p) { p.master.nome.clear(); },
         {{L::Erro, "4", "O nome do trabalhador não está informado."}}},
        {"no NIT", [](PppRecord& p) { p.master.nit.clear(); },
         {{L::Erro, "6", "O NIT do trabalhador não está informado."}}},
        {"NIT with a wrong digit", [](PppRecord& p) { p.master.nit = "12345678901"; },
         {{L::Erro, "6", "O NIT 12345678901 do trabalhador está errado: o dígito verificador não confere."}}},
        {"NIT too short", [](PppRecord& p) { p.master.nit = "1234"; },
         {{L::Erro, "6", "O NIT \"1234\" do trabalhador não tem 11 dígitos."}}},
        {"no birth date", [](PppRecord& p) { p.master.nascimento = {}; },
         {{L::Erro, "7", "A data de nascimento não está informada."}}},
        {"no sex", [](PppRecord& p) { p.master.sexo.clear(); },
         {{L::Erro, "8", "O sexo do trabalhador não está informado."}}},
        {"sex not M or F", [](PppRecord& p) { p.master.sexo = "X"; },
         {{L::Erro, "8", "O sexo \"X\" do trabalhador não é M nem F."}}},
        {"no admission date: placements are not measured against it", [](PppRecord& p) { p.master.admissao = {}; },
         {{L::Erro, "10", "A data de admissão não está informada."}}},
        {"born after admission", [](PppRecord& p) { p.master.nascimento = d("02/03/2010"); },
         {{L::Erro, "7", "A data de nascimento 02/03/2010 é posterior à admissão em 01/03/2010."}}},
        {"born on the admission day: not after it, but far too young",
         [](PppRecord& p) { p.master.nascimento = d("01/03/2010"); },
         {{L::Erro, "7",
           "O trabalhador tinha 0 anos na admissão em 01/03/2010 (nascido em 01/03/2010): a idade mínima é de 14 "
           "anos."}}},
        {"dismissed before admission", [](PppRecord& p) {
             // Each section's period now ends on 28/02/2010, before it begins. Closing them all on
             // the dismissal keeps "still open" findings out, and the list shows the item order of
             // the rest.
             p.master.demissao = d("28/02/2010");
             // The doctor's period ends before the admission exam, so that exam also has no doctor
             // covering it (18.1).
             p.placements[0].fim = p.exposures[0].fim = p.responsaveis[0].fim = p.medicos[0].fim = d("28/02/2010");
         },
         {{L::Erro, "10", "A data de demissão 28/02/2010 é anterior à admissão em 01/03/2010."},
          {L::Aviso, "12.1", "A CAT registrada em 02/01/2015 é posterior à demissão em 28/02/2010."},
          {L::Erro, "13.1", "O período de lotação em SETOR 1 termina em 28/02/2010, antes de começar em 01/03/2010."},
          {L::Erro, "15.1", "O período de exposição a RUIDO termina em 28/02/2010, antes de começar em 01/03/2010."},
          {L::Erro, "16.1",
           "O período de PROFISSIONAL 1 nos registros ambientais termina em 28/02/2010, antes de começar em "
           "01/03/2010."},
          {L::Erro, "17.1", "O exame de 01/03/2010 é posterior à demissão em 28/02/2010."},
          {L::Erro, "18.1",
           "O período de PROFISSIONAL 2 na monitoração biológica termina em 28/02/2010, antes de começar em "
           "01/03/2010."},
          {L::Erro, "18.1", "Nenhum responsável pela monitoração biológica (18) cobre o exame de 01/03/2010."}}},
        {"no representative NIT", [](PppRecord& p) { p.master.representanteNit.clear(); },
         {{L::Erro, "20.1", "O NIT do representante legal da empresa não está informado."}}},
        {"representative NIT with a wrong digit", [](PppRecord& p) { p.master.representanteNit = "75594709001"; },
         {{L::Erro, "20.1",
           "O NIT 75594709001 do representante legal da empresa está errado: o dígito verificador não confere."}}},
        {"no representative", [](PppRecord& p) { p.master.representante.clear(); },
         {{L::Erro, "20.2", "O nome do representante legal da empresa não está informado."}}},
    };
    // The model is left at its default, Anterior.
    for (const Case& c : cases) expectFindings(c);
}

// Placement periods may not overlap, and the first must start on the admission day. The last must
// close by the dismissal, and each needs a start and a sector.
TEST(CheckPpp, PlacementPeriods) {
    const Case cases[] = {
        {"adjacent periods",
         [](PppRecord& p) { p.placements = {placement(10, "01/03/2010", "31/12/2012"), placement(11, "01/01/2013")}; },
         {}},
        {"periods sharing one day",
         [](PppRecord& p) {
             // Both periods hold 31/12/2012, which is enough to overlap. The finding points at the
             // later row, 11.
             p.placements = {placement(10, "01/03/2010", "31/12/2012"), placement(11, "31/12/2012", nullptr, 2)};
         },
         {{L::Erro, "13.1",
           "O período de lotação em SETOR 1, de 01/03/2010 a 31/12/2012, se sobrepõe ao período de lotação em "
           "SETOR 2, de 31/12/2012 em diante.",
           Section::Desc, 11}}},
        {"a period nested in another",
         [](PppRecord& p) {
             p.placements = {placement(10, "01/03/2010", "31/12/2015"), placement(11, "01/01/2012", "31/12/2012")};
             // Placement 10 now ends in 2015, so the open exposure is closed then too; otherwise
             // it would run past the last placement and add a 15.1 warning.
             p.exposures[0].fim = d("31/12/2015");
         },
         {{L::Erro, "13.1",
           "O período de lotação em SETOR 1, de 01/03/2010 a 31/12/2015, se sobrepõe ao período de lotação em "
           "SETOR 1, de 01/01/2012 a 31/12/2012."}}},
        {"two open periods", [](PppRecord& p) { p.placements = {placement(10, "01/03/2010"), placement(11, "01/01/2020")}; },
         {{L::Erro, "13.1",
           "O período de lotação em SETOR 1, de 01/03/2010 em diante, se sobrepõe ao período de lotação em SETOR 1, "
           "de 01/01/2020 em diante."}}},
        {"end before start", [](PppRecord& p) { p.placements = {placement(10, "10/05/2010", "09/05/2010")}; p.exposures.clear(); },
         {{L::Erro, "13.1", "O período de lotação em SETOR 1 termina em 09/05/2010, antes de começar em 10/05/2010.",
           Section::Desc, 10}}},
        {"no start date", [](PppRecord& p) { p.placements[0].inicio = {}; p.exposures.clear(); },
         {{L::Erro, "13.1", "O período de lotação em SETOR 1 não tem data inicial."}}},
        {"starts before admission", [](PppRecord& p) { p.placements[0].inicio = d("28/02/2010"); },
         {{L::Erro, "13.1",
           "O período de lotação em SETOR 1, de 28/02/2010 em diante, começa antes da admissão em 01/03/2010."}}},
        {"begins after the admission: the days between are missing",
         [](PppRecord& p) { p.placements[0].inicio = p.exposures[0].inicio = d("15/03/2010"); },
         {{L::Erro, "13.1",
           "O primeiro período de lotação começa em 15/03/2010, depois da admissão em 01/03/2010: de 01/03/2010 a "
           "14/03/2010 o PPP não tem lotação.",
           Section::Desc, 10}}},
        {"open with a dismissal date",
         [](PppRecord& p) {
             p.master.demissao = d("30/06/2020");
             // The other sections close on the dismissal day, so only the still-open placement is
             // reported.
             p.exposures[0].fim = p.responsaveis[0].fim = p.medicos[0].fim = d("30/06/2020");
         },
         {{L::Erro, "13.1",
           "O período de lotação em SETOR 1, de 01/03/2010 em diante, continua aberto, mas o trabalhador foi "
           "demitido em 30/06/2020."}}},
        {"ending after the dismissal date",
         [](PppRecord& p) {
             p.master.demissao = d("30/06/2020");
             // 01/07/2020 is one day past the dismissal.
             p.placements[0].fim = d("01/07/2020");
             p.exposures[0].fim = p.responsaveis[0].fim = p.medicos[0].fim = d("30/06/2020");
         },
         {{L::Erro, "13.1",
           "O período de lotação em SETOR 1, de 01/03/2010 a 01/07/2020, termina depois da demissão em "
           "30/06/2020."}}},
        {"ending on the dismissal date",
         [](PppRecord& p) {
             p.master.demissao = d("30/06/2020");
             // Ending on the dismissal day itself is allowed.
             p.placements[0].fim = p.exposures[0].fim = p.responsaveis[0].fim = p.medicos[0].fim = d("30/06/2020");
         },
         {}},
        {"no placement at all", [](PppRecord& p) { p.placements.clear(); },
         {{L::Erro, "13", "O PPP não tem nenhum período de lotação.", Section::Desc, 0}}},
        {"no sector: the printed form leaves the period out",
         [](PppRecord& p) { p.placements[0].codSetor = 0; },
         {{L::Erro, "13.3",
           "O período de lotação de 01/03/2010 em diante não tem setor; sem ele o período não sai no PPP impresso."}}},
    };
    for (const Case& c : cases) expectFindings(c);
}

// An exposure partly outside the placements is a warning; one outside every placement is an error
// tied to its row. An exposure is compared to the union of placements, so two adjacent placements
// count as one.
TEST(CheckPpp, ExposuresAgainstPlacements) {
    const auto twoPlacements = [](PppRecord& p) {
        // The two placements run back to back from 01/03/2010 to 31/12/2014.
        p.placements = {placement(10, "01/03/2010", "31/12/2012"), placement(11, "01/01/2013", "31/12/2014")};
    };
    const Case cases[] = {
        {"inside one placement", [&](PppRecord& p) { twoPlacements(p); p.exposures = {exposure(20, "01/05/2010", "31/05/2010")}; }, {}},
        {"across two adjacent placements",
         [&](PppRecord& p) { twoPlacements(p); p.exposures = {exposure(20, "01/03/2010", "31/12/2014")}; }, {}},
        {"across a gap between placements",
         [&](PppRecord& p) {
             // January 2013 lies between the two placements, so an exposure across it is only
             // partly covered.
             p.placements = {placement(10, "01/03/2010", "31/12/2012"), placement(11, "01/02/2013", "31/12/2014")};
             p.exposures = {exposure(20, "01/03/2010", "31/12/2014")};
         },
         {{L::Aviso, "15.1",
           "O período de exposição a RUIDO, de 01/03/2010 a 31/12/2014, fica em parte fora dos períodos de lotação."}}},
        {"running past the last placement",
         [&](PppRecord& p) { twoPlacements(p); p.exposures = {exposure(20, "01/01/2014")}; },
         {{L::Aviso, "15.1",
           "O período de exposição a RUIDO, de 01/01/2014 em diante, fica em parte fora dos períodos de lotação."}}},
        {"outside every placement",
         [&](PppRecord& p) { twoPlacements(p); p.exposures = {exposure(20, "01/01/2015", "31/01/2015")}; },
         {{L::Erro, "15.1",
           "O período de exposição a RUIDO, de 01/01/2015 a 31/01/2015, está fora de todos os períodos de lotação.",
           Section::Exposicao, 20}}},
        {"open exposure within an open placement", [](PppRecord& p) { p.exposures = {exposure(20, "01/01/2020")}; }, {}},
        {"overlapping exposures are allowed",
         [](PppRecord& p) {
             p.exposures = {exposure(20, "01/03/2010"), exposure(21, "01/03/2010")};
             // The second exposure gets another factor, so it is not taken for the same exposure
             // entered twice.
             p.exposures[1].fatorRisco = QStringLiteral("CALOR");
         },
         {}},
        {"no placement: only that is reported",
         [](PppRecord& p) { p.placements.clear(); },
         {{L::Erro, "13", "O PPP não tem nenhum período de lotação."}}},
        {"effective EPI without CA", [](PppRecord& p) { p.exposures[0].caEpi.clear(); },
         {{L::Erro, "15.8", "O período de exposição a RUIDO tem EPI eficaz \"S\" e nenhum CA do EPI.",
           Section::Exposicao, 20}}},
        {"ineffective EPI without CA", [](PppRecord& p) { p.exposures[0].caEpi.clear(); p.exposures[0].epiEficaz = "N"; }, {}},
        {"exposure still open at dismissal",
         [](PppRecord& p) {
             p.master.demissao = d("30/06/2020");
             // The placement and the responsible close on the dismissal but the exposure stays
             // open. It is reported as still open, partly outside the placements and partly
             // without a responsible: three findings from one change.
             p.placements[0].fim = p.responsaveis[0].fim = p.medicos[0].fim = d("30/06/2020");
         },
         {{L::Erro, "15.1",
           "O período de exposição a RUIDO, de 01/03/2010 em diante, continua aberto, mas o trabalhador foi "
           "demitido em 30/06/2020."},
          {L::Aviso, "15.1",
           "O período de exposição a RUIDO, de 01/03/2010 em diante, fica em parte fora dos períodos de lotação."},
          {L::Aviso, "16.1",
           "O período de exposição a RUIDO, de 01/03/2010 em diante, fica em parte sem responsável pelos "
           "registros ambientais (16)."}}},
    };
    // Same default model as before.
    for (const Case& c : cases) expectFindings(c);
}

// Overlapping professionals in one section are a warning, reported on the later row. A wrong NIT
// in several periods of one person is reported once, on the first row.
TEST(CheckPpp, ResponsibleProfessionalsAndDoctors) {
    const Case cases[] = {
        {"two engineers at the same time",
         [](PppRecord& p) { p.responsaveis.push_back(professional(31, "01/01/2015", nullptr, 3)); },
         {{L::Aviso, "16.1",
           "O período de PROFISSIONAL 1 nos registros ambientais, de 01/03/2010 em diante, se sobrepõe ao período "
           "de PROFISSIONAL 3 nos registros ambientais, de 01/01/2015 em diante.",
           Section::Responsavel, 31}}},
        {"doctors one after the other",
         [](PppRecord& p) {
             // Period 41 starts the day after 40 ends, so they neither overlap nor leave a gap.
             p.medicos = {professional(40, "01/03/2010", "31/12/2014", 2), professional(41, "01/01/2015", nullptr, 3)};
         },
         {}},
        {"doctors overlapping",
         [](PppRecord& p) {
             // The two doctors share 2015 up to 31/12/2015, so they overlap.
             p.medicos = {professional(40, "01/03/2010", "31/12/2015", 2), professional(41, "01/01/2015", nullptr, 3)};
         },
         {{L::Aviso, "18.1",
           "O período de PROFISSIONAL 2 na monitoração biológica, de 01/03/2010 a 31/12/2015, se sobrepõe ao "
           "período de PROFISSIONAL 3 na monitoração biológica, de 01/01/2015 em diante."}}},
        {"engineer's NIT with a wrong digit, in two periods: said once",
         [](PppRecord& p) {
             // Both periods are who 1 with the same wrong NIT, so the finding is given once, on
             // row 30.
             p.responsaveis = {professional(30, "01/03/2010", "31/12/2012", 1, "47564696061"),
                               professional(31, "01/01/2013", nullptr, 1, "47564696061")};
         },
         {{L::Erro, "16.2",
           "O NIT 47564696061 do responsável pelos registros ambientais PROFISSIONAL 1 está errado: o dígito "
           "verificador não confere.",
           Section::Responsavel, 30}}},
        {"doctor without NIT", [](PppRecord& p) { p.medicos[0].nit.clear(); },
         {{L::Aviso, "18.2", "Falta o NIT do responsável pela monitoração biológica PROFISSIONAL 2."}}},
        {"doctor's NIT too long", [](PppRecord& p) { p.medicos[0].nit = "398259791910"; },
         {{L::Erro, "18.2",
           "O NIT \"398259791910\" do responsável pela monitoração biológica PROFISSIONAL 2 não tem 11 dígitos."}}},
        {"a period without its professional, which covers no exposure either",
         [](PppRecord& p) { p.responsaveis[0].codProfissional = 0; },
         {{L::Erro, "16",
           "O PPP tem exposições a fatores de risco (15) e nenhum responsável pelos registros ambientais (16)."},
          {L::Erro, "16.4", "O período de 01/03/2010 em diante não tem profissional legalmente habilitado."}}},
        {"engineer still open at dismissal",
         [](PppRecord& p) {
             p.master.demissao = d("30/06/2020");
             // Every section but the responsibles closes on the dismissal, so only the engineer's
             // open period is reported.
             p.placements[0].fim = p.exposures[0].fim = p.medicos[0].fim = d("30/06/2020");
         },
         {{L::Erro, "16.1",
           "O período de PROFISSIONAL 1 nos registros ambientais, de 01/03/2010 em diante, continua aberto, mas o "
           "trabalhador foi demitido em 30/06/2020."}}},
    };
    for (const Case& c : cases) expectFindings(c);
}

// Who answers for the exposures (16) and the exams (18), and what an
// effective EPI must declare (15.9).
TEST(CheckPpp, ExposuresAndExamsNeedTheirProfessionalsAndEffectiveEpisTheirAnswers) {
    // A whole missing section points at its section with rowCode 0. A partial gap is a warning; a
    // period with no cover at all is an error.
    const QString semEngenheiro = QStringLiteral(
        "O PPP tem exposições a fatores de risco (15) e nenhum responsável pelos registros ambientais (16).");
    const Case cases[] = {
        {"exposures and no engineer", [](PppRecord& p) { p.responsaveis.clear(); },
         {{L::Erro, "16", semEngenheiro, Section::Responsavel, 0}}},
        {"an engineer only from a later date",
         [](PppRecord& p) { p.responsaveis = {professional(30, "01/01/2015")}; },
         {{L::Aviso, "16.1",
           "O período de exposição a RUIDO, de 01/03/2010 em diante, fica em parte sem responsável pelos "
           "registros ambientais (16).",
           Section::Responsavel, 0}}},
        {"an engineer who left before the exposure",
         [](PppRecord& p) {
             // The engineer leaves on 31/12/2011 and the exposure starts on 01/01/2012, so nothing
             // of it is covered.
             p.responsaveis = {professional(30, "01/03/2010", "31/12/2011")};
             p.exposures = {exposure(20, "01/01/2012", "31/12/2012")};
         },
         {{L::Erro, "16.1",
           "Nenhum responsável pelos registros ambientais (16) cobre o período de exposição a RUIDO, de "
           "01/01/2012 a 31/12/2012.",
           Section::Responsavel, 0}}},
        {"engineers one after the other cover it all",
         [](PppRecord& p) {
             // Period 31 starts the day after 30 ends, so between them they cover the open
             // exposure.
             p.responsaveis = {professional(30, "01/03/2010", "31/12/2012"), professional(31, "01/01/2013", nullptr, 3)};
         },
         {}},
        {"no exposure needs no engineer", [](PppRecord& p) { p.exposures.clear(); p.responsaveis.clear(); }, {}},
        {"an exposure without a start is left to its own finding",
         [](PppRecord& p) { p.exposures[0].inicio = QDate(); p.responsaveis.clear(); },
         {{L::Erro, "15.1", "O período de exposição a RUIDO não tem data inicial."}}},

        {"exams and no doctor", [](PppRecord& p) { p.medicos.clear(); },
         {{L::Erro, "18", "O PPP tem exames (17) e nenhum responsável pela monitoração biológica (18).",
           Section::Medico, 0}}},
        {"an exam before the doctor's period",
         [](PppRecord& p) { p.exames.push_back({.codigo = 51, .data = d("28/02/2010"), .tipo = QStringLiteral("A")}); },
         {{L::Erro, "18.1", "Nenhum responsável pela monitoração biológica (18) cobre o exame de 28/02/2010.",
           Section::Medico, 0}}},
        {"an exam on the doctor's last day",
         [](PppRecord& p) {
             p.medicos[0].fim = d("31/12/2014");
             // The end day of the doctor's period counts, so an exam on 31/12/2014 is covered.
             p.exames.push_back({51, d("31/12/2014"), QStringLiteral("D")});
         },
         {}},
        {"an exam without a date, and no doctor",
         [](PppRecord& p) { p.exames = {{50, QDate(), QStringLiteral("P")}}; p.medicos.clear(); }, {}},
        {"no exam needs no doctor", [](PppRecord& p) { p.exames.clear(); p.medicos.clear(); }, {}},

        {"an effective EPI with no answer in 15.9", [](PppRecord& p) { p.exposures[0].respostas159 = {}; },
         {{L::Erro, "15.9", "O período de exposição a RUIDO tem EPI eficaz \"S\" e nenhuma resposta no item 15.9.",
           Section::Exposicao, 20}}},
        {"an effective EPI without B and D",
         [](PppRecord& p) { p.exposures[0].respostas159 = {"S", "", "N", "", "N"}; },
         {{L::Erro, "15.9", "O período de exposição a RUIDO tem EPI eficaz \"S\" e não responde ao item 15.9 B e D.",
           Section::Exposicao, 20}}},
        {"an answer other than S or N is no answer",
         [](PppRecord& p) { p.exposures[0].respostas159 = {"S", "X", "", "N", "N"}; },
         {{L::Erro, "15.9", "O período de exposição a RUIDO tem EPI eficaz \"S\" e não responde ao item 15.9 B e C.",
           Section::Exposicao, 20}}},
        {"three unanswered", [](PppRecord& p) { p.exposures[0].respostas159 = {"S", "", "", "", "N"}; },
         {{L::Erro, "15.9",
           "O período de exposição a RUIDO tem EPI eficaz \"S\" e não responde ao item 15.9 B, C e D."}}},
        {"an ineffective EPI needs no answers",
         [](PppRecord& p) { p.exposures[0].epiEficaz = "N"; p.exposures[0].respostas159 = {}; }, {}},
    };
    for (const Case& c : cases) expectFindings(c);
}

// A CAT number must be exactly 13 digits; a letter fails that as well. A wrong sector CNPJ is an
// error but a missing one only a warning, and a 12-digit number is not accepted.
TEST(CheckPpp, CodesOfTheSections) {
    const Case cases[] = {
        {"CAT number of 12 digits", [](PppRecord& p) { p.cats[0].numero = "123456789012"; },
         {{L::Erro, "12.2", "O número da CAT \"123456789012\" não tem 13 dígitos.", Section::Cat, 1}}},
        {"CAT number of 14 digits", [](PppRecord& p) { p.cats[0].numero = "12345678901234"; },
         {{L::Erro, "12.2", "O número da CAT \"12345678901234\" não tem 13 dígitos."}}},
        {"CAT number with a letter", [](PppRecord& p) { p.cats[0].numero = "123456789012X"; },
         {{L::Erro, "12.2", "O número da CAT \"123456789012X\" não tem 13 dígitos."}}},
        {"CAT without number", [](PppRecord& p) { p.cats[0].numero.clear(); },
         {{L::Erro, "12.2", "A CAT registrada em 02/01/2015 não tem número."}}},
        {"function without CBO", [](PppRecord& p) { p.placements[0].cbo.clear(); p.placements[0].cboNaTabela = false; },
         {{L::Erro, "13.6", "A função SOLDADOR não tem CBO.", Section::Desc, 10}}},
        {"CBO not in the table, in two placements: said once",
         [](PppRecord& p) {
             // Both placements carry the same function and CBO 999999, which is not in the table,
             // and the finding is given once.
             p.placements = {placement(10, "01/03/2010", "31/12/2012"), placement(11, "01/01/2013")};
             for (PlacementRow& r : p.placements) {
                 r.cbo = "999999";
                 r.cboNaTabela = false;
             }
         },
         {{L::Erro, "13.6", "O CBO 999999 da função SOLDADOR não está na tabela CBO."}}},
        {"sector with a wrong CNPJ", [](PppRecord& p) { p.placements[0].setorCpfCnpj = "11.222.333/0001-82"; },
         {{L::Erro, "13.2", "O CNPJ/CPF \"11.222.333/0001-82\" do setor SETOR 1 não é um CNPJ nem um CPF válido."}}},
        {"sector with an alphanumeric CNPJ",
         [](PppRecord& p) { p.placements[0].setorCpfCnpj = "12.ABC.345/0001-88"; }, {}},
        {"sector with an alphanumeric CNPJ with a wrong digit",
         [](PppRecord& p) { p.placements[0].setorCpfCnpj = "12.ABC.345/0001-89"; },
         {{L::Erro, "13.2", "O CNPJ/CPF \"12.ABC.345/0001-89\" do setor SETOR 1 não é um CNPJ nem um CPF válido."}}},
        {"sector with a CEI-like number", [](PppRecord& p) { p.placements[0].setorCpfCnpj = "123456789012"; },
         {{L::Erro, "13.2", "O CNPJ/CPF \"123456789012\" do setor SETOR 1 não é um CNPJ nem um CPF válido."}}},
        {"sector without CNPJ", [](PppRecord& p) { p.placements[0].setorCpfCnpj.clear(); },
         {{L::Aviso, "13.2", "O setor SETOR 1 não tem CNPJ/CEI."}}},
    };
    for (const Case& c : cases) expectFindings(c);
}

// A rule's findings on each model of the form.
struct ModelCase {
    // name is the trace name, change is applied to a fresh good PPP, and the last two fields are
    // the findings each model expects.
    const char* name;
    std::function<void(PppRecord&)> change;
    std::vector<Expected> vigente;
    std::vector<Expected> anterior;
};

// Runs the same change twice, once per model, each time on a new good PPP. An empty list on either
// model is as strict as a full one.
void expectOnBothModels(const ModelCase& c) {
    expectFindings({c.name, c.change, c.vigente}, PppFormModel::Vigente2022);
    expectFindings({c.name, c.change, c.anterior}, PppFormModel::Anterior);
}

// The people each model names: the CPF and the matrícula on the model in
// force, the NIT on the previous one; the doctors only on the previous one.
TEST(CheckPpp, EachModelAsksForTheNumbersItPrints) {
    // The same item number means different things on the two models: on the model in force 18.1
    // and 18.2 are the representative's CPF and name, on the previous one 18.1 is biological
    // monitoring.
    const QString semCpfResponsavel =
        QStringLiteral("O CPF do responsável pelos registros ambientais PROFISSIONAL 1 não está informado.");
    const ModelCase cases[] = {
        {"worker without CPF", [](PppRecord& p) { p.master.cpf.clear(); },
         {{L::Erro, "6", "O CPF do trabalhador não está informado."}}, {}},
        {"worker's CPF with a wrong digit", [](PppRecord& p) { p.master.cpf = "39053344706"; },
         {{L::Erro, "6",
           "O CPF \"39053344706\" do trabalhador não é válido: os dígitos verificadores não conferem."}},
         {}},
        {"worker's CPF written with its mask", [](PppRecord& p) { p.master.cpf = "390.533.447-05"; }, {}, {}},
        {"no matrícula", [](PppRecord& p) { p.master.matricula.clear(); },
         {{L::Erro, "9", "A matrícula do trabalhador no eSocial não está informada."}}, {}},
        {"worker without NIT", [](PppRecord& p) { p.master.nit.clear(); }, {},
         {{L::Erro, "6", "O NIT do trabalhador não está informado."}}},
        {"responsible without CPF, in two periods: said once",
         [](PppRecord& p) {
             // Both periods are who 1 without a CPF, so the finding is given once, on row 30.
             p.responsaveis = {professional(30, "01/03/2010", "31/12/2012"), professional(31, "01/01/2013")};
             for (ProfessionalRow& r : p.responsaveis) r.cpf.clear();
         },
         {{L::Erro, "16.2", semCpfResponsavel, Section::Responsavel, 30}}, {}},
        {"responsible's CPF with a wrong digit", [](PppRecord& p) { p.responsaveis[0].cpf = "52998224724"; },
         {{L::Erro, "16.2",
           "O CPF \"52998224724\" do responsável pelos registros ambientais PROFISSIONAL 1 não é válido: os dígitos "
           "verificadores não conferem."}},
         {}},
        {"responsible without NIT", [](PppRecord& p) { p.responsaveis[0].nit.clear(); }, {},
         {{L::Aviso, "16.2", "Falta o NIT do responsável pelos registros ambientais PROFISSIONAL 1."}}},
        {"representative without CPF", [](PppRecord& p) { p.master.representanteCpf.clear(); },
         {{L::Erro, "18.1", "O CPF do representante legal da empresa não está informado."}}, {}},
        {"representative's CPF with a wrong digit", [](PppRecord& p) { p.master.representanteCpf = "11144477736"; },
         {{L::Erro, "18.1",
           "O CPF \"11144477736\" do representante legal da empresa não é válido: os dígitos verificadores não "
           "conferem."}},
         {}},
        {"representative without NIT", [](PppRecord& p) { p.master.representanteNit.clear(); }, {},
         {{L::Erro, "20.1", "O NIT do representante legal da empresa não está informado."}}},
        {"no representative", [](PppRecord& p) { p.master.representante.clear(); },
         {{L::Erro, "18.2", "O nome do representante legal da empresa não está informado."}},
         {{L::Erro, "20.2", "O nome do representante legal da empresa não está informado."}}},
        {"exams and no doctor", [](PppRecord& p) { p.medicos.clear(); }, {},
         {{L::Erro, "18", "O PPP tem exames (17) e nenhum responsável pela monitoração biológica (18)."}}},
        {"doctor without NIT", [](PppRecord& p) { p.medicos[0].nit.clear(); }, {},
         {{L::Aviso, "18.2", "Falta o NIT do responsável pela monitoração biológica PROFISSIONAL 2."}}},
    };
    // Each case runs on the model in force, then on the previous model.
    for (const ModelCase& c : cases) expectOnBothModels(c);
}

// What the form's filling instructions ask of both models.
TEST(CheckPpp, TheFillingInstructionsOnBothModels) {
    // Dismissed at the end of 2020, every period closed that day.
    const auto dismissed = [](PppRecord& p) {
        // Closes all four kinds of period on the dismissal day, so a case that uses it finds only
        // what it adds.
        p.master.demissao = d("31/12/2020");
        p.placements[0].fim = p.exposures[0].fim = p.responsaveis[0].fim = p.medicos[0].fim = d("31/12/2020");
    };
    // Gives one expected list to both models; found is copied into each field.
    const auto both = [](const char* name, std::function<void(PppRecord&)> change, std::vector<Expected> found) {
        return ModelCase{name, std::move(change), found, found};
    };
    // Both models share these instructions: NA where a value does not apply, a minimum age of 14,
    // a CAT within employment, and the same exposure not entered twice.
    const ModelCase cases[] = {
        both("no CNAE", [](PppRecord& p) { p.master.empresaCnae.clear(); },
             {{L::Erro, "3", "O CNAE da empresa não está informado (Dados da Empresa)."}}),
        both("no intensity", [](PppRecord& p) { p.exposures[0].intensidade.clear(); },
             {{L::Erro, "15.4",
               "O período de exposição a RUIDO, de 01/03/2010 em diante, não tem intensidade/concentração: informe o "
               "valor ou NA.",
               Section::Exposicao, 20}}),
        both("no technique, and no factor either",
             [](PppRecord& p) {
                 p.exposures[0].tecnica.clear();
                 // With no factor the text says "sem fator de risco" instead of naming it.
                 p.exposures[0].fatorRisco.clear();
             },
             {{L::Erro, "15.5",
               "O período de exposição sem fator de risco, de 01/03/2010 em diante, não tem a técnica utilizada: "
               "informe a técnica ou NA.",
               Section::Exposicao, 20}}),
        both("NA in 15.4, 15.5 and 15.8",
             [](PppRecord& p) {
                 // NA is accepted in intensity, technique and CA; as a CA it is not taken for a
                 // non-number.
                 p.exposures[0].intensidade = p.exposures[0].tecnica = p.exposures[0].caEpi = QStringLiteral("NA");
             },
             {}),
        both("13 years old at the admission", [](PppRecord& p) { p.master.nascimento = d("02/03/1996"); },
             {{L::Erro, "7",
               "O trabalhador tinha 13 anos na admissão em 01/03/2010 (nascido em 02/03/1996): a idade mínima é de 14 "
               "anos."}}),
        both("14 years old on the admission day", [](PppRecord& p) { p.master.nascimento = d("01/03/1996"); }, {}),
        both("CAT before the admission", [](PppRecord& p) { p.cats[0].emissao = d("28/02/2010"); },
             {{L::Erro, "12.1", "A CAT registrada em 28/02/2010 é anterior à admissão em 01/03/2010.", Section::Cat,
               1}}),
        both("CAT after the dismissal: an occupational disease may come later",
             [&](PppRecord& p) {
                 dismissed(p);
                 // A CAT after the dismissal is only a warning, unlike a CAT before the admission,
                 // which is an error.
                 p.cats[0].emissao = d("04/01/2021");
             },
             {{L::Aviso, "12.1", "A CAT registrada em 04/01/2021 é posterior à demissão em 31/12/2020.",
               Section::Cat, 1}}),
        both("CAT number of one digit repeated", [](PppRecord& p) { p.cats[0].numero = "0000000000000"; },
             {{L::Erro, "12.2", "O número da CAT \"0000000000000\" é um só algarismo repetido.", Section::Cat, 1}}),
        both("CA with a letter", [](PppRecord& p) { p.exposures[0].caEpi = "12A45"; },
             {{L::Erro, "15.8",
               "O CA \"12A45\" do período de exposição a RUIDO, de 01/03/2010 em diante, não é um número.",
               Section::Exposicao, 20}}),
        both("an exposure before the admission", [](PppRecord& p) { p.exposures[0].inicio = d("01/01/2010"); },
             {{L::Aviso, "15.1",
               "O período de exposição a RUIDO, de 01/01/2010 em diante, fica em parte fora dos períodos de lotação."},
              {L::Erro, "15.1",
               "O período de exposição a RUIDO, de 01/01/2010 em diante, começa antes da admissão em 01/03/2010.",
               Section::Exposicao, 20},
              {L::Aviso, "16.1",
               "O período de exposição a RUIDO, de 01/01/2010 em diante, fica em parte sem responsável pelos "
               "registros ambientais (16)."}}),
        both("a responsible from before the admission", [](PppRecord& p) { p.responsaveis[0].inicio = d("01/01/2010"); },
             {{L::Aviso, "16.1",
               "O período de PROFISSIONAL 1 nos registros ambientais, de 01/01/2010 em diante, começa antes da "
               "admissão em 01/03/2010.",
               Section::Responsavel, 30}}),
        both("the same exposure twice",
             [](PppRecord& p) { p.exposures = {exposure(20, "01/03/2010"), exposure(21, "01/03/2010")}; },
             {{L::Aviso, "15",
               "O período de exposição a RUIDO, de 01/03/2010 em diante, está lançado duas vezes, com os mesmos valores.",
               Section::Exposicao, 21}}),
        both("the same exposure with another CA",
             [](PppRecord& p) {
                 p.exposures = {exposure(20, "01/03/2010"), exposure(21, "01/03/2010")};
                 // Only the CA differs, and that is enough for the rows not to be taken as the
                 // same exposure entered twice.
                 p.exposures[1].caEpi = QStringLiteral("54321");
             },
             {}),
        // The exams and doctors print on the previous model only.
        {"a doctor from before the admission", [](PppRecord& p) { p.medicos[0].inicio = d("01/01/2010"); }, {},
         {{L::Aviso, "18.1",
           "O período de PROFISSIONAL 2 na monitoração biológica, de 01/01/2010 em diante, começa antes da admissão "
           "em 01/03/2010.",
           Section::Medico, 40}}},
        {"a periodic exam before the admission",
         [](PppRecord& p) { p.exames.push_back({.codigo = 51, .data = d("01/02/2010"), .tipo = QStringLiteral("1")}); },
         {},
         {{L::Erro, "17.1", "O exame de 01/02/2010 é anterior à admissão em 01/03/2010 e não é admissional.",
           Section::Exame, 51},
          {L::Erro, "18.1", "Nenhum responsável pela monitoração biológica (18) cobre o exame de 01/02/2010."}}},
        {"the admission exam a few days before",
         [](PppRecord& p) {
             // The admission exam ("A") on 25/02/2010 gives no 17.1 finding. The doctor's period
             // moved to that day is only a warning for starting before the admission.
             p.exames[0].data = d("25/02/2010");
             p.medicos[0].inicio = d("25/02/2010");
         },
         {},
         {{L::Aviso, "18.1",
           "O período de PROFISSIONAL 2 na monitoração biológica, de 25/02/2010 em diante, começa antes da admissão "
           "em 01/03/2010."}}},
        {"an exam after the dismissal",
         [&](PppRecord& p) {
             dismissed(p);
             // The exam of 05/01/2021 falls after the dismissal and after every doctor's period,
             // which the dismissal closed.
             p.exames.push_back({.codigo = 51, .data = d("05/01/2021"), .tipo = QStringLiteral("D")});
         },
         {},
         {{L::Erro, "17.1", "O exame de 05/01/2021 é posterior à demissão em 31/12/2020.", Section::Exame, 51},
          {L::Erro, "18.1", "Nenhum responsável pela monitoração biológica (18) cobre o exame de 05/01/2021."}}},
    };
    // Same two-model run as the previous table.
    for (const ModelCase& c : cases) expectOnBothModels(c);
}

// The faults are set out of item order, yet the findings come back sorted by itemOrder. That order
// compares item numbers part by part as numbers, so "6" comes before "13" and "13.6" before
// "13.10", which string order would reverse.
TEST(CheckPpp, FindingsFollowTheFormsItemOrder) {
    PppRecord p = goodPpp();
    // A one-digit NIT gives 18.2 (not 11 digits), and a one-digit CAT number gives 12.2.
    p.medicos[0].nit = "1";
    p.placements[0].cbo.clear();
    p.master.representante.clear();
    p.master.nit.clear();
    p.cats[0].numero = "1";
    QStringList items;
    for (const PppFinding& f : checkPpp(p, PppFormModel::Anterior)) items << f.item;
    EXPECT_EQ(items, (QStringList{"6", "12.2", "13.6", "18.2", "20.2"}));
    EXPECT_LT(itemOrder("6"), itemOrder("13"));
    EXPECT_LT(itemOrder("13"), itemOrder("13.1"));
    EXPECT_LT(itemOrder("13.6"), itemOrder("13.10"));
    EXPECT_LT(itemOrder("13.10"), itemOrder("20.1"));
}

}  // namespace
