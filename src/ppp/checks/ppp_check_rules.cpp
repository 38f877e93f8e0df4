/*
 * Checks one PPP record and returns its findings sorted by item. checkPpp runs the section checks
 * in a fixed order, each writing into one shared Findings collector, then copies in the findings
 * of the form-model, filling-instruction and eSocial rule sets, so that all of them are sorted
 * together. Sections with periods (13, 15, 16, 18) share the checkPeriods template, and each
 * passes a function that names its rows in the Portuguese sentences. Whether exposures are covered
 * by placements or by responsible professionals, and exams by doctors, is decided by coverage()
 * from ppp_periods.h.
 */
#include "ppp/checks/ppp_check_rules.h"

#include "controls/cpf_cnpj.h"
#include "ppp/checks/esocial_check_rules.h"
#include "ppp/checks/filling_rules.h"
#include "ppp/checks/form_model_rules.h"
#include "ppp/checks/ppp_periods.h"

#include <QSet>
#include <algorithm>

namespace {

using L = FindingLevel;

// Keeps findings in the order they were added. sorted() moves each finding out of list_, which
// leaves moved-from entries behind, so checkPpp calls it only once, as its last step.
class Findings {
public:
    void add(L level, const QString& item, const QString& text, std::optional<Section> section = {},
             int rowCode = 0) {
        list_.push_back({level, item, text, section, rowCode});
    }
    // Sorts (itemOrder key, index) pairs by key only, with a stable sort: two "13.1" findings keep
    // the order in which they were added, and only then are the findings moved into the result.
    std::vector<PppFinding> sorted() {
        std::vector<std::pair<int, size_t>> order;
        order.reserve(list_.size());
        for (size_t i = 0; i < list_.size(); ++i) order.emplace_back(itemOrder(list_[i].item), i);
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<PppFinding> out;
        out.reserve(list_.size());
        for (const auto& [key, i] : order) out.push_back(std::move(list_[i]));
        return out;
    }

private:
    std::vector<PppFinding> list_;
};

// Quoting keeps an odd value, such as one with spaces, visibly apart from the sentence around it.
QString quoted(const QString& text) { return u'"' + text + u'"'; }

// Takes only the valid flag of checkDocument's auto-detect mode, so a text passes if it is
// accepted as either kind of document.
bool validCpfCnpj(const QString& text) { return checkDocument(text, CheckDocMode::moAutoDetect).valid; }

// An empty value and a malformed value give different findings, and the empty case never reaches
// the format check. Checks that compare dates run only when both dates are valid, so a missing
// date yields only its own "not informed" finding. A missing dismissal date yields no finding
// here.
void checkMaster(Findings& out, const PppMasterItems& m) {
    if (m.empresaCpfCnpj.isEmpty())
        out.add(L::Erro, "1", QStringLiteral("O CNPJ/CPF da empresa não está informado."));
    else if (!validCpfCnpj(m.empresaCpfCnpj))
        out.add(L::Erro, "1", QStringLiteral("O CNPJ/CPF da empresa %1 não é um CNPJ nem um CPF válido.")
                                  .arg(quoted(m.empresaCpfCnpj)));

    if (m.nome.isEmpty()) out.add(L::Erro, "4", QStringLiteral("O nome do trabalhador não está informado."));
    if (!m.nascimento.isValid())
        out.add(L::Erro, "7", QStringLiteral("A data de nascimento não está informada."));
    // The comparison is exact, so "m" or " M" is reported as not M nor F.
    if (m.sexo.isEmpty())
        out.add(L::Erro, "8", QStringLiteral("O sexo do trabalhador não está informado."));
    else if (m.sexo != u"M" && m.sexo != u"F")
        out.add(L::Erro, "8", QStringLiteral("O sexo %1 do trabalhador não é M nem F.").arg(quoted(m.sexo)));
    if (!m.admissao.isValid())
        out.add(L::Erro, "10", QStringLiteral("A data de admissão não está informada."));
    if (m.nascimento.isValid() && m.admissao.isValid() && m.nascimento > m.admissao)
        out.add(L::Erro, "7", QStringLiteral("A data de nascimento %1 é posterior à admissão em %2.")
                                  .arg(dateText(m.nascimento), dateText(m.admissao)));
    if (m.demissao.isValid() && m.admissao.isValid() && m.demissao < m.admissao)
        out.add(L::Erro, "10", QStringLiteral("A data de demissão %1 é anterior à admissão em %2.")
                                   .arg(dateText(m.demissao), dateText(m.admissao)));
}

// A CAT without a number gets one finding and skips the format check. Its text names the emission
// date when that date is valid, so the user can find the row.
void checkCats(Findings& out, const std::vector<CatRow>& cats) {
    for (const CatRow& c : cats) {
        if (c.numero.isEmpty()) {
            out.add(L::Erro, "12.2",
                    c.emissao.isValid()
                        ? QStringLiteral("A CAT registrada em %1 não tem número.").arg(dateText(c.emissao))
                        : QStringLiteral("Uma CAT não tem número."),
                    Section::Cat, c.codigo);
            continue;
        }
        // Exactly 13 characters, all digits: "2023.000123-4" fails because of its punctuation, and
        // a 12-digit number fails because of its length.
        const bool thirteenDigits =
            c.numero.size() == 13 && std::all_of(c.numero.begin(), c.numero.end(), [](QChar ch) { return ch.isDigit(); });
        if (!thirteenDigits)
            out.add(L::Erro, "12.2", QStringLiteral("O número da CAT %1 não tem 13 dígitos.").arg(quoted(c.numero)),
                    Section::Cat, c.codigo);
    }
}

// How a section names its rows in a sentence ("período de lotação em
// SOLDA"), and at which levels its periods may not overlap.
struct PeriodSection {
    Section section;
    QString item;  // the period's item: "13.1"
    std::optional<L> overlapLevel;
};

// For each row, only the first failing check of missing start and end before start is reported,
// since later checks need a usable period. A row still open after the dismissal and a row ending
// after it are exclusive cases, because the first needs an invalid fim. The overlap pass then
// tests each pair i<j once and ties the finding to the later row, rows[j]; three mutually
// overlapping rows give three findings.
template <class Row>
void checkPeriods(Findings& out, const PeriodSection& s, const std::vector<Row>& rows, const PppMasterItems& m,
                  QString (*name)(const Row&)) {
    for (const Row& r : rows) {
        const QString subject = name(r);
        if (!r.inicio.isValid()) {
            out.add(L::Erro, s.item, QStringLiteral("O %1 não tem data inicial.").arg(subject), s.section, r.codigo);
            continue;
        }
        if (endsBeforeStart(r)) {
            out.add(L::Erro, s.item,
                    QStringLiteral("O %1 termina em %2, antes de começar em %3.")
                        .arg(subject, dateText(r.fim), dateText(r.inicio)),
                    s.section, r.codigo);
            continue;
        }
        if (m.demissao.isValid() && !r.fim.isValid())
            out.add(L::Erro, s.item,
                    QStringLiteral("O %1, %2, continua aberto, mas o trabalhador foi demitido em %3.")
                        .arg(subject, periodText(r), dateText(m.demissao)),
                    s.section, r.codigo);
        else if (m.demissao.isValid() && r.fim > m.demissao)
            out.add(L::Erro, s.item,
                    QStringLiteral("O %1, %2, termina depois da demissão em %3.")
                        .arg(subject, periodText(r), dateText(m.demissao)),
                    s.section, r.codigo);
    }
    // A section passes no level when its periods may overlap, as exposures (15) do.
    if (!s.overlapLevel) return;
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (overlap(rows[i], rows[j]))
                out.add(*s.overlapLevel, s.item,
                        QStringLiteral("O %1, %2, se sobrepõe ao %3, %4.")
                            .arg(name(rows[i]), periodText(rows[i]), name(rows[j]), periodText(rows[j])),
                        s.section, rows[j].codigo);
}

// A row without a sector gets a fixed phrase, since setorNome would leave a gap in the sentence.
QString placementName(const PlacementRow& r) {
    return r.codSetor ? QStringLiteral("período de lotação em %1").arg(r.setorNome)
                      : QStringLiteral("período de lotação sem setor");
}

QString exposureName(const ExposureRow& r) {
    return r.fatorRisco.isEmpty() ? QStringLiteral("período de exposição sem fator de risco")
                                  : QStringLiteral("período de exposição a %1").arg(r.fatorRisco);
}

QString responsavelName(const ProfessionalRow& r) {
    return r.codProfissional ? QStringLiteral("período de %1 nos registros ambientais").arg(r.nome)
                             : QStringLiteral("período sem profissional nos registros ambientais");
}

QString medicoName(const ProfessionalRow& r) {
    return r.codProfissional ? QStringLiteral("período de %1 na monitoração biológica").arg(r.nome)
                             : QStringLiteral("período sem profissional na monitoração biológica");
}

// A PPP with no placements gets one finding with no row code. checkPeriods then runs with overlaps
// as errors, because the worker is in one placement at a time.
void checkPlacements(Findings& out, const PppRecord& ppp) {
    const PppMasterItems& m = ppp.master;
    if (ppp.placements.empty())
        out.add(L::Erro, "13", QStringLiteral("O PPP não tem nenhum período de lotação."), Section::Desc);
    checkPeriods(out, {Section::Desc, "13.1", L::Erro}, ppp.placements, m, placementName);

    // The worker's history begins at his admission: a first placement that
    // begins later leaves the days between them out of the PPP.
    const PlacementRow* first = nullptr;
    // Only rows with a usable period take part in the search, and the earliest start wins.
    // Example: admission 2020-03-01 and first placement 2020-03-10 report the uncovered days from
    // 01/03/2020 to 09/03/2020 (addDays(-1)).
    for (const PlacementRow& r : ppp.placements)
        if (r.inicio.isValid() && !endsBeforeStart(r) && (!first || r.inicio < first->inicio)) first = &r;
    if (first && m.admissao.isValid() && first->inicio > m.admissao)
        out.add(L::Erro, "13.1",
                QStringLiteral("O primeiro período de lotação começa em %1, depois da admissão em %2: de %2 a %3 o PPP "
                               "não tem lotação.")
                    .arg(dateText(first->inicio), dateText(m.admissao), dateText(first->inicio.addDays(-1))),
                Section::Desc, first->codigo);

    // Sector CNPJ and function CBO are each checked once per code, on the first row that has it,
    // so a sector used in five periods gives at most one finding.
    QSet<int> sectorsSeen, functionsSeen;
    for (const PlacementRow& r : ppp.placements) {
        if (r.inicio.isValid() && m.admissao.isValid() && r.inicio < m.admissao)
            out.add(L::Erro, "13.1",
                    QStringLiteral("O %1, %2, começa antes da admissão em %3.")
                        .arg(placementName(r), periodText(r), dateText(m.admissao)),
                    Section::Desc, r.codigo);
        // A row without a sector is reported and never enters sectorsSeen.
        if (!r.codSetor) {
            out.add(L::Erro, "13.3",
                    QStringLiteral("O período de lotação %1 não tem setor; sem ele o período não sai no PPP impresso.")
                        .arg(periodText(r)),
                    Section::Desc, r.codigo);
        } else if (!sectorsSeen.contains(r.codSetor)) {
            sectorsSeen.insert(r.codSetor);
            if (r.setorCpfCnpj.isEmpty())
                out.add(L::Aviso, "13.2", QStringLiteral("O setor %1 não tem CNPJ/CEI.").arg(r.setorNome),
                        Section::Desc, r.codigo);
            else if (!validCpfCnpj(r.setorCpfCnpj))
                out.add(L::Erro, "13.2",
                        QStringLiteral("O CNPJ/CPF %1 do setor %2 não é um CNPJ nem um CPF válido.")
                            .arg(quoted(r.setorCpfCnpj), r.setorNome),
                        Section::Desc, r.codigo);
        }
        // The function check runs whether or not the row has a sector. Code 0 is a key like any
        // other, so rows without a function are checked once together.
        if (functionsSeen.contains(r.codFuncao)) continue;
        functionsSeen.insert(r.codFuncao);
        if (r.cbo.isEmpty())
            out.add(L::Erro, "13.6", QStringLiteral("A função %1 não tem CBO.").arg(r.funcaoNome), Section::Desc,
                    r.codigo);
        else if (!r.cboNaTabela)
            out.add(L::Erro, "13.6",
                    QStringLiteral("O CBO %1 da função %2 não está na tabela CBO.").arg(r.cbo, r.funcaoNome),
                    Section::Desc, r.codigo);
    }
}

// "A", "A e C", "A, C e E".
QString listed(const QStringList& items) {
    // Examples: {} gives "", {"A"} gives "A", and {"A","C","E"} gives "A, C e E".
    if (items.size() < 2) return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + items.last();
}

// An effective EPI is declared so on the conditions of 15.9, each answered
// "S" or "N".
void checkEpiAnswers(Findings& out, const ExposureRow& r) {
    // Index i of respostas159 pairs with kLetters[i]. Anything other than exactly "S" or "N",
    // including an empty answer or "s", counts as unanswered. If all five are missing, the shorter
    // message is used.
    static const QString kLetters[] = {"A", "B", "C", "D", "E"};
    QStringList missing;
    for (size_t i = 0; i < r.respostas159.size(); ++i)
        if (r.respostas159[i] != u"S" && r.respostas159[i] != u"N") missing << kLetters[i];
    if (missing.isEmpty()) return;
    out.add(L::Erro, "15.9",
            missing.size() == int(r.respostas159.size())
                ? QStringLiteral("O %1 tem EPI eficaz \"S\" e nenhuma resposta no item 15.9.").arg(exposureName(r))
                : QStringLiteral("O %1 tem EPI eficaz \"S\" e não responde ao item 15.9 %2.")
                      .arg(exposureName(r), listed(missing)),
            Section::Exposicao, r.codigo);
}

// Overlapping exposures are allowed. The placements are sliced to PeriodRow so that coverage()
// gets the same row type as the responsible professionals and doctors.
void checkExposures(Findings& out, const PppRecord& ppp) {
    checkPeriods(out, {Section::Exposicao, "15.1", std::nullopt}, ppp.exposures, ppp.master, exposureName);
    const std::vector<PeriodRow> placements(ppp.placements.begin(), ppp.placements.end());
    // Coverage is tested only when some placement has a start date; otherwise every exposure would
    // be flagged as outside, and the missing placements are already reported by checkPlacements.
    const bool anyPlacement = std::any_of(placements.begin(), placements.end(),
                                          [](const PeriodRow& p) { return p.inicio.isValid(); });
    for (const ExposureRow& r : ppp.exposures) {
        // Rows without a start, or that end before they start, were reported by checkPeriods and
        // have no period to test.
        if (anyPlacement && r.inicio.isValid() && !endsBeforeStart(r)) {
            const Coverage c = coverage(r, placements);
            if (c == Coverage::Outside)
                out.add(L::Erro, "15.1",
                        QStringLiteral("O %1, %2, está fora de todos os períodos de lotação.")
                            .arg(exposureName(r), periodText(r)),
                        Section::Exposicao, r.codigo);
            else if (c == Coverage::Partly)
                out.add(L::Aviso, "15.1",
                        QStringLiteral("O %1, %2, fica em parte fora dos períodos de lotação.")
                            .arg(exposureName(r), periodText(r)),
                        Section::Exposicao, r.codigo);
        }
        // A missing CA and missing 15.9 answers are independent, so one row with EPI eficaz "S"
        // can get both findings.
        if (r.epiEficaz == u"S" && r.caEpi.isEmpty())
            out.add(L::Erro, "15.8",
                    QStringLiteral("O %1 tem EPI eficaz \"S\" e nenhum CA do EPI.").arg(exposureName(r)),
                    Section::Exposicao, r.codigo);
        if (r.epiEficaz == u"S") checkEpiAnswers(out, r);
    }
}

// The periods of 16 or 18 that name a professional: only those answer for
// anything.
std::vector<PeriodRow> professionalPeriods(const std::vector<ProfessionalRow>& rows) {
    // Rows with codProfissional 0 are dropped; checkProfessionals reports them as rows without a
    // professional.
    std::vector<PeriodRow> periods;
    for (const ProfessionalRow& r : rows)
        if (r.codProfissional) periods.push_back(r);
    return periods;
}

// Every exposure of 15 has someone in 16 answering for its records over the
// whole period.
void checkExposuresHaveResponsaveis(Findings& out, const PppRecord& ppp) {
    // Only exposures with a usable period count; if there are none, the section is not required
    // and nothing is reported.
    std::vector<const ExposureRow*> dated;
    for (const ExposureRow& r : ppp.exposures)
        if (r.inicio.isValid() && !endsBeforeStart(r)) dated.push_back(&r);
    if (dated.empty()) return;
    const std::vector<PeriodRow> responsaveis = professionalPeriods(ppp.responsaveis);
    // With no named professional at all, a single finding replaces one finding per exposure. These
    // findings carry no row code because no single row of 16 is at fault.
    if (responsaveis.empty()) {
        out.add(L::Erro, "16",
                QStringLiteral("O PPP tem exposições a fatores de risco (15) e nenhum responsável pelos registros "
                               "ambientais (16)."),
                Section::Responsavel);
        return;
    }
    for (const ExposureRow* r : dated) {
        const Coverage c = coverage(*r, responsaveis);
        if (c == Coverage::Outside)
            out.add(L::Erro, "16.1",
                    QStringLiteral("Nenhum responsável pelos registros ambientais (16) cobre o %1, %2.")
                        .arg(exposureName(*r), periodText(*r)),
                    Section::Responsavel);
        else if (c == Coverage::Partly)
            out.add(L::Aviso, "16.1",
                    QStringLiteral("O %1, %2, fica em parte sem responsável pelos registros ambientais (16).")
                        .arg(exposureName(*r), periodText(*r)),
                    Section::Responsavel);
    }
}

// Every exam of 17 falls in the period of a doctor of 18.
void checkExamsHaveMedicos(Findings& out, const PppRecord& ppp) {
    // Each exam is tested as a one-day period from its date to the same date. Any result other
    // than Inside counts as uncovered, so an exam needs a doctor whose period includes that day.
    std::vector<const ExamRow*> dated;
    for (const ExamRow& e : ppp.exames)
        if (e.data.isValid()) dated.push_back(&e);
    if (dated.empty()) return;
    const std::vector<PeriodRow> medicos = professionalPeriods(ppp.medicos);
    if (medicos.empty()) {
        out.add(L::Erro, "18",
                QStringLiteral("O PPP tem exames (17) e nenhum responsável pela monitoração biológica (18)."),
                Section::Medico);
        return;
    }
    for (const ExamRow* e : dated)
        if (coverage(PeriodRow{e->codigo, e->data, e->data}, medicos) != Coverage::Inside)
            out.add(L::Erro, "18.1",
                    QStringLiteral("Nenhum responsável pela monitoração biológica (18) cobre o exame de %1.")
                        .arg(dateText(e->data)),
                    Section::Medico);
}

// Items 16 and 18 have the same shape: periods and a professional (whose
// NIT or CPF the model of the form decides: form_model_rules.h).
struct ProfessionalSection {
    Section section;
    QString number;   // "16"
    QString (*name)(const ProfessionalRow&);
};

// Item numbers are built from the section number: "16" gives "16.1" for periods and "16.4" for the
// missing professional.
void checkProfessionals(Findings& out, const ProfessionalSection& s, const std::vector<ProfessionalRow>& rows,
                        const PppMasterItems& m) {
    // Several professionals may answer for the same time; an overlap is
    // worth a look, not a refusal.
    checkPeriods(out, {s.section, s.number + ".1", L::Aviso}, rows, m, s.name);
    for (const ProfessionalRow& r : rows)
        if (!r.codProfissional)
            out.add(L::Erro, s.number + ".4",
                    QStringLiteral("O período %1 não tem profissional legalmente habilitado.").arg(periodText(r)),
                    s.section, r.codigo);
}

}  // namespace

// Section 18 and its exam coverage are checked only when the form model has biological monitoring;
// the other checks run for every model.
std::vector<PppFinding> checkPpp(const PppRecord& ppp, PppFormModel model) {
    Findings out;
    checkMaster(out, ppp.master);
    checkCats(out, ppp.cats);
    checkPlacements(out, ppp);
    checkExposures(out, ppp);
    checkProfessionals(out, {Section::Responsavel, "16", responsavelName}, ppp.responsaveis, ppp.master);
    checkExposuresHaveResponsaveis(out, ppp);
    if (hasMonitoracaoBiologica(model)) {
        checkProfessionals(out, {Section::Medico, "18", medicoName}, ppp.medicos, ppp.master);
        checkExamsHaveMedicos(out, ppp);
    }
    // The findings of the other rule sets are copied into the collector so that sorted() orders
    // them together with this file's findings, keeping each one's level, item, section and row
    // code.
    for (const auto& found : {checkFormModelItems(ppp, model), checkFillingInstructions(ppp, model), checkEsocial(ppp)})
        for (const PppFinding& f : found) out.add(f.level, f.item, f.text, f.section, f.rowCode);
    return out.sorted();
}
