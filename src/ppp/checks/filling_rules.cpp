/*
 * Checks one PPP against the form's filling instructions that other rules leave out: the company
 * CNAE, the worker's age at admission, CAT dates and numbers, exposure items 15.1 to 15.8 and
 * repeated rows, and the start dates of professionals' periods. FillingFindings holds the record
 * and the chosen model, and run calls each check once, appending its findings in that order. Date
 * rules compare against the master's admission and dismissal and stay silent when either date, or
 * the row's own date, is missing. The doctor and exam rules run only when hasMonitoracaoBiologica
 * is true for the model.
 */
#include "ppp/checks/filling_rules.h"

#include "ppp/checks/ppp_periods.h"

#include <algorithm>
#include <tuple>

namespace {

using L = FindingLevel;

// The youngest a worker may be admitted (Constituição, art. 7º, XXXIII: from
// 14 as an apprentice).
constexpr int kIdadeMinima = 14;

class FillingFindings {
public:
    FillingFindings(const PppRecord& ppp, PppFormModel model) : ppp_(ppp), m_(ppp.master), model_(model) {}

    std::vector<PppFinding> run() {
        if (m_.empresaCnae.isEmpty())
            add(L::Erro, QStringLiteral("3"), QStringLiteral("O CNAE da empresa não está informado (Dados da Empresa)."));
        checkAge();
        checkCats();
        checkExposures();
        checkProfessionalStarts(ppp_.responsaveis, QStringLiteral("16.1"), Section::Responsavel,
                                QStringLiteral("nos registros ambientais"));
        if (hasMonitoracaoBiologica(model_)) {
            checkProfessionalStarts(ppp_.medicos, QStringLiteral("18.1"), Section::Medico,
                                    QStringLiteral("na monitoração biológica"));
            checkExams();
        }
        return std::move(out_);
    }

private:
    void add(L level, const QString& item, const QString& text, std::optional<Section> section = {},
             int rowCode = 0) {
        out_.push_back({level, item, text, section, rowCode});
    }

    // Both dates must be valid, so a PPP with no admission or dismissal date gets none of the date
    // findings built on these.
    bool beforeAdmission(const QDate& date) const { return date.isValid() && m_.admissao.isValid() && date < m_.admissao; }
    bool afterDismissal(const QDate& date) const { return date.isValid() && m_.demissao.isValid() && date > m_.demissao; }

    void checkAge() {
        // Born after the admission is a rule of its own.
        if (!m_.nascimento.isValid() || !m_.admissao.isValid() || m_.nascimento > m_.admissao) return;
        // Example: born 2000-05-10, an admission on 2014-05-10 is exactly 14 and passes; one on
        // 2013-05-09 goes on to the error.
        if (m_.admissao >= m_.nascimento.addYears(kIdadeMinima)) return;
        // The age is counted in whole years: for that 2013-05-09 admission, 2013 − 2000 = 13, and
        // since 2013-05-09 comes before the birthday on 2013-05-10 it drops to 12.
        int idade = m_.admissao.year() - m_.nascimento.year();
        if (m_.admissao < m_.nascimento.addYears(idade)) --idade;
        add(L::Erro, QStringLiteral("7"),
            QStringLiteral("O trabalhador tinha %1 anos na admissão em %2 (nascido em %3): a idade mínima é de %4 anos.")
                .arg(idade)
                .arg(dateText(m_.admissao), dateText(m_.nascimento))
                .arg(kIdadeMinima));
    }

    void checkCats() {
        for (const CatRow& c : ppp_.cats) {
            // A CAT before the admission is an error and excludes the dismissal test; one after
            // the dismissal is only a warning.
            if (beforeAdmission(c.emissao))
                add(L::Erro, QStringLiteral("12.1"),
                    QStringLiteral("A CAT registrada em %1 é anterior à admissão em %2.")
                        .arg(dateText(c.emissao), dateText(m_.admissao)),
                    Section::Cat, c.codigo);
            // An occupational disease may be recognised after the contract ended.
            else if (afterDismissal(c.emissao))
                add(L::Aviso, QStringLiteral("12.1"),
                    QStringLiteral("A CAT registrada em %1 é posterior à demissão em %2.")
                        .arg(dateText(c.emissao), dateText(m_.demissao)),
                    Section::Cat, c.codigo);
            // The number's length is another rule's: here only one digit
            // repeated, which fills the mask and is no number.
            const bool repeated = c.numero.size() == 13 && c.numero.count(c.numero.front()) == 13 &&
                                  c.numero.front().isDigit();
            // The size test comes first, so front() is read only on a 13-character number;
            // "0000000000000" is caught, a shorter run of one digit is not.
            if (repeated)
                add(L::Erro, QStringLiteral("12.2"),
                    QStringLiteral("O número da CAT \"%1\" é um só algarismo repetido.").arg(c.numero), Section::Cat,
                    c.codigo);
        }
    }

    static QString exposureName(const ExposureRow& r) {
        return r.fatorRisco.isEmpty() ? QStringLiteral("período de exposição sem fator de risco, %1").arg(periodText(r))
                                      : QStringLiteral("período de exposição a %1, %2").arg(r.fatorRisco, periodText(r));
    }

    static bool isNumber(const QString& text) {
        // An empty text is not a number, and every character must be a digit, so a CA with a dot,
        // dash or space fails.
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    }

    // What a row prints, items 15.1 to 15.9.
    static auto printed(const ExposureRow& r) {
        // std::tie makes a tuple of references, and comparing two such tuples compares every field
        // in turn, so two rows match only when all ten printed values match; the row code and the
        // eSocial fields are not part of it.
        return std::tie(r.inicio, r.fim, r.tipo, r.fatorRisco, r.intensidade, r.tecnica, r.epcEficaz, r.epiEficaz,
                        r.caEpi, r.respostas159);
    }

    void checkExposures() {
        for (size_t i = 0; i < ppp_.exposures.size(); ++i) {
            const ExposureRow& r = ppp_.exposures[i];
            const QString subject = exposureName(r);
            if (r.intensidade.isEmpty())
                add(L::Erro, QStringLiteral("15.4"),
                    QStringLiteral("O %1, não tem intensidade/concentração: informe o valor ou NA.").arg(subject),
                    Section::Exposicao, r.codigo);
            if (r.tecnica.isEmpty())
                add(L::Erro, QStringLiteral("15.5"),
                    QStringLiteral("O %1, não tem a técnica utilizada: informe a técnica ou NA.").arg(subject),
                    Section::Exposicao, r.codigo);
            // An empty CA and "NA" in any case are accepted; anything else must be all digits.
            if (!r.caEpi.isEmpty() && !isNumber(r.caEpi) && r.caEpi.compare(u"NA", Qt::CaseInsensitive) != 0)
                add(L::Erro, QStringLiteral("15.8"),
                    QStringLiteral("O CA \"%1\" do %2, não é um número.").arg(r.caEpi, subject), Section::Exposicao,
                    r.codigo);
            // Only the start is checked against the admission here; a period ending after the
            // dismissal raises nothing in this rule.
            if (beforeAdmission(r.inicio))
                add(L::Erro, QStringLiteral("15.1"),
                    QStringLiteral("O %1, começa antes da admissão em %2.").arg(subject, dateText(m_.admissao)),
                    Section::Exposicao, r.codigo);
            // Compares the row only with those before it, so the first of two twin rows passes and
            // each later copy gets the warning; n rows take about n²/2 comparisons.
            const bool repeated = std::any_of(ppp_.exposures.begin(), ppp_.exposures.begin() + qsizetype(i),
                                              [&r](const ExposureRow& earlier) { return printed(earlier) == printed(r); });
            if (repeated)
                add(L::Aviso, QStringLiteral("15"),
                    QStringLiteral("O %1, está lançado duas vezes, com os mesmos valores.").arg(subject),
                    Section::Exposicao, r.codigo);
        }
    }

    // A professional answers for this worker's records from the admission on.
    void checkProfessionalStarts(const std::vector<ProfessionalRow>& rows, const QString& item, Section section,
                                 const QString& where) {
        // Periods with no professional code are skipped; each period is tested, so a professional
        // with two early periods gets two warnings.
        for (const ProfessionalRow& r : rows)
            if (r.codProfissional && beforeAdmission(r.inicio))
                add(L::Aviso, item,
                    QStringLiteral("O período de %1 %2, %3, começa antes da admissão em %4.")
                        .arg(r.nome, where, periodText(r), dateText(m_.admissao)),
                    section, r.codigo);
    }

    // The admission exam is done before the worker starts; every other
    // exam, within the contract.
    void checkExams() {
        for (const ExamRow& e : ppp_.exames) {
            // The dismissal test comes first, so an exam after the dismissal is reported even when
            // it is of type "A"; only before the admission does type "A" excuse the exam.
            if (afterDismissal(e.data))
                add(L::Erro, QStringLiteral("17.1"),
                    QStringLiteral("O exame de %1 é posterior à demissão em %2.").arg(dateText(e.data), dateText(m_.demissao)),
                    Section::Exame, e.codigo);
            else if (beforeAdmission(e.data) && e.tipo != u"A")
                add(L::Erro, QStringLiteral("17.1"),
                    QStringLiteral("O exame de %1 é anterior à admissão em %2 e não é admissional.")
                        .arg(dateText(e.data), dateText(m_.admissao)),
                    Section::Exame, e.codigo);
        }
    }

    // References into the caller's record, which must outlive the object; m_ is a shorthand for
    // ppp_.master.
    const PppRecord& ppp_;
    const PppMasterItems& m_;
    PppFormModel model_;
    std::vector<PppFinding> out_;
};

}  // namespace

std::vector<PppFinding> checkFillingInstructions(const PppRecord& ppp, PppFormModel model) {
    // A fresh FillingFindings per call, so the findings of one PPP never mix with another's.
    return FillingFindings(ppp, model).run();
}
