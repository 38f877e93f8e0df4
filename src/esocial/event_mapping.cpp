/*
 * Turns one PPP record into the S-2240 and S-2220 event contents it yields. Each event comes out
 * either with its warnings or refused with all its reasons in Portuguese. mapPppEvents first fills
 * a base EventContent with what every event shares: employer, worker CPF and matrícula. It stops
 * there if any of these, or the company's SST start date, is missing or unusable. mapS2240 then
 * makes one event for each working condition that walkConditions returns from the SST start date.
 * mapS2220 makes one event for each ASO date and exam type. Each check appends a reason instead of
 * returning, so a refused event lists every problem at once, and a refusal never stops the PPP's
 * other events.
 */
#include "esocial/event_mapping.h"

#include "esocial/conditions_walk.h"
#include "esocial/display_text.h"

#include <QSet>
#include <map>

namespace esocial {

namespace {

// Text as an event carries it: line breaks as "\n", no blanks around.
QString eventText(const QString& text) {
    // CRLF is replaced before lone CR, so a Windows line break becomes one "\n" instead of two.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.trimmed();
}

// The comparison ignores case, so "sp" passes; callers still store the upper-cased form.
bool isUf(const QString& uf) {
    static const QSet<QString> ufs{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                   "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return ufs.contains(uf.toUpper());
}

// The agents whose description the layout demands beside the code.
bool needsDescription(const QString& codAgNoc) {
    static const QSet<QString> codes{"01.01.001", "01.02.001", "01.03.001", "01.04.001", "01.05.001", "01.06.001",
                                     "01.07.001", "01.08.001", "01.09.001", "01.10.001", "01.12.001", "01.13.001",
                                     "01.14.001", "01.15.001", "01.16.001", "01.17.001", "01.18.001", "05.01.001"};
    return codes.contains(codAgNoc);
}

// Consulted only for quantitative evaluations, and these two codes must then carry a tolerance
// limit.
bool needsLimTol(const QString& codAgNoc) {
    return codAgNoc == u"01.18.001" || codAgNoc == u"02.01.014";
}

// The procedures whose observation the layout demands.
bool needsObservation(const QString& procedure) {
    static const QSet<QString> codes{"0583", "0998", "0999", "1128", "1230", "1992", "1993",
                                     "1994", "1995", "1996", "1997", "1998", "1999", "9999"};
    return codes.contains(procedure);
}

// The "absence of agent" code gets its own handling. It carries no description or evaluation, must
// not share a day with real agents, and is added alone when a condition has no agent.
const QString kAusencia = QStringLiteral("09.01.001");
// From this day on the agent 05.01.001 needs the number of the process that
// included it, which the PPP does not record.
const QDate kProcessoObrigatorio(2024, 1, 22);

// Every reason about an exposure starts with this name so the user can find it. It uses the risk
// factor when there is one and falls back to the agent code.
QString exposureName(const SstExposure& e) {
    const QString what = e.fatorRisco.isEmpty() ? e.codAgnoc : e.fatorRisco;
    return QStringLiteral("Exposição a \"%1\" iniciada em %2").arg(what, dayText(e.inicio));
}

// Reads the "used" column and the efficacy column together, where 0 means not used, 1 means none
// applies and 2 means used. "0" and "1" pass through. "2" copies the efficacy only when it is S or
// N. An empty column falls back to efficacy: "A" gives 0, and S or N gives 2 with efic set.
// Example: column "", efficacy "N" gives 2 and efic "N". A column "3" gives nullopt, which the
// caller turns into a reason.
std::optional<int> simNaoToUtiliz(const QString& column, const QString& eficaz, QString& efic) {
    if (column == u"0" || column == u"1") return column.toInt();
    if (column == u"2") {
        if (eficaz == u"S" || eficaz == u"N") efic = eficaz;
        return 2;
    }
    if (!column.isEmpty()) return std::nullopt;
    if (eficaz == u"A") return 0;
    if (eficaz == u"S" || eficaz == u"N") {
        efic = eficaz;
        return 2;
    }
    return std::nullopt;
}

// Adds reasons to `motivos` and returns the agent anyway. An empty code tells the caller to skip
// it, and the absence code returns bare, skipping every other check.
AgNoc agNocFor(const SstExposure& e, const QDate& dtIniCondicao, QStringList& motivos) {
    const QString name = exposureName(e);
    AgNoc a;
    a.codAgNoc = e.codAgnoc;
    if (a.codAgNoc.isEmpty()) {
        motivos << name + QStringLiteral(": sem o código do agente nocivo (Tabela 24).");
        return a;
    }
    if (a.codAgNoc == kAusencia) return a;
    if (needsDescription(a.codAgNoc)) {
        // Falls back to the risk factor's name, cut to the field's 100 characters.
        a.dscAgNoc = (e.dscAgnoc.isEmpty() ? e.fatorRisco : e.dscAgnoc).left(100);
        if (a.dscAgNoc.isEmpty())
            motivos << name + QStringLiteral(": o agente %1 exige a descrição do agente nocivo.").arg(a.codAgNoc);
    }
    // The date checked is the start of the working condition, not the start of the exposure, so an
    // exposure begun earlier is still refused on later conditions.
    if (a.codAgNoc == u"05.01.001" && dtIniCondicao >= kProcessoObrigatorio)
        motivos << name +
                       QStringLiteral(": o agente 05.01.001 exige o número do processo que o incluiu, "
                                      "que o PPP não registra.");
    if (e.tpAval == u"1" || e.tpAval == u"2") {
        a.tpAval = e.tpAval.toInt();
    } else {
        motivos << name + QStringLiteral(": sem o tipo de avaliação (quantitativa ou qualitativa).");
    }
    // Intensity, limit, unit and technique are demanded only when the evaluation came out
    // quantitative (1). An invalid tpAval adds its own reason and skips these checks.
    if (a.tpAval == 1) {
        if (e.intConc)
            a.intConc = decimalText(*e.intConc);
        else
            motivos << name + QStringLiteral(": avaliação quantitativa sem a intensidade ou concentração medida.");
        if (needsLimTol(a.codAgNoc)) {
            if (e.limTol)
                a.limTol = decimalText(*e.limTol);
            else
                motivos << name + QStringLiteral(": o agente %1 exige o limite de tolerância.").arg(a.codAgNoc);
        }
        // Units outside 1 to 30 are refused, which includes the value an exposure without a unit
        // carries.
        if (e.unMed >= 1 && e.unMed <= 30)
            a.unMed = e.unMed;
        else
            motivos << name + QStringLiteral(": avaliação quantitativa sem a unidade de medida.");
        // Trimmed after the 40-character cut, so a cut that ends on blanks does not leave them.
        a.tecMedicao = (e.tecMedicao.isEmpty() ? e.tecnica : e.tecMedicao).left(40).trimmed();
        if (a.tecMedicao.isEmpty())
            motivos << name + QStringLiteral(": avaliação quantitativa sem a técnica de medição (15.5).");
    }
    // EPC and EPI reasons are collected apart so each can be prefixed with this exposure's name.
    QStringList epcEpiMotivos;
    a.epcEpi = epcEpiFor(e, epcEpiMotivos);
    for (const QString& m : epcEpiMotivos) motivos << name + QStringLiteral(": ") + m;
    return a;
}

// Only responsibles whose period covers the date count. One with a missing or invalid CPF adds a
// reason and is left out, and a second one with the same CPF is dropped without a reason. `agents`
// is true when the day has real agents; only then are class body, number and UF demanded.
std::vector<RespReg> respRegFor(const SstRecord& ppp, const QDate& date, bool agents, QStringList& motivos) {
    std::vector<RespReg> out;
    QSet<QString> cpfs;
    bool anyone = false;
    for (const SstResponsavel& r : ppp.responsaveis) {
        if (!r.covers(date)) continue;
        anyone = true;
        const QString who = QStringLiteral("Responsável pelos registros ambientais \"%1\"").arg(r.nome);
        RespReg reg;
        reg.cpfResp = cpfDigits(r.cpf);
        if (reg.cpfResp.isEmpty()) {
            motivos << who + (r.cpf.isEmpty() ? QStringLiteral(": sem CPF.") : QStringLiteral(": CPF inválido (%1).").arg(r.cpf));
            continue;
        }
        if (cpfs.contains(reg.cpfResp)) continue;
        cpfs.insert(reg.cpfResp);
        // An ideOc other than 1, 4 or 9 is not copied, so with agents it falls into the "informe o
        // órgão de classe" reason below.
        if (r.ideOc == u"1" || r.ideOc == u"4" || r.ideOc == u"9") reg.ideOC = r.ideOc.toInt();
        if (reg.ideOC == 9) {
            reg.dscOC = r.dscOc.left(20).trimmed();
            if (reg.dscOC.isEmpty()) motivos << who + QStringLiteral(": órgão de classe \"Outros\" sem a sigla do órgão.");
        }
        reg.nrOC = r.nrOc.left(14).trimmed();
        reg.ufOC = r.ufOc.toUpper();
        // A bad UF is reported and cleared so it never reaches the event. With agents, the cleared
        // UF also triggers the missing-data reason.
        if (!reg.ufOC.isEmpty() && !isUf(reg.ufOC)) {
            motivos << who + QStringLiteral(": UF do órgão de classe inválida (%1).").arg(r.ufOc);
            reg.ufOC.clear();
        }
        if (agents && (reg.ideOC == 0 || reg.nrOC.isEmpty() || reg.ufOC.isEmpty()))
            motivos << who + QStringLiteral(": informe o órgão de classe, o número de inscrição e a UF.");
        out.push_back(reg);
    }
    // `anyone` is set before the CPF check, so this reason appears only when nobody covers the
    // date, not when everyone who does was refused.
    if (!anyone)
        motivos << QStringLiteral("Nenhum responsável pelos registros ambientais (item 16) no dia %1.").arg(dayText(date));
    return out;
}

void mapS2240(const SstRecord& ppp, const EventContent& base, PppEvents& out) {
    for (const WorkingConditions& c : walkConditions(ppp, ppp.empresa.inicioSst)) {
        QStringList motivos;
        QStringList avisos;
        S2240 e;
        e.dtIniCondicao = c.dtIniCondicao;
        // walkConditions supplies the placement; it is dereferenced without a check.
        const SstPlacement& placement = *c.placement;
        e.dscSetor = placement.setorNome.left(100);
        if (e.dscSetor.isEmpty()) motivos << QStringLiteral("Lotação sem setor (item 13.3).");
        // A sector without its own inscription takes the company's, but only when that is of type
        // 1. Otherwise the condition is refused.
        if (placement.setorCpfCnpj.isEmpty()) {
            if (const auto company = workplaceInscricao(ppp.empresa.cpfCnpj); company && company->tipo == 1)
                e.ambiente = *company;
            else
                motivos << QStringLiteral("O setor \"%1\" não tem CNPJ, CNO ou CAEPF e a empresa não tem CNPJ.")
                               .arg(placement.setorNome);
        } else if (const auto workplace = workplaceInscricao(placement.setorCpfCnpj)) {
            e.ambiente = *workplace;
        } else {
            motivos << QStringLiteral("O setor \"%1\" tem um CNPJ, CNO ou CAEPF que o eSocial não aceita: %2.")
                           .arg(placement.setorNome, placement.setorCpfCnpj);
        }
        e.dscAtivDes = eventText(placement.atividades);
        if (e.dscAtivDes.isEmpty()) {
            motivos << QStringLiteral("A função \"%1\" não tem a descrição das atividades (item 14).")
                           .arg(placement.funcaoNome);
        } else if (e.dscAtivDes.size() > kTexto999) {
            e.dscAtivDes = e.dscAtivDes.left(kTexto999).trimmed();
            avisos << QStringLiteral("A descrição das atividades da função \"%1\" foi cortada em %2 caracteres.")
                          .arg(placement.funcaoNome)
                          .arg(kTexto999);
        }

        // Absence codes are noted but not pushed, so they can be checked against the real agents
        // of the same day.
        bool ausencia = false;
        QSet<QString> agentKeys;
        for (const SstExposure* exposure : c.exposures) {
            AgNoc a = agNocFor(*exposure, e.dtIniCondicao, motivos);
            if (a.codAgNoc.isEmpty()) continue;
            if (a.codAgNoc == kAusencia) {
                ausencia = true;
                continue;
            }
            // Code plus description is the key, so the same code with two descriptions is two
            // agents. An exact repeat refuses the day.
            const QString key = a.codAgNoc + u'|' + a.dscAgNoc;
            if (agentKeys.contains(key)) {
                motivos << QStringLiteral("O agente %1 está em duas exposições abertas em %2.")
                               .arg(a.codAgNoc, dayText(e.dtIniCondicao));
                continue;
            }
            agentKeys.insert(key);
            e.agNoc.push_back(std::move(a));
        }
        if (ausencia && !e.agNoc.empty())
            motivos << QStringLiteral("O código 09.01.001 (ausência de agente nocivo) está aberto em %1 junto "
                                      "com outros agentes.")
                           .arg(dayText(e.dtIniCondicao));
        // Reached when the day had no agent with a code other than absence. This includes days
        // whose only exposures lacked a code, which already carry a reason.
        if (e.agNoc.empty()) {
            // Alone, and without a description (which the layout refuses
            // for it from 2024-04-22 on and never demands).
            AgNoc none;
            none.codAgNoc = kAusencia;
            e.agNoc.push_back(none);
        }
        if (e.agNoc.size() > 999) motivos << QStringLiteral("Mais de 999 agentes nocivos num só dia.");
        // The first agent is the absence code only when it is the sole entry, since absence is
        // never pushed beside others. So true means real agents.
        e.respReg = respRegFor(ppp, e.dtIniCondicao, e.agNoc.front().codAgNoc != kAusencia, motivos);

        // Any reason refuses this condition's event alone; the loop goes on with the next
        // condition.
        if (!motivos.isEmpty()) {
            out.refused.push_back({EventType::S2240, e.dtIniCondicao, motivos});
            continue;
        }
        // Each event gets its own copy of the shared employer and worker data.
        EventContent content = base;
        content.body = std::move(e);
        out.events.push_back({std::move(content), avisos});
    }
}

// Returns nullopt, with no reason, when no monitor with a doctor covers the date, so the ASO is
// still accepted without respMonit. A doctor with no CPF at all gives an empty cpfResp without a
// reason.
std::optional<RespMonit> respMonitFor(const SstRecord& ppp, const QDate& dtAso, QStringList& motivos) {
    const SstMonitor* monitor = nullptr;
    for (const SstMonitor& m : ppp.monitores)
        if (m.covers(dtAso) && m.medico) monitor = &m;  // the one begun last
    if (!monitor) return std::nullopt;
    const SstMedico& doctor = *monitor->medico;
    RespMonit r;
    r.cpfResp = cpfDigits(doctor.cpf);
    r.nmResp = doctor.nome.left(70);
    r.nrCRM = doctor.nrCrm.left(10).trimmed();
    r.ufCRM = doctor.ufCrm.toUpper();
    const QString who = QStringLiteral("Médico responsável pelo PCMSO \"%1\" (item 18)").arg(doctor.nome);
    if (r.nmResp.size() < 2) motivos << who + QStringLiteral(": sem nome.");
    if (r.nrCRM.isEmpty() || !isUf(r.ufCRM)) motivos << who + QStringLiteral(": informe o CRM e a UF do CRM.");
    if (!doctor.cpf.isEmpty() && r.cpfResp.isEmpty()) motivos << who + QStringLiteral(": CPF inválido (%1).").arg(doctor.cpf);
    return r;
}

// Exam rows are grouped by ASO date and exam type. The std::map key orders the events by date,
// then type. Rows without an ASO date only warn, and only when the exam itself is on or after the
// SST start. Rows with an ASO date before the start are dropped silently.
void mapS2220(const SstRecord& ppp, const EventContent& base, PppEvents& out) {
    struct Aso {
        QDate dtAso;
        int tpExameOcup;
        std::vector<const SstExame*> rows;
    };
    std::map<std::pair<QDate, int>, Aso> asos;
    QSet<QString> unknownTypes;
    for (const SstExame& exame : ppp.exames) {
        if (!exame.dtAso.isValid()) {
            if (exame.data.isValid() && exame.data >= ppp.empresa.inicioSst)
                out.avisos << QStringLiteral("Exame de %1 (%2) sem a data do ASO: não entra em nenhum S-2220.")
                                  .arg(dayText(exame.data), exame.natureza);
            continue;
        }
        if (exame.dtAso < ppp.empresa.inicioSst) continue;
        const std::optional<int> tp = tpExameOcupFor(exame.tipo);
        if (!tp) {
            // The key makes an unknown type refuse once per date and type, not once per row.
            const QString key = exame.dtAso.toString(Qt::ISODate) + exame.tipo;
            if (!unknownTypes.contains(key)) {
                unknownTypes.insert(key);
                out.refused.push_back(
                    {EventType::S2220, exame.dtAso,
                     {QStringLiteral("ASO de %1: o tipo de exame \"%2\" (17.2) não tem correspondente no eSocial.")
                          .arg(dayText(exame.dtAso), exame.tipo)}});
            }
            continue;
        }
        // operator[] creates the ASO on its first row; later rows of the same key set the same
        // date and type again.
        Aso& aso = asos[{exame.dtAso, *tp}];
        aso.dtAso = exame.dtAso;
        aso.tpExameOcup = *tp;
        aso.rows.push_back(&exame);
    }

    for (const auto& [key, aso] : asos) {
        QStringList motivos;
        S2220 e;
        e.tpExameOcup = aso.tpExameOcup;
        e.dtAso = aso.dtAso;
        const SstExame* medicoRow = nullptr;
        QSet<QString> examKeys;
        for (const SstExame* row : aso.rows) {
            const QString what = QStringLiteral("Exame \"%1\" de %2").arg(row->natureza, dayText(row->data));
            if (!row->resAso.isEmpty()) {
                // The first valid result is kept, and a differing later one refuses. Example: rows
                // "1" then "2" set resAso to 1, then add the "apto e inapto" reason. Any value
                // besides "1" and "2" is refused as invalid.
                const int res = row->resAso == u"1" ? 1 : row->resAso == u"2" ? 2 : -1;
                if (res < 0)
                    motivos << what + QStringLiteral(": resultado do ASO inválido (%1).").arg(row->resAso);
                else if (e.resAso != 0 && e.resAso != res)
                    motivos << QStringLiteral("ASO de %1 com resultados diferentes (apto e inapto).").arg(dayText(e.dtAso));
                else
                    e.resAso = res;
            }
            // The first row with a doctor code names the issuing doctor, and every later coded row
            // must name the same one. Rows without a code are ignored here.
            if (row->codMedicoAso) {
                if (!medicoRow)
                    medicoRow = row;
                else if (medicoRow->codMedicoAso != row->codMedicoAso)
                    motivos << QStringLiteral("ASO de %1 com médicos emitentes diferentes.").arg(dayText(e.dtAso));
            }
            Exame x;
            x.dtExm = row->data;
            if (!x.dtExm.isValid()) motivos << what + QStringLiteral(": sem data (17.1).");
            x.procRealizado = row->codProcedimento;
            if (x.procRealizado.isEmpty())
                motivos << what + QStringLiteral(": sem o procedimento diagnóstico (Tabela 27).");
            // Falls back to the exam's nature when it has no description. The result is normalised
            // like other event text and cut to kTexto999.
            x.obsProc = eventText(row->descricao.isEmpty() ? row->natureza : row->descricao).left(kTexto999).trimmed();
            if (x.obsProc.isEmpty() && needsObservation(x.procRealizado))
                motivos << what + QStringLiteral(": o procedimento %1 exige a descrição do exame.").arg(x.procRealizado);
            x.ordExame = ordExameFor(row->exame);
            // Procedure 0281 is refused without a referential or sequential mark, since
            // ordExameFor returns 0 for any other value.
            if (x.ordExame == 0 && x.procRealizado == u"0281")
                motivos << what + QStringLiteral(": o procedimento 0281 exige o exame referencial ou sequencial (17.4).");
            x.indResult = indResultFor(*row);
            // Date plus procedure must be unique within one ASO; a repeat adds a reason but is
            // still pushed.
            const QString examKey = x.dtExm.toString(Qt::ISODate) + x.procRealizado;
            if (examKeys.contains(examKey))
                motivos << what + QStringLiteral(": o procedimento %1 aparece duas vezes no mesmo dia.").arg(x.procRealizado);
            examKeys.insert(examKey);
            e.exames.push_back(std::move(x));
        }
        if (e.exames.size() > 99) motivos << QStringLiteral("ASO de %1 com mais de 99 exames.").arg(dayText(e.dtAso));
        if (!medicoRow) {
            motivos << QStringLiteral("ASO de %1 sem o médico emitente.").arg(dayText(e.dtAso));
        } else if (!medicoRow->medicoAso) {
            motivos << QStringLiteral("ASO de %1: o médico emitente (código %2) não está cadastrado.")
                           .arg(dayText(e.dtAso))
                           .arg(medicoRow->codMedicoAso);
        } else {
            const SstMedico& doctor = *medicoRow->medicoAso;
            e.medico.nmMed = doctor.nome.left(70);
            e.medico.nrCRM = doctor.nrCrm.left(10).trimmed();
            e.medico.ufCRM = doctor.ufCrm.toUpper();
            if (e.medico.nmMed.size() < 2)
                motivos << QStringLiteral("ASO de %1: o médico emitente não tem nome.").arg(dayText(e.dtAso));
            // For a worker abroad ("EX"), a missing CRM or UF is accepted, but a UF that is
            // present and invalid is still refused.
            const bool abroad = ppp.estado.compare(QStringLiteral("EX"), Qt::CaseInsensitive) == 0;
            if (!e.medico.ufCRM.isEmpty() && !isUf(e.medico.ufCRM)) {
                motivos << QStringLiteral("ASO de %1: UF do CRM do médico emitente inválida (%2).")
                               .arg(dayText(e.dtAso), doctor.ufCrm);
            } else if (!abroad && (e.medico.nrCRM.isEmpty() || e.medico.ufCRM.isEmpty())) {
                motivos << QStringLiteral("ASO de %1: informe o CRM e a UF do CRM do médico emitente \"%2\".")
                               .arg(dayText(e.dtAso), doctor.nome);
            }
        }
        e.respMonit = respMonitFor(ppp, e.dtAso, motivos);

        if (!motivos.isEmpty()) {
            out.refused.push_back({EventType::S2220, e.dtAso, motivos});
            continue;
        }
        EventContent content = base;
        content.body = std::move(e);
        out.events.push_back({std::move(content), {}});
    }
}

}  // namespace

// Rounds to four decimals and drops trailing zeros and a bare point. 12.5 gives "12.5000" and then
// "12.5"; 3.0 gives "3.0000", then "3.", then "3".
QString decimalText(double value) {
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

// Reads a single code, trimmed and upper-cased. P, T, S, 1 and 2 all map to 1, and anything else
// is nullopt, which mapS2220 refuses.
std::optional<int> tpExameOcupFor(const QString& tipo) {
    const QString t = tipo.trimmed().toUpper();
    if (t == u"A") return 0;
    if (t == u"P" || t == u"T" || t == u"S" || t == u"1" || t == u"2") return 1;
    if (t == u"R") return 2;
    if (t == u"M") return 3;
    if (t == u"D") return 9;
    return std::nullopt;
}

int ordExameFor(const QString& exame) {
    const QString e = exame.trimmed().toUpper();
    return e == u"R" ? 1 : e == u"S" ? 2 : 0;
}

// The first flag set wins, checked in the order normal, altered, stable, worsened. None set gives
// 0.
int indResultFor(const SstExame& exame) {
    if (exame.normal) return 1;
    if (exame.alterado) return 2;
    if (exame.estavel) return 3;
    if (exame.agravamento) return 4;
    return 0;
}

// Reasons come back without the exposure's name, which agNocFor adds. CA, efficacy and the five
// S/N requirement flags are demanded only when EPI was used (2). EPC demands only its efficacy.
EpcEpi epcEpiFor(const SstExposure& e, QStringList& motivos) {
    EpcEpi out;
    if (const auto epc = simNaoToUtiliz(e.utilizEpc, e.epcEficaz, out.eficEpc)) {
        out.utilizEpc = *epc;
        if (out.utilizEpc == 2 && out.eficEpc.isEmpty()) motivos << QStringLiteral("informe se o EPC é eficaz (15.6).");
    } else {
        motivos << QStringLiteral("informe o uso de EPC (15.6).");
    }
    if (const auto epi = simNaoToUtiliz(e.utilizEpi, e.epiEficaz, out.eficEpi)) {
        out.utilizEpi = *epi;
        if (out.utilizEpi == 2) {
            if (out.eficEpi.isEmpty()) motivos << QStringLiteral("informe se o EPI é eficaz (15.7).");
            out.docAval = e.caEpi;
            if (out.docAval.isEmpty()) motivos << QStringLiteral("EPI utilizado sem o CA (15.8).");
            const auto flag = [&e](int i) { return e.c159[size_t(i)]; };
            bool complete = true;
            // Every one of the five flags must be exactly "S" or "N"; one blank or other value
            // refuses them all and leaves epiCompl unset.
            for (int i = 0; i < 5; ++i) complete = complete && (flag(i) == u"S" || flag(i) == u"N");
            if (!complete) {
                motivos << QStringLiteral("EPI utilizado sem os requisitos das NR-06 e NR-09 (15.9, A a E).");
            } else {
                out.epiCompl = EpiCompl{flag(0), flag(1), flag(1), flag(2), flag(3), flag(4)};
            }
        }
    } else {
        motivos << QStringLiteral("informe o uso de EPI (15.7).");
    }
    return out;
}

// The PPP-wide checks run in full before returning, so `recusas` lists every reason at once. Any
// of them means no event of either type is mapped.
PppEvents mapPppEvents(const SstRecord& ppp, EventTypes types) {
    PppEvents out;
    EventContent base;
    base.codMov = ppp.codigo;
    if (!ppp.empresa.inicioSst.isValid())
        out.recusas << QStringLiteral("A empresa não tem a data de início dos eventos de SST no eSocial "
                                      "(Dados da Empresa).");
    if (const auto employer = employerInscricao(ppp.empresa.cpfCnpj))
        base.empregador = *employer;
    else
        out.recusas << QStringLiteral("O CNPJ/CPF da empresa não serve para o eSocial: \"%1\".").arg(ppp.empresa.cpfCnpj);
    base.vinculo.cpfTrab = cpfDigits(ppp.cpf);
    if (base.vinculo.cpfTrab.isEmpty())
        out.recusas << (ppp.cpf.isEmpty() ? QStringLiteral("O trabalhador não tem CPF.")
                                          : QStringLiteral("O CPF do trabalhador é inválido: %1.").arg(ppp.cpf));
    base.vinculo.matricula = ppp.matricula.left(30);
    if (base.vinculo.matricula.isEmpty())
        out.recusas << QStringLiteral("O trabalhador não tem a matrícula do eSocial.");
    if (!out.recusas.isEmpty()) return out;

    if (types.s2240) mapS2240(ppp, base, out);
    if (types.s2220) mapS2220(ppp, base, out);
    return out;
}

// The text stored in TIPO and read back by eventTypeFromText; anything that is not S-2240 is
// written as S-2220.
QString tipoText(EventType type) { return type == EventType::S2240 ? QStringLiteral("S-2240") : QStringLiteral("S-2220"); }

// Blanks around the text are ignored but case is not; unknown text gives nullopt.
std::optional<EventType> eventTypeFromText(const QString& text) {
    if (text.trimmed() == u"S-2240") return EventType::S2240;
    if (text.trimmed() == u"S-2220") return EventType::S2220;
    return std::nullopt;
}

QDate EventContent::referencia() const {
    return type() == EventType::S2240 ? std::get<S2240>(body).dtIniCondicao : std::get<S2220>(body).dtAso;
}

// -1 for S-2240, the same value readRow gives, so new events and logged rows match on the exam
// type only for S-2220.
int EventContent::subtype() const { return type() == EventType::S2220 ? std::get<S2220>(body).tpExameOcup : -1; }

}  // namespace esocial
