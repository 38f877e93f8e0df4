// The synchronisation's reading: the payroll against the company database,
// into proposals. Nothing here writes.
#include "payroll/import/payroll_sync.h"

#include "payroll/import/function_changes.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/sDM.h"
#include "payroll/dbf_table.h"
#include "payroll/import/import_texts.h"
#include "payroll/import/last_synchronisation.h"
#include "payroll/import/sync_ppp_state.h"
#include "payroll/import/text_columns.h"
#include "payroll/payroll_error.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <set>
#include <tuple>

namespace payroll {

namespace {

// A value as the user reads it in the lists.
QString shown(const QVariant& value) {
    // Null shows as nothing; a date shows as day/month/year, so a QDate of 5 March shows as
    // "05/03/<year>"; anything else is its text passed through rtrimmed.
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDate) return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return rtrimmed(value.toString());
}

// A line that only informs: it writes nothing by itself.
ValueChange shownOnly(const QString& label, const QString& before, const QString& after) {
    // The fourth member, the column, stays empty, which marks the line as informative: rename only
    // keeps an empty-column CBO line beside a name change, and showProposals shows an empty
    // "after" for it rather than "(em branco)".
    return {label, before, after, {}, {}, {}};
}

// Code 12 with a stored name "Caldeiraria" gives "12 - Caldeiraria"; a code missing from the map
// gives just "12".
QString registryName(const std::map<int, QString>& names, int code) {
    const auto found = names.find(code);
    return found == names.end() ? QString::number(code) : QStringLiteral("%1 - %2").arg(code).arg(found->second);
}

// A value counts as blank when it is null or when its text is empty after rtrimmed, so "   " is
// blank.
bool isBlank(const QVariant& value) { return value.isNull() || rtrimmed(value.toString()).isEmpty(); }

}  // namespace

// What the reading works with, from the tables' opening to the last proposal.
struct PayrollSync::Reading {
    // Opens the three payroll tables and the column helpers for SETOR, FUNCAO and MOV. The
    // constructor also opens the indexes and checks the required fields, so all of this happens
    // before read compares anything.
    Reading(const ImportSettings& settings, fb::Transaction& t)
        : secao(settings.payrollPath, QStringLiteral("SECAO")),
          funcao(settings.functionsFolder(), QStringLiteral("FUNCAO.DBF")),
          funciona(settings.payrollPath, QStringLiteral("FUNCIONA.DBF")),
          setorColumns(t, QStringLiteral("SETOR")),
          funcaoColumns(t, QStringLiteral("FUNCAO")),
          movColumns(t, QStringLiteral("MOV")),
          transaction(t) {
        secao.openIndexes({QStringLiteral("FOCODSEC")});
        requireFields(secao, kSecaoFields);
        requireFields(funcao, kFuncaoFields);
        funciona.openIndexes({QStringLiteral("FOCODFUN"), QStringLiteral("FONOMFUN"), QStringLiteral("FODATFUN")});
        requireFields(funciona, kFuncionaFields);
    }

    // The PPP a payroll record names among those with its code: the one of
    // the same contract (same admission), else the one still open, else the
    // latest.
    PppState* match(const PayrollEmployee& e) {
        // A payroll code with no PPP gives nullptr.
        const auto found = byPayrollCode.find(e.codigo);
        if (found == byPayrollCode.end()) return nullptr;
        // The tuple compares element by element, so same admission beats open, and open beats a
        // higher code. With PPP 10 (admission A, dismissed) and PPP 14 (open), a record admitted
        // on A picks 10. Without a valid DT_ADM, the first element is false for every PPP, so 14
        // wins.
        const auto rank = [&](const PppState& p) {
            return std::tuple(e.date("DT_ADM").isValid() && p.admissao() == e.date("DT_ADM"), !p.demissao().isValid(),
                              p.codigo);
        };
        PppState* best = nullptr;
        for (size_t index : found->second)
            if (!best || rank(*best) < rank(ppps[index])) best = &ppps[index];
        return best;
    }

    DbfTable secao, funcao, funciona;
    TextColumns setorColumns, funcaoColumns, movColumns;
    fb::Transaction& transaction;
    std::map<int, QString> setores, funcoes;  // as they will be, for the placements' lines
    // Owns the PPPs. byCodigo and byPayrollCode hold positions in this vector, and match and
    // checkPeriods hand out pointers into it, so it must not be reordered. Pointers taken while
    // rows are still being pushed would not survive a reallocation.
    std::vector<PppState> ppps;
    QHash<int, size_t> byCodigo;                        // the PPPs by their own code
    std::map<int, std::vector<size_t>> byPayrollCode;  // the PPPs of a payroll code, compared as a number
    // Payroll codes that have at least one non-blank FUNCIONA record, repeated and unreadable ones
    // included; listMissing skips their PPPs.
    std::set<int> inPayroll;
    // The placement code last written by the payroll for this company; placementChange treats any
    // open placement above it as recorded by hand.
    std::optional<int> lastSync;
};

// Clears every result of the previous reading first, so an early return or a throw leaves no stale
// proposal. The order of the four steps matters: the registries fill r.setores and r.funcoes,
// which the employee lines name. checkPeriods needs every proposal in place. listMissing needs
// inPayroll complete.
void PayrollSync::read(const SyncOptions& options) {
    if (applying_) throw std::logic_error("the proposals are being applied");
    options_ = options;
    proposals_.clear();
    employees_.clear();
    problems_.clear();
    notices_.clear();
    highestPppRead_ = 0;
    units_.clear();
    results_.clear();
    writer_.reset();
    // Without a payroll to read, the lists stay empty.
    if (!canRead()) return;

    // The payroll first, every table checked before anything is compared.
    DbfTable dados(settings_.payrollPath, QStringLiteral("DADOS"));
    // settings_ is completed here before the Reading opens its tables from it; an undetermined
    // answer counts as not shared.
    settings_.sharedFunctions = payrollSharesFunctions(dados).value_or(false);
    settings_.firma0 = dm_.ibqEmpresa().value(QStringLiteral("FIRMA0")).toString();
    Reading reading(settings_, dm_.IBTransaction1());
    // Each table without a usable code page adds one notice; the reading goes on.
    for (const DbfTable* table : {&reading.secao, &reading.funcao, &reading.funciona})
        if (const QString notice = codePageNotice(*table); !notice.isEmpty()) notices_ << notice;

    proposeRegistries(reading);
    proposeEmployees(reading);
    checkPeriods(reading);
    listMissing(reading);
}

// The registries: what is new, what is renamed. Nothing is deleted.
void PayrollSync::proposeRegistries(Reading& r) {
    // Column 0 becomes the key and column 1 the value; a repeated key keeps the last row fetched.
    const auto readNames = [&](const QString& sql, std::map<int, QString>& names) {
        fb::Statement s(r.transaction, sql);
        s.execute();
        while (s.fetch()) names[s.value(0).toInt()] = s.value(1).toString();
    };
    std::map<int, QString> setores, funcoes;  // as stored
    readNames(QStringLiteral("select CODIGO, NOME from SETOR"), setores);
    readNames(QStringLiteral("select CODIGO, NOME from FUNCAO"), funcoes);
    // The codes are trimmed, so a padded code in the CBO table still matches.
    QSet<QString> cboCodes;
    {
        fb::Statement cbo(r.transaction, QStringLiteral("select CODIGO from CBO"));
        cbo.execute();
        while (cbo.fetch()) cboCodes.insert(cbo.value(0).toString().trimmed());
    }

    // The same helper reads the CBO column, keyed by function code.
    std::map<int, QString> cbos;  // of the functions, as stored
    readNames(QStringLiteral("select CODIGO, CBO from FUNCAO"), cbos);

    // A name the payroll leaves blank keeps the one registered. A function's
    // CBO goes with its name, or alone; one the CBO table lacks is only said
    // beside a new name.
    const auto rename = [&](ProposalKind kind, int code, const QString& stored, const QVariant& nome,
                            std::optional<ValueChange> cbo = std::nullopt) {
        // p.name starts as the stored name. A blank payroll name leaves it and adds a notice. A
        // different one replaces it and adds the "Nome" change, which keeps the stored value as
        // its last member. When no change remains, nothing is proposed.
        Proposal p;
        p.kind = kind;
        p.code = code;
        p.name = rtrimmed(stored);
        p.seenName = stored;
        if (isBlank(nome)) {
            notices_ << QStringLiteral("%1: nome em branco na folha; mantido \"%2\".").arg(p.title(), p.name);
        } else if (!sameStoredValue(stored, nome)) {
            p.name = nome.toString();
            p.changes.push_back({QStringLiteral("Nome"), rtrimmed(stored), shown(nome), QStringLiteral("NOME"), nome, stored});
        }
        // A CBO line that writes a column always goes in. An informative one, such as an unknown
        // CBO, goes in only when the name changes too.
        if (cbo && (!cbo->column.isEmpty() || !p.changes.empty())) p.changes.push_back(*cbo);
        if (p.changes.empty()) return;
        proposals_.push_back(std::move(p));
    };

    // Only the first live record of a code counts; later records with the same code and deleted
    // records are skipped.
    std::set<int> seen;
    for (r.secao.first(); !r.secao.eof(); r.secao.next()) {
        if (r.secao.isDeleted()) continue;
        const std::optional<PayrollSector> sector = readSector(r.secao);
        if (!sector || !seen.insert(sector->codigo).second) continue;
        // Blankness is taken from the table's own DESC_SEC field rather than from the fitted name.
        // A blank passes a null QVariant, so rename keeps the stored name and says so.
        const bool blank = r.secao.text(QStringLiteral("DESC_SEC")).trimmed().isEmpty();
        const QVariant nome = r.setorColumns.fit(QStringLiteral("NOME"), sector->nome, nullptr, {});
        const auto existing = setores.find(sector->codigo);
        if (existing != setores.end()) {
            rename(ProposalKind::NomeSetor, sector->codigo, existing->second, blank ? QVariant() : nome);
            continue;
        }
        // A sector absent from SETOR becomes a new-sector proposal with its name and CPF/CNPJ,
        // both with an empty "before".
        Proposal p;
        p.kind = ProposalKind::NovoSetor;
        p.code = sector->codigo;
        p.name = nome.toString();
        p.changes.push_back({QStringLiteral("Nome"), {}, shown(nome), QStringLiteral("NOME"), nome, {}});
        const QVariant cpfCnpj = r.setorColumns.fit(QStringLiteral("CPF_CNPJ"), sector->cpfCnpj, nullptr, {});
        p.changes.push_back({QStringLiteral("CPF/CNPJ"), {}, shown(cpfCnpj), QStringLiteral("CPF_CNPJ"), cpfCnpj, {}});
        proposals_.push_back(std::move(p));
    }
    seen.clear();
    for (r.funcao.first(); !r.funcao.eof(); r.funcao.next()) {
        if (r.funcao.isDeleted()) continue;
        const std::optional<PayrollFunction> function = readFunction(r.funcao);
        if (!function || !seen.insert(function->codigo).second) continue;
        // Unlike the sectors, blankness here is judged by rename on the fitted, trimmed name
        // itself.
        const QVariant nome = r.funcaoColumns.fit(QStringLiteral("NOME"), function->nome.trimmed(), nullptr, {});
        const auto existing = funcoes.find(function->codigo);
        if (existing != funcoes.end()) {
            rename(ProposalKind::NomeFuncao, function->codigo, existing->second, nome,
                   cboChange(cbos[function->codigo], function->cbo, cboCodes));
            continue;
        }
        Proposal p;
        p.kind = ProposalKind::NovaFuncao;
        p.code = function->codigo;
        p.name = nome.toString();
        p.changes.push_back({QStringLiteral("Nome"), {}, shown(nome), QStringLiteral("NOME"), nome, {}});
        // As the import: a CBO the table lacks is left out, and said.
        const bool known = !function->cbo.isEmpty() && cboCodes.contains(function->cbo);
        p.changes.push_back({QStringLiteral("CBO"), {},
                             known || function->cbo.isEmpty()
                                 ? function->cbo
                                 : QStringLiteral("(CBO %1 não existe na tabela de CBO)").arg(function->cbo),
                             QStringLiteral("CBO"), known ? QVariant(function->cbo) : QVariant(), {}});
        proposals_.push_back(std::move(p));
    }

    // The placements below name sectors and functions as they will be.
    for (const auto& [code, nome] : setores) r.setores[code] = rtrimmed(nome);
    for (const auto& [code, nome] : funcoes) r.funcoes[code] = rtrimmed(nome);
    for (const Proposal& p : proposals_) {
        if (p.kind == ProposalKind::NovoSetor || p.kind == ProposalKind::NomeSetor) r.setores[p.code] = p.name;
        if (p.kind == ProposalKind::NovaFuncao || p.kind == ProposalKind::NomeFuncao) r.funcoes[p.code] = p.name;
    }
}

void PayrollSync::proposeEmployees(Reading& r) {
    {
        const QString columns = kComparedColumns.join(QStringLiteral(", "));
        // The fixed columns take positions 0 to 2, so compared column i is read at i + 3.
        fb::Statement mov(r.transaction, QStringLiteral("select CODIGO, COD_FUNC_FO, STATUS, %1 from MOV").arg(columns));
        mov.execute();
        while (mov.fetch()) {
            const int codigo = mov.value(0).toInt();
            // Every MOV row counts toward the highest code, including rows that have no payroll
            // code.
            highestPppRead_ = std::max(highestPppRead_, codigo);
            const std::optional<int> payrollCode = payrollCodeOf(mov.value(1));
            // A PPP without a payroll code is never indexed, so it is never matched, changed or
            // listed as missing.
            if (!payrollCode) continue;
            PppState state;
            state.codigo = codigo;
            // A STATUS of "B" marks the PPP finalised; proposeChanges then lists its proposals as
            // not applied.
            state.finalizado = mov.value(2).toString().trimmed() == QLatin1String("B");
            for (int i = 0; i < kComparedColumns.size(); ++i) state.values.insert(kComparedColumns[i], mov.value(i + 3));
            // The size is taken before push_back, so both indexes point at the element about to be
            // added.
            r.byCodigo.insert(codigo, r.ppps.size());
            r.byPayrollCode[*payrollCode].push_back(r.ppps.size());
            r.ppps.push_back(std::move(state));
        }
        // The open placement: the latest one without an end.
        fb::Statement desc(r.transaction, QStringLiteral("select COD_MOV, CODIGO, COD_SETOR, COD_FUNCAO, DT_INICIAL "
                                                         "from MOV_DESC where DT_FINAL is null "
                                                         "order by COD_MOV, DT_INICIAL, CODIGO"));
        desc.execute();
        // Rows of one PPP arrive by start date, then by code, and each overwrites the last. With
        // open placements 5 (earlier start) and 9 (later start), 9 is the one kept.
        while (desc.fetch()) {
            const auto found = r.byCodigo.constFind(desc.value(0).toInt());
            // Placements of PPPs that were not indexed are ignored.
            if (found == r.byCodigo.cend()) continue;
            PppState& state = r.ppps[*found];
            state.placementCode = desc.value(1).toInt();
            state.setor = desc.value(2).toInt();
            state.funcao = desc.value(3).toInt();
            state.placementStart = desc.value(4).toDate();
        }
    }
    r.lastSync = lastSynchronisedPlacement(r.transaction, dm_.ibqEmpresa().value(QStringLiteral("CODIGO")));

    // Codes more than one record has name nobody for sure: none is compared.
    const std::map<int, QStringList> repeated = repeatedEmployeeCodes(r.funciona);
    // Each repeated code adds one problem naming its records. It also counts as present, so its
    // PPPs are not listed as missing even though none is compared.
    for (const auto& [code, records] : repeated) {
        problems_ << repeatedCodeText(code, records);
        r.inPayroll.insert(code);
    }

    DbfTable& funciona = r.funciona;
    for (funciona.first(); !funciona.eof(); funciona.next()) {
        // Records with a blank code are skipped before inPayroll, so they protect no PPP.
        if (funciona.isDeleted() || funciona.isBlank(QStringLiteral("CODIGO_FUN"))) continue;
        PayrollEmployee e;
        try {
            // When the code itself cannot be read, integer throws before the insert, and that
            // record's PPP is not protected.
            const int code = funciona.integer(QStringLiteral("CODIGO_FUN"));
            // Unread, the record is still the worker's: his PPP is not listed as gone.
            r.inPayroll.insert(code);
            // Repeated codes were already reported above; their records are not read.
            if (repeated.count(code)) continue;
            e = readEmployee(funciona);
        } catch (const PayrollTableError& error) {
            // The refused record is named from its raw text fields, since readEmployee did not
            // finish.
            problems_ << QStringLiteral("Código:%1 - %2\r%3")
                             .arg(funciona.text(QStringLiteral("CODIGO_FUN")), funciona.text(QStringLiteral("NOME_FUN")),
                                  error.message());
            continue;
        }
        PppState* ppp = r.match(e);
        const QDate admissao = e.date("DT_ADM");
        // Admitted after the PPP's dismissal: a new contract, whose PPP is a
        // new one; the old contract's stays as it was issued.
        const bool readmitted = ppp && ppp->demissao().isValid() && admissao.isValid() && admissao > ppp->demissao();
        if (!ppp || readmitted) {
            proposeNewContract(r, e, readmitted ? ppp : nullptr);
            continue;
        }
        proposeChanges(r, e, *ppp);
    }
}

void PayrollSync::proposeNewContract(Reading& r, const PayrollEmployee& e, const PppState* previous) {
    // Dismissed workers without a PPP are proposed only when the option includes them.
    if (e.demitido && !options_.incluirDemitidos) return;
    Proposal p;
    p.kind = e.demitido ? ProposalKind::DemitidoSemPpp : ProposalKind::Admissao;
    p.code = e.codigo;
    p.name = r.movColumns.fit(QStringLiteral("NOME"), e.text("NOME"), nullptr, {}).toString();
    p.changes.push_back(shownOnly(QStringLiteral("Admissão"), {}, shown(e.value("DT_ADM"))));
    p.changes.push_back(shownOnly(QStringLiteral("Setor"), {}, registryName(r.setores, e.secao)));
    p.changes.push_back(shownOnly(QStringLiteral("Função"), {}, registryName(r.funcoes, e.funcao)));
    if (previous)
        p.changes.push_back(shownOnly(QStringLiteral("Contrato anterior"), {},
                                      QStringLiteral("PPP %1, demitido em %2")
                                          .arg(previous->codigo)
                                          .arg(dateText(previous->demissao()))));
    const QDate demissao = e.date("DT_DEMISSAO");
    if (e.demitido) p.changes.push_back(shownOnly(QStringLiteral("Demissão"), {}, shown(e.value("DT_DEMISSAO"))));
    // Only the first reason is kept: what missingForNewPpp reports, else a dismissal without a
    // date, else a dismissal before the admission.
    p.notApplied = missingForNewPpp(e);
    if (p.notApplied.isEmpty() && e.demitido && !demissao.isValid()) p.notApplied = import_texts::kDemitidoSemData;
    if (p.notApplied.isEmpty() && e.demitido && demissao < e.date("DT_ADM"))
        p.notApplied = import_texts::kDemissaoAntesDaAdmissao.arg(dateText(demissao), dateText(e.date("DT_ADM")));
    proposals_.push_back(std::move(p));
    // Kept under the payroll code for the writing that follows.
    employees_[e.codigo] = e;
}

// Up to three proposals for one PPP. All of them take the worker's code, the PPP and a name: the
// payroll's, fitted to MOV, or the PPP's stored NOME when the payroll gives none. On a finalised
// PPP every one is listed as not applied. The employee is kept only when something was proposed.
void PayrollSync::proposeChanges(Reading& r, const PayrollEmployee& e, const PppState& ppp) {
    std::vector<Proposal> found;
    if (std::optional<Proposal> personal = personalChanges(r, e, ppp)) found.push_back(std::move(*personal));
    if (std::optional<Proposal> dismissal = dismissalChange(e, ppp)) found.push_back(std::move(*dismissal));
    if (std::optional<Proposal> move = placementChange(r, e, ppp)) found.push_back(std::move(*move));
    if (found.empty()) return;
    const QString nome = r.movColumns.fit(QStringLiteral("NOME"), e.text("NOME"), nullptr, {}).toString();
    for (Proposal& p : found) {
        p.code = e.codigo;
        p.ppp = ppp.codigo;
        p.name = nome.isEmpty() ? rtrimmed(ppp.values.value(QStringLiteral("NOME")).toString()) : nome;
        if (ppp.finalizado) p.notApplied = import_texts::kFinalizadoNaoAlterado;
        proposals_.push_back(std::move(p));
    }
    employees_[e.codigo] = e;
}

std::optional<Proposal> PayrollSync::personalChanges(Reading& r, const PayrollEmployee& e, const PppState& ppp) {
    // The payroll's value of each compared column, with the bytes it was
    // read from when it is a text.
    struct Compared {
        QString column;
        QString label;
        QVariant after;
        QByteArray stored;
    };
    std::vector<Compared> compared;
    // Text columns are trimmed and fitted to MOV before comparing; other kinds are compared as
    // read.
    for (size_t i = 0; i < kEmployeeColumns.size(); ++i) {
        const EmployeeColumn& c = kEmployeeColumns[i];
        if (!c.personal) continue;
        const QString column = QLatin1String(c.column);
        compared.push_back({column, QString::fromUtf8(c.label),
                            c.kind == FieldKind::Text ? r.movColumns.fit(column, e.values[i].toString().trimmed(), nullptr, {})
                                                      : e.values[i],
                            e.stored[i]});
    }
    // An unreported sex is null, so it counts as blank and the PPP keeps its own.
    compared.push_back({QStringLiteral("SEXO"), QStringLiteral("Sexo"), e.sexoInformado ? QVariant(e.sexo) : QVariant(), {}});
    compared.push_back({QStringLiteral("CPF"), QStringLiteral("CPF"), e.identity.cpf, {}});

    Proposal p;
    p.kind = ProposalKind::DadosPessoais;
    p.code = e.codigo;
    p.ppp = ppp.codigo;
    p.name = rtrimmed(ppp.values.value(QStringLiteral("NOME")).toString());  // for the notices
    for (const Compared& c : compared) {
        // Identical values give no line.
        const QVariant before = ppp.values.value(c.column);
        if (sameStoredValue(before, c.after)) continue;
        if (isBlank(c.after)) {
            // A blank never takes the place of what the PPP has.
            if (isBlank(before)) continue;
            // A CPF that failed its check digits says so; any other blank column gets the general
            // notice. Both name the value the PPP kept.
            notices_ << (c.column == QLatin1String("CPF") && !e.identity.cpfRecusado.isEmpty()
                             ? QStringLiteral("%1: o CPF \"%2\" da folha não confere (dígitos verificadores); o PPP "
                                              "manteve \"%3\".")
                                   .arg(p.title(), e.identity.cpfRecusado, shown(before))
                             : QStringLiteral("%1: %2 em branco na folha; o PPP manteve \"%3\".")
                                   .arg(p.title(), c.label, shown(before)));
            continue;
        }
        // The same letters read in another code page are the same name: a
        // table without its code page must never garble the PPPs.
        if (!c.stored.isEmpty() &&
            std::any_of(DbfCodePage::candidates().begin(), DbfCodePage::candidates().end(), [&](const DbfCodePage& page) {
                return sameStoredValue(before, r.movColumns.fit(c.column, page.decode(c.stored).trimmed(), nullptr, {}));
            }))
            continue;
        p.changes.push_back({c.label, shown(before), shown(c.after), c.column, c.after, before});
    }
    if (p.changes.empty()) return std::nullopt;
    return p;
}

// Dismissed in the payroll: with no date, a PPP date stays, and a PPP without one gets a refused
// proposal. The same date proposes nothing, and a different date proposes it. seenDismissal keeps
// the PPP's date as it was read.
std::optional<Proposal> PayrollSync::dismissalChange(const PayrollEmployee& e, const PppState& ppp) {
    const QDate atual = ppp.demissao();
    Proposal p;
    p.kind = ProposalKind::Demissao;
    p.seenDismissal = atual;
    if (e.demitido) {
        const QDate demissao = e.date("DT_DEMISSAO");
        if (!demissao.isValid()) {
            if (atual.isValid()) return std::nullopt;  // the PPP's date stays
            p.notApplied = import_texts::kDemitidoSemData;
        } else if (demissao == atual) {
            return std::nullopt;
        }
        p.changes.push_back({QStringLiteral("Demissão"), shown(atual), dateText(demissao), QStringLiteral("DT_DEMISSAO"),
                             demissao.isValid() ? QVariant(demissao) : QVariant(), atual});
        return p;
    }
    // Active in both: nothing to propose.
    if (!atual.isValid()) return std::nullopt;
    // Active in the payroll, dismissed in the PPP: the payroll undid the
    // dismissal, or the PPP took the planned end of a fixed-term contract
    // for one (ticked), or the user recorded a dismissal the payroll does
    // not have yet (left for the user to tick).
    p.changes.push_back({QStringLiteral("Demissão"), dateText(atual), {}, QStringLiteral("DT_DEMISSAO"), QVariant(), atual});
    if (e.fimPrevisto.isValid())
        p.changes.push_back(shownOnly(QStringLiteral("Término previsto do contrato"), {}, dateText(e.fimPrevisto)));
    // With a planned end equal to the PPP's dismissal date, the proposal is ticked. With any other
    // date, or none, the user must tick it.
    p.ticked = e.fimPrevisto == atual;
    return p;
}

std::optional<Proposal> PayrollSync::placementChange(Reading& r, const PayrollEmployee& e, const PppState& ppp) {
    // Placements are only compared while both the payroll and the PPP have the worker active.
    if (e.demitido || ppp.demissao().isValid()) return std::nullopt;
    if (ppp.hasOpenPlacement() && ppp.setor == e.secao && ppp.funcao == e.funcao) return std::nullopt;
    Proposal p;
    p.kind = ProposalKind::Mudanca;
    p.seenPlacement = ppp.placementCode;
    // sectorOnly needs an open placement; without one, both sector and function lines are proposed
    // with an empty "before".
    p.sectorOnly = ppp.hasOpenPlacement() && ppp.funcao == e.funcao;
    const bool open = ppp.hasOpenPlacement();
    if (ppp.setor != e.secao || !open)
        p.changes.push_back({QStringLiteral("Setor"), open ? registryName(r.setores, ppp.setor) : QString(),
                             registryName(r.setores, e.secao), QStringLiteral("COD_SETOR"), e.secao, {}});
    if (ppp.funcao != e.funcao || !open)
        p.changes.push_back({QStringLiteral("Função"), open ? registryName(r.funcoes, ppp.funcao) : QString(),
                             registryName(r.funcoes, e.funcao), QStringLiteral("COD_FUNCAO"), e.funcao, {}});
    p.changes.push_back(shownOnly(QStringLiteral("Data da mudança"), {}, dateText(options_.dataMudanca)));
    if (p.sectorOnly)
        p.changes.push_back(shownOnly(QStringLiteral("Exposições"), {}, QStringLiteral("continuam abertas (mesma função)")));
    // A placement recorded by hand since the payroll last wrote the PPPs:
    // the move would undo it.
    if (open && r.lastSync && ppp.placementCode > *r.lastSync)
        p.caution = QStringLiteral("desfaz a lotação em %1, função %2, registrada no PPP a partir de %3, depois da "
                                   "última atualização da folha")
                        .arg(registryName(r.setores, ppp.setor), registryName(r.funcoes, ppp.funcao),
                             ppp.placementStart.isValid() ? dateText(ppp.placementStart) : QStringLiteral("(sem data)"));
    return p;
}

// The proposals that close, reopen or move periods are refused when they
// would leave one ending before it begins.
void PayrollSync::checkPeriods(Reading& r) {
    // Collects the PPP of each applicable proposal that closes, moves or reopens a period; a
    // personal-data proposal counts only when it changes DT_ADM. Pointers into r.ppps are safe
    // here because no PPP is added after proposeEmployees.
    std::map<int, PppState*> needed;
    for (const Proposal& p : proposals_) {
        if (!p.applicable()) continue;
        const bool usesPeriods = p.kind == ProposalKind::Demissao || p.kind == ProposalKind::Mudanca ||
                                 (p.kind == ProposalKind::DadosPessoais && p.change("DT_ADM"));
        if (usesPeriods) needed[p.ppp] = &r.ppps[r.byCodigo.value(p.ppp)];
    }
    if (needed.empty()) return;
    // One reading fills the periods of every needed PPP at once.
    readPeriods(r.transaction, needed);
    // Every applicable proposal whose PPP is in needed goes through periodRefusal, whatever its
    // kind; an empty answer leaves it applicable.
    for (Proposal& p : proposals_) {
        const auto state = needed.find(p.ppp);
        if (p.applicable() && state != needed.end())
            p.notApplied = periodRefusal(p, *state->second, options_.dataMudanca);
    }
}

void PayrollSync::listMissing(Reading& r) {
    // A payroll code with no non-blank FUNCIONA record: each of its PPPs still without a dismissal
    // is proposed as out of the payroll, unticked. Dismissed ones are not listed. Being added
    // last, these come after every other proposal.
    for (const auto& [payrollCode, indices] : r.byPayrollCode) {
        if (r.inPayroll.count(payrollCode)) continue;
        for (size_t index : indices) {
            const PppState& ppp = r.ppps[index];
            if (ppp.demissao().isValid()) continue;
            Proposal p;
            p.kind = ProposalKind::ForaDaFolha;
            p.code = payrollCode;
            p.ppp = ppp.codigo;
            p.name = rtrimmed(ppp.values.value(QStringLiteral("NOME")).toString());
            p.ticked = false;
            proposals_.push_back(std::move(p));
        }
    }
}

}  // namespace payroll
