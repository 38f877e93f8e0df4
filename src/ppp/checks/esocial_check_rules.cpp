/*
 * Finds what in one PPP would stop or spoil its eSocial S-2240 and S-2220 events. checkEsocial
 * first asks esocialEventsDue whether the events apply at all, then EsocialFindings checks the
 * worker's CPF, the exposures, the environmental responsible and the exams, in that order,
 * appending to one list that run moves out. Every rule but the CPF one looks only at rows from the
 * company's SST start date (inicioSst) on: exposures and professional periods must be in force
 * from that date, and exams dated on or after it. Each finding carries a level, the form item, a
 * Portuguese message and, where one row is at fault, its section and row code.
 */
#include "ppp/checks/esocial_check_rules.h"

#include "controls/cpf_cnpj.h"
#include "data/esocial_data.h"
#include "ppp/checks/ppp_periods.h"

#include <QSet>

namespace {

using L = FindingLevel;

// Prefixes that open every message about one event, so the user sees which event the finding would
// affect.
const QString kS2240 = QStringLiteral("eSocial (S-2240): ");
const QString kS2220 = QStringLiteral("eSocial (S-2220): ");

// The agents whose quantitative assessment the event wants with a tolerance
// limit (limTol): 01.18.001 and 02.01.014.
bool needsLimit(const QString& agent) {
    return agent == u"01.18.001" || agent == u"02.01.014";
}

// The Table 24 codes that stand for a group of substances or an open
// activity: the event wants the agent described (dscAgNoc) with them.
bool needsDescription(const QString& agent) {
    // Built once on the first call; the lookup is an exact string match on the stored code.
    static const QSet<QString> codes{"01.01.001", "01.02.001", "01.03.001", "01.04.001", "01.05.001", "01.06.001",
                                     "01.07.001", "01.08.001", "01.09.001", "01.10.001", "01.12.001", "01.13.001",
                                     "01.14.001", "01.15.001", "01.16.001", "01.17.001", "01.18.001", "05.01.001"};
    return codes.contains(agent);
}

bool validCpf(const QString& cpf) { return hasValidCheckDigits(cpf, DocumentKind::Cpf); }

// In force on or after the day the events start: not ended before it.
bool inForceFrom(const PeriodRow& r, const QDate& start) {
    // Example with start 2022-01-01: a row from 2020-03-01 with no end is in force, one ending
    // 2021-12-31 is not, and one with no valid start never is; rows that endsBeforeStart rejects
    // are left out as well.
    return r.inicio.isValid() && !endsBeforeStart(r) && (!r.fim.isValid() || r.fim >= start);
}

// Names the row by its risk factor when it has one, else by its period, so each message points to
// a row the user can find in the editor.
QString exposureSubject(const ExposureRow& r) {
    return r.fatorRisco.isEmpty() ? QStringLiteral("o período de exposição %1").arg(periodText(r))
                                  : QStringLiteral("a exposição a %1 %2").arg(r.fatorRisco, periodText(r));
}

QString examSubject(const ExamRow& e) {
    return e.codProcedimento.isEmpty() ? QStringLiteral("o exame de %1").arg(dateText(e.data))
                                       : QStringLiteral("o exame %1 de %2").arg(e.codProcedimento, dateText(e.data));
}

class EsocialFindings {
public:
    // Keeps a reference to the record, so the record must outlive run; start_ is copied from the
    // master once.
    explicit EsocialFindings(const PppRecord& ppp) : ppp_(ppp), start_(ppp.master.inicioSst) {}

    // The order of these calls is the order of the findings in the list; run moves out_, so only
    // its first call returns the findings.
    std::vector<PppFinding> run() {
        checkWorker();
        checkExposures();
        checkResponsaveis();
        checkExames();
        return std::move(out_);
    }

private:
    // No section and a rowCode of 0 mean the finding concerns the PPP as a whole rather than one
    // row.
    void add(L level, const QString& item, const QString& text, std::optional<Section> section = {},
             int rowCode = 0) {
        out_.push_back({level, item, text, section, rowCode});
    }

    // Both events name the worker by the CPF.
    void checkWorker() {
        const QString& cpf = ppp_.master.cpf;
        // An empty CPF and an invalid one exclude each other; both are errors because neither
        // event can name the worker without it.
        if (cpf.isEmpty())
            add(L::Erro, QStringLiteral("CPF"),
                QStringLiteral("eSocial: o CPF do trabalhador não está informado; sem ele os eventos S-2240 e "
                               "S-2220 não podem ser gerados."));
        else if (!validCpf(cpf))
            add(L::Erro, QStringLiteral("CPF"),
                QStringLiteral("eSocial: o CPF do trabalhador \"%1\" não é válido (dígitos verificadores).").arg(cpf));
    }

    void checkExposures() {
        // Pointers into ppp_.exposures, collected once so that both passes below see the same
        // rows; they stay valid only while the record is not changed.
        std::vector<const ExposureRow*> inForce;
        for (const ExposureRow& r : ppp_.exposures)
            if (inForceFrom(r, start_)) inForce.push_back(&r);

        for (const ExposureRow* r : inForce) {
            const QString subject = exposureSubject(*r);
            // A row with no agent gets only this error and skips every other check below, as they
            // all depend on the code.
            if (r->codAgnoc.isEmpty()) {
                add(L::Erro, QStringLiteral("15.3"),
                    kS2240 + QStringLiteral("%1 não tem o agente nocivo da Tabela 24.").arg(subject),
                    Section::Exposicao, r->codigo);
                continue;
            }
            // Rows with the no-agent code need no description, assessment or EPI data, so they
            // stop here; the second pass below deals with them.
            if (r->codAgnoc == esocial::kSemAgenteNocivo) continue;
            if (needsDescription(r->codAgnoc) && r->dscAgnoc.isEmpty())
                add(L::Aviso, QStringLiteral("15.3"),
                    kS2240 + QStringLiteral("%1 (agente %2) não tem a descrição do agente, que o evento pede para "
                                            "este código.")
                                 .arg(subject, r->codAgnoc),
                    Section::Exposicao, r->codigo);
            checkAssessment(*r, subject);
            // Only the value "2", the one the message describes as an EPI in use, asks for a CA;
            // an empty or other value asks for nothing.
            if (r->utilizEpi == u"2" && r->caEpi.isEmpty())
                add(L::Aviso, QStringLiteral("15.8"),
                    kS2240 + QStringLiteral("%1 tem EPI utilizado e nenhum CA do EPI.").arg(subject),
                    Section::Exposicao, r->codigo);
        }

        // "09.01.001" says the worker is exposed to nothing: no other agent
        // may be declared for the same days.
        for (const ExposureRow* none : inForce) {
            // Each 09.01.001 row is compared with every other row in force; rows with no agent or
            // with the same code never count, so a row is never matched with itself.
            if (none->codAgnoc != esocial::kSemAgenteNocivo) continue;
            for (const ExposureRow* other : inForce)
                if (!other->codAgnoc.isEmpty() && other->codAgnoc != esocial::kSemAgenteNocivo &&
                    overlap(*none, *other)) {
                    add(L::Aviso, QStringLiteral("15.3"),
                        kS2240 + QStringLiteral("o período %1 declara \"ausência de agente nocivo\" (09.01.001) e "
                                                "também o agente %2 (%3).")
                                     .arg(periodText(*none), other->codAgnoc, exposureSubject(*other)),
                        Section::Exposicao, none->codigo);
                    // Stops at the first overlapping agent, so each 09.01.001 row gets at most one
                    // warning however many agents overlap it.
                    break;
                }
        }
    }

    // A quantitative assessment declares what was measured and how.
    void checkAssessment(const ExposureRow& r, const QString& subject) {
        // Without an assessment type none of the measurement checks can be chosen, so this warning
        // is the only one for the row.
        if (r.tpAval.isEmpty()) {
            add(L::Aviso, QStringLiteral("15.4"),
                kS2240 + QStringLiteral("%1 (agente %2) não tem o tipo de avaliação.").arg(subject, r.codAgnoc),
                Section::Exposicao, r.codigo);
            return;
        }
        // Only type "1", which the warning calls a quantitative assessment, leads to the
        // measurement checks below; any other type is accepted as it is.
        if (r.tpAval != u"1") return;
        QStringList missing;
        if (!r.temIntensidade) missing << QStringLiteral("a intensidade/concentração");
        if (!r.temUnidade) missing << QStringLiteral("a unidade de medida");
        // The tolerance limit is asked for only for the two agents needsLimit names; for the
        // others an empty limit is fine.
        if (needsLimit(r.codAgnoc) && !r.temLimite) missing << QStringLiteral("o limite de tolerância");
        if (r.tecMedicao.isEmpty()) missing << QStringLiteral("a técnica de medição");
        if (missing.isEmpty()) return;
        // Joins the gaps as Portuguese prose: one item stands alone, two give "a e b", and three
        // give "a, b e c".
        const QString list = missing.size() == 1
                                 ? missing.first()
                                 : missing.mid(0, missing.size() - 1).join(QStringLiteral(", ")) +
                                       QStringLiteral(" e ") + missing.last();
        add(L::Aviso, QStringLiteral("15.4"),
            kS2240 + QStringLiteral("%1 tem avaliação quantitativa sem %2.").arg(subject, list), Section::Exposicao,
            r.codigo);
    }

    // Every S-2240 names who answers for the environmental records.
    // Without an exposure in force there is no such event: the responsible
    // of the paper history are the paper PPP's business.
    void checkResponsaveis() {
        // Uses the same in-force rule as the exposure checks, so a PPP whose exposures all ended
        // before the start date asks for no responsible at all.
        const bool exposed = std::any_of(ppp_.exposures.begin(), ppp_.exposures.end(),
                                         [this](const ExposureRow& r) { return inForceFrom(r, start_); });
        if (!exposed) return;
        bool anyInForce = false;
        QSet<int> seen;
        for (const ProfessionalRow& r : ppp_.responsaveis) {
            // A period with no professional code (0) is skipped and does not count as coverage.
            if (!inForceFrom(r, start_) || !r.codProfissional) continue;
            anyInForce = true;
            // A professional with several periods counts toward coverage on each, but his CPF and
            // council number are checked once, from his first period in force in list order.
            if (seen.contains(r.codProfissional)) continue;
            seen.insert(r.codProfissional);
            if (r.cpf.isEmpty())
                add(L::Erro, QStringLiteral("16"),
                    kS2240 + QStringLiteral("o responsável pelos registros ambientais %1 não tem CPF (Cadastro de "
                                            "Responsáveis).")
                                 .arg(r.nome),
                    Section::Responsavel, r.codigo);
            else if (!validCpf(r.cpf))
                add(L::Erro, QStringLiteral("16"),
                    kS2240 + QStringLiteral("o CPF \"%1\" do responsável pelos registros ambientais %2 não é válido.")
                                 .arg(r.cpf, r.nome),
                    Section::Responsavel, r.codigo);
            if (r.numeroConselho.isEmpty())
                add(L::Aviso, QStringLiteral("16"),
                    kS2240 + QStringLiteral("o responsável pelos registros ambientais %1 não tem o número de inscrição "
                                            "no órgão de classe (Cadastro de Responsáveis).")
                                 .arg(r.nome),
                    Section::Responsavel, r.codigo);
        }
        // Raised when some exposure is in force but no period with a professional is, whatever the
        // dates of those exposures.
        if (!anyInForce)
            add(L::Erro, QStringLiteral("16"),
                kS2240 + QStringLiteral("nenhum responsável pelos registros ambientais responde pelo período a partir "
                                        "de %1.")
                             .arg(dateText(start_)),
                Section::Responsavel);
    }

    void checkExames() {
        for (const ExamRow& e : ppp_.exames) {
            // Exams with no valid date or dated before the SST start are passed over; an exam on
            // the start date itself is checked.
            if (!e.data.isValid() || e.data < start_) continue;
            const QString subject = examSubject(e);
            if (e.codProcedimento.isEmpty())
                add(L::Erro, QStringLiteral("17"),
                    kS2220 + QStringLiteral("%1 não tem o procedimento da Tabela 27.").arg(subject), Section::Exame,
                    e.codigo);
            if (!e.dataAso.isValid())
                add(L::Erro, QStringLiteral("17"), kS2220 + QStringLiteral("%1 não tem a data do ASO.").arg(subject),
                    Section::Exame, e.codigo);
            // A doctor code of 0 means no doctor, an error; only when there is one does his CRM
            // from the registry matter, as a warning.
            if (!e.codMedicoAso)
                add(L::Erro, QStringLiteral("17"),
                    kS2220 + QStringLiteral("%1 não tem o médico que assinou o ASO.").arg(subject), Section::Exame,
                    e.codigo);
            else if (e.medicoAsoCrm.isEmpty())
                add(L::Aviso, QStringLiteral("17"),
                    kS2220 + QStringLiteral("o médico %1, que assinou o ASO d%2, não tem o número no CRM (Cadastro de "
                                            "Médico).")
                                 .arg(e.medicoAsoNome, subject),
                    Section::Exame, e.codigo);
            // Audiometry is the only procedure whose result indication is checked;
            // resultadoIndicado is set by the reader when any of the four result flags holds "T".
            if (e.codProcedimento == esocial::kAudiometria && !e.resultadoIndicado)
                add(L::Aviso, QStringLiteral("17.5"),
                    kS2220 + QStringLiteral("a audiometria de %1 não tem a indicação do resultado (Normal, Alterado, "
                                            "Estável ou Agravamento).")
                                 .arg(dateText(e.data)),
                    Section::Exame, e.codigo);
        }
    }

    const PppRecord& ppp_;
    QDate start_;
    std::vector<PppFinding> out_;
};

}  // namespace

bool esocialEventsDue(const PppMasterItems& m) {
    // Example with inicioSst 2022-01-01: a worker not dismissed, or dismissed on 2022-01-01 or
    // later, is due; one dismissed on 2021-12-31 is not; with no valid inicioSst no worker is.
    return m.inicioSst.isValid() && (!m.demissao.isValid() || m.demissao >= m.inicioSst);
}

std::vector<PppFinding> checkEsocial(const PppRecord& ppp) {
    // Returns an empty list when the events are not due, so such a PPP gets no eSocial finding at
    // all, not even about the CPF.
    if (!esocialEventsDue(ppp.master)) return {};
    return EsocialFindings(ppp).run();
}
