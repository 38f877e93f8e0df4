#include "payroll/import/payroll_sync.h"

#include "payroll/import/function_changes.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ppp_periods.h"
#include "data/sDM.h"
#include "payroll/import/import_texts.h"
#include "payroll/import/new_ppp.h"
#include "payroll/import/text_columns.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <set>

namespace payroll {

namespace {

const QString kFinalizado = QStringLiteral("finalizado, não alterado");
const QString kSemDataDeDemissao = QStringLiteral("demitido na folha sem data de demissão");

QString rtrimmed(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace()) --n;
    return text.left(n);
}

// A value as the user reads it in the lists.
QString shown(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDate) return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return rtrimmed(value.toString());
}

// Whether the PPP holds `after` already: texts without the blanks a CHAR
// column pads them with, empty and null alike.
bool sameValue(const QVariant& before, const QVariant& after) {
    if (after.typeId() == QMetaType::QDate || before.typeId() == QMetaType::QDate)
        return before.toDate() == after.toDate();
    return rtrimmed(before.toString()) == rtrimmed(after.toString());
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

// A line that only informs: it writes nothing by itself.
ValueChange shownOnly(const QString& label, const QString& before, const QString& after) {
    return {label, before, after, {}, {}};
}

// What the company database holds of one PPP, for the comparison.
struct PppState {
    int codigo = 0;
    bool finalizado = false;
    QDate demissao;
    QVariantMap values;  // the employee columns
    bool openPlacement = false;
    int setor = 0;
    int funcao = 0;
    QDate placementStart;
};

// The PPP a payroll code names: the one still open, else the latest.
bool preferred(const PppState& candidate, const PppState& current) {
    const bool candidateOpen = !candidate.demissao.isValid();
    const bool currentOpen = !current.demissao.isValid();
    if (candidateOpen != currentOpen) return candidateOpen;
    return candidate.codigo > current.codigo;
}

QString registryName(const std::map<int, QString>& names, int code) {
    const auto found = names.find(code);
    return found == names.end() ? QString::number(code) : QStringLiteral("%1 - %2").arg(code).arg(found->second);
}

}  // namespace

QString kindTitle(ProposalKind kind) {
    switch (kind) {
    case ProposalKind::Admissao: return QStringLiteral("Admissões");
    case ProposalKind::DemitidoSemPpp: return QStringLiteral("Demitidos sem PPP");
    case ProposalKind::DadosPessoais: return QStringLiteral("Dados pessoais alterados");
    case ProposalKind::Demissao: return QStringLiteral("Demissões");
    case ProposalKind::Mudanca: return QStringLiteral("Mudanças de setor ou função");
    case ProposalKind::NovoSetor: return QStringLiteral("Setores novos");
    case ProposalKind::NomeSetor: return QStringLiteral("Setores com outro nome");
    case ProposalKind::NovaFuncao: return QStringLiteral("Funções novas");
    case ProposalKind::NomeFuncao: return QStringLiteral("Funções com outro nome ou CBO");
    case ProposalKind::ForaDaFolha: return QStringLiteral("Não estão mais na folha");
    }
    return {};
}

QString Proposal::title() const {
    switch (kind) {
    case ProposalKind::NovoSetor:
    case ProposalKind::NomeSetor: return QStringLiteral("Setor %1 - %2").arg(code).arg(name);
    case ProposalKind::NovaFuncao:
    case ProposalKind::NomeFuncao: return QStringLiteral("Função %1 - %2").arg(code).arg(name);
    default: break;
    }
    const QString employee = QStringLiteral("Funcionário %1 - %2").arg(code).arg(name);
    return ppp ? employee + QStringLiteral(" (PPP %1)").arg(ppp) : employee;
}

// The statements that write the proposals, prepared on first use and kept
// for the run: over a network each preparation is a round trip.
struct PayrollSync::Writer {
    explicit Writer(TfrmDM& dm) : dm(dm), transaction(dm.IBTransaction1()), periods(transaction) {}

    fb::Statement& statement(const QString& sql) {
        std::unique_ptr<fb::Statement>& s = statements[sql];
        if (!s) s = std::make_unique<fb::Statement>(transaction, sql);
        return *s;
    }
    NewPpp& newPpp() {
        if (!newPpp_) newPpp_ = std::make_unique<NewPpp>(transaction, dm.ibqEmpresa());
        return *newPpp_;
    }

    TfrmDM& dm;
    fb::Transaction& transaction;
    OpenPeriodClosing periods;
    std::map<QString, std::unique_ptr<fb::Statement>> statements;
    std::unique_ptr<NewPpp> newPpp_;
};

PayrollSync::PayrollSync(TfrmDM& dm, Prompts& prompts) : dm_(dm), settings_(readImportSettings(dm, prompts)) {}

PayrollSync::~PayrollSync() = default;

int PayrollSync::count(ProposalKind kind) const {
    return int(std::count_if(proposals_.begin(), proposals_.end(), [&](const Proposal& p) { return p.kind == kind; }));
}

void PayrollSync::read(const SyncOptions& options) {
    if (applying_) throw std::logic_error("the proposals are being applied");
    options_ = options;
    proposals_.clear();
    employees_.clear();
    problems_.clear();
    units_.clear();
    results_.clear();
    writer_.reset();
    if (!canRead()) return;

    // The payroll first, every table checked before anything is compared.
    const QString folder = settings_.payrollPath;
    DbfTable dados(folder, QStringLiteral("DADOS"));
    settings_.sharedFunctions = payrollSharesFunctions(dados).value_or(false);
    settings_.firma0 = dm_.ibqEmpresa().value(QStringLiteral("FIRMA0")).toString();
    DbfTable secao(folder, QStringLiteral("SECAO"));
    secao.openIndexes({QStringLiteral("FOCODSEC")});
    requireFields(secao, kSecaoFields);
    DbfTable funcao(settings_.functionsFolder(), QStringLiteral("FUNCAO.DBF"));
    requireFields(funcao, kFuncaoFields);
    DbfTable funciona(folder, QStringLiteral("FUNCIONA.DBF"));
    funciona.openIndexes({QStringLiteral("FOCODFUN"), QStringLiteral("FONOMFUN"), QStringLiteral("FODATFUN")});
    requireFields(funciona, kFuncionaFields);

    fb::Transaction& t = dm_.IBTransaction1();
    const TextColumns setorColumns(t, QStringLiteral("SETOR"));
    const TextColumns funcaoColumns(t, QStringLiteral("FUNCAO"));
    const TextColumns movColumns(t, QStringLiteral("MOV"));

    // The registries: what is new, what is renamed. Nothing is deleted.
    std::map<int, QString> setores, funcoes;
    QSet<QString> cboCodes;
    const auto readNames = [&](const QString& sql, std::map<int, QString>& names) {
        fb::Statement s(t, sql);
        s.execute();
        while (s.fetch()) names[s.value(0).toInt()] = rtrimmed(s.value(1).toString());
    };
    readNames(QStringLiteral("select CODIGO, NOME from SETOR"), setores);
    readNames(QStringLiteral("select CODIGO, NOME from FUNCAO"), funcoes);
    std::map<int, QString> cbosAtuais;
    readNames(QStringLiteral("select CODIGO, CBO from FUNCAO"), cbosAtuais);
    {
        fb::Statement cbo(t, QStringLiteral("select CODIGO from CBO"));
        cbo.execute();
        while (cbo.fetch()) cboCodes.insert(cbo.value(0).toString().trimmed());
    }
    std::set<int> seenSectors, seenFunctions;
    for (secao.first(); !secao.eof(); secao.next()) {
        if (secao.isDeleted()) continue;
        const std::optional<PayrollSector> sector = readSector(secao);
        if (!sector || !seenSectors.insert(sector->codigo).second) continue;
        const QVariant nome = setorColumns.fit(QStringLiteral("NOME"), sector->nome, nullptr, {});
        const auto existing = setores.find(sector->codigo);
        Proposal p;
        p.code = sector->codigo;
        p.name = nome.toString();
        if (existing == setores.end()) {
            p.kind = ProposalKind::NovoSetor;
            p.changes.push_back({QStringLiteral("Nome"), {}, shown(nome), QStringLiteral("NOME"), nome});
            const QVariant cpfCnpj = setorColumns.fit(QStringLiteral("CPF_CNPJ"), sector->cpfCnpj, nullptr, {});
            p.changes.push_back({QStringLiteral("CPF/CNPJ"), {}, shown(cpfCnpj), QStringLiteral("CPF_CNPJ"), cpfCnpj});
        } else if (!sameValue(existing->second, nome)) {
            p.kind = ProposalKind::NomeSetor;
            p.changes.push_back({QStringLiteral("Nome"), existing->second, shown(nome), QStringLiteral("NOME"), nome});
        } else {
            continue;
        }
        proposals_.push_back(std::move(p));
    }
    for (funcao.first(); !funcao.eof(); funcao.next()) {
        if (funcao.isDeleted()) continue;
        const std::optional<PayrollFunction> function = readFunction(funcao);
        if (!function || !seenFunctions.insert(function->codigo).second) continue;
        const QVariant nome = funcaoColumns.fit(QStringLiteral("NOME"), function->nome, nullptr, {});
        const auto existing = funcoes.find(function->codigo);
        Proposal p;
        p.code = function->codigo;
        p.name = nome.toString();
        if (existing == funcoes.end()) {
            p.kind = ProposalKind::NovaFuncao;
            p.changes.push_back({QStringLiteral("Nome"), {}, shown(nome), QStringLiteral("NOME"), nome});
            // As the import: a CBO the table lacks is left out, and said.
            const bool known = !function->cbo.isEmpty() && cboCodes.contains(function->cbo);
            p.changes.push_back({QStringLiteral("CBO"), {},
                                 known || function->cbo.isEmpty()
                                     ? function->cbo
                                     : QStringLiteral("(CBO %1 não existe na tabela de CBO)").arg(function->cbo),
                                 QStringLiteral("CBO"), known ? QVariant(function->cbo) : QVariant()});
        } else if (auto changes = functionChanges(existing->second, cbosAtuais[function->codigo], nome, function->cbo,
                                                  cboCodes);
                   !changes.empty()) {
            p.kind = ProposalKind::NomeFuncao;
            p.changes = std::move(changes);
        } else {
            continue;
        }
        proposals_.push_back(std::move(p));
    }
    // The placements below name sectors and functions as they will be.
    for (const Proposal& p : proposals_) {
        if (p.kind == ProposalKind::NovoSetor || p.kind == ProposalKind::NomeSetor) setores[p.code] = p.name;
        if (p.kind == ProposalKind::NovaFuncao || p.kind == ProposalKind::NomeFuncao) funcoes[p.code] = p.name;
    }

    // The PPPs, by the payroll code they name, compared as a number.
    QStringList movColumnList = {QStringLiteral("CODIGO"), QStringLiteral("COD_FUNC_FO"), QStringLiteral("STATUS")};
    for (const EmployeeColumn& c : kEmployeeColumns) movColumnList << QLatin1String(c.column);
    std::vector<PppState> ppps;
    QHash<int, size_t> pppIndex;
    std::map<int, size_t> byPayrollCode;
    {
        fb::Statement mov(t, QStringLiteral("select %1 from MOV").arg(movColumnList.join(QStringLiteral(", "))));
        mov.execute();
        while (mov.fetch()) {
            const std::optional<int> payrollCode = payrollCodeOf(mov.value(1));
            if (!payrollCode) continue;
            PppState state;
            state.codigo = mov.value(0).toInt();
            state.finalizado = mov.value(2).toString().trimmed() == QLatin1String("B");
            for (size_t i = 0; i < kEmployeeColumns.size(); ++i)
                state.values.insert(QLatin1String(kEmployeeColumns[i].column), mov.value(int(i) + 3));
            state.demissao = state.values.value(QStringLiteral("DT_DEMISSAO")).toDate();
            pppIndex.insert(state.codigo, ppps.size());
            ppps.push_back(std::move(state));
            const auto current = byPayrollCode.find(*payrollCode);
            if (current == byPayrollCode.end() || preferred(ppps.back(), ppps[current->second]))
                byPayrollCode[*payrollCode] = ppps.size() - 1;
        }
    }
    {
        // The open placement: the latest one without an end.
        fb::Statement desc(t, QStringLiteral("select COD_MOV, COD_SETOR, COD_FUNCAO, DT_INICIAL from MOV_DESC "
                                             "where DT_FINAL is null order by COD_MOV, DT_INICIAL, CODIGO"));
        desc.execute();
        while (desc.fetch()) {
            const auto found = pppIndex.constFind(desc.value(0).toInt());
            if (found == pppIndex.cend()) continue;
            PppState& state = ppps[*found];
            state.openPlacement = true;
            state.setor = desc.value(1).toInt();
            state.funcao = desc.value(2).toInt();
            state.placementStart = desc.value(3).toDate();
        }
    }

    std::set<int> inPayroll;
    for (funciona.first(); !funciona.eof(); funciona.next()) {
        if (funciona.isDeleted() || funciona.isBlank(QStringLiteral("CODIGO_FUN"))) continue;
        PayrollEmployee e;
        try {
            e = readEmployee(funciona);
        } catch (const PayrollTableError& error) {
            problems_ << QStringLiteral("Código:%1 - %2\r%3")
                             .arg(funciona.text(QStringLiteral("CODIGO_FUN")), funciona.text(QStringLiteral("NOME_FUN")),
                                  error.message());
            continue;
        }
        if (!inPayroll.insert(e.codigo).second) continue;
        const QString nome = movColumns.fit(QStringLiteral("NOME"), e.text("NOME"), nullptr, {}).toString();
        const auto match = byPayrollCode.find(e.codigo);

        if (match == byPayrollCode.end()) {
            if (e.demitido && !options.incluirDemitidos) continue;
            Proposal p;
            p.kind = e.demitido ? ProposalKind::DemitidoSemPpp : ProposalKind::Admissao;
            p.code = e.codigo;
            p.name = nome;
            p.changes.push_back(shownOnly(QStringLiteral("Admissão"), {}, shown(e.value("DT_ADM"))));
            p.changes.push_back(shownOnly(QStringLiteral("Setor"), {}, registryName(setores, e.secao)));
            p.changes.push_back(shownOnly(QStringLiteral("Função"), {}, registryName(funcoes, e.funcao)));
            if (e.demitido) {
                p.changes.push_back(shownOnly(QStringLiteral("Demissão"), {}, shown(e.value("DT_DEMISSAO"))));
                if (!e.date("DT_DEMISSAO").isValid()) p.notApplied = kSemDataDeDemissao;
                else if (e.date("DT_ADM").isValid() && e.date("DT_DEMISSAO") < e.date("DT_ADM"))
                    p.notApplied = QStringLiteral("a demissão (%1) é anterior à admissão (%2)")
                                       .arg(dateText(e.date("DT_DEMISSAO")), dateText(e.date("DT_ADM")));
            }
            proposals_.push_back(std::move(p));
            employees_[e.codigo] = std::move(e);
            continue;
        }

        const PppState& ppp = ppps[match->second];
        std::vector<Proposal> found;
        Proposal personal;
        personal.kind = ProposalKind::DadosPessoais;
        for (size_t i = 0; i < kEmployeeColumns.size(); ++i) {
            const EmployeeColumn& c = kEmployeeColumns[i];
            if (!c.personal) continue;
            const QString column = QLatin1String(c.column);
            const QVariant after =
                c.kind == FieldKind::Text ? movColumns.fit(column, e.values[i].toString(), nullptr, {}) : e.values[i];
            const QVariant before = ppp.values.value(column);
            if (!sameValue(before, after))
                personal.changes.push_back({QString::fromUtf8(c.label), shown(before), shown(after), column, after});
        }
        if (!personal.changes.empty()) found.push_back(std::move(personal));

        if (e.demitido) {
            if (!ppp.demissao.isValid()) {
                Proposal p;
                p.kind = ProposalKind::Demissao;
                const QDate demissao = e.date("DT_DEMISSAO");
                p.changes.push_back({QStringLiteral("Demissão"), {}, dateText(demissao), QStringLiteral("DT_DEMISSAO"),
                                     demissao});
                if (!demissao.isValid()) p.notApplied = kSemDataDeDemissao;
                // Periods closed before they began would make the PPP wrong.
                else if (ppp.openPlacement && ppp.placementStart.isValid() && demissao < ppp.placementStart)
                    p.notApplied = QStringLiteral("a demissão (%1) é anterior ao início da lotação atual (%2)")
                                       .arg(dateText(demissao), dateText(ppp.placementStart));
                found.push_back(std::move(p));
            }
        } else if (!ppp.demissao.isValid() &&
                   (!ppp.openPlacement || ppp.setor != e.secao || ppp.funcao != e.funcao)) {
            Proposal p;
            p.kind = ProposalKind::Mudanca;
            if (ppp.setor != e.secao || !ppp.openPlacement)
                p.changes.push_back({QStringLiteral("Setor"), ppp.openPlacement ? registryName(setores, ppp.setor) : QString(),
                                     registryName(setores, e.secao), QStringLiteral("COD_SETOR"), e.secao});
            if (ppp.funcao != e.funcao || !ppp.openPlacement)
                p.changes.push_back({QStringLiteral("Função"), ppp.openPlacement ? registryName(funcoes, ppp.funcao) : QString(),
                                     registryName(funcoes, e.funcao), QStringLiteral("COD_FUNCAO"), e.funcao});
            p.changes.push_back(shownOnly(QStringLiteral("Data da mudança"), {}, dateText(options.dataMudanca)));
            // The old placement ends the day before: it must have begun by then.
            if (ppp.openPlacement && ppp.placementStart.isValid() && ppp.placementStart >= options.dataMudanca)
                p.notApplied = QStringLiteral("a data da mudança (%1) não é posterior ao início da lotação atual (%2)")
                                   .arg(dateText(options.dataMudanca), dateText(ppp.placementStart));
            found.push_back(std::move(p));
        }

        for (Proposal& p : found) {
            p.code = e.codigo;
            p.ppp = ppp.codigo;
            p.name = nome;
            if (ppp.finalizado) p.notApplied = kFinalizado;
            proposals_.push_back(std::move(p));
        }
        if (!found.empty()) employees_[e.codigo] = std::move(e);
    }

    for (const auto& [payrollCode, index] : byPayrollCode) {
        const PppState& ppp = ppps[index];
        if (inPayroll.count(payrollCode) || ppp.demissao.isValid()) continue;
        Proposal p;
        p.kind = ProposalKind::ForaDaFolha;
        p.code = payrollCode;
        p.ppp = ppp.codigo;
        p.name = rtrimmed(ppp.values.value(QStringLiteral("NOME")).toString());
        p.ticked = false;
        proposals_.push_back(std::move(p));
    }
}

void PayrollSync::startApplying() {
    if (applying_) throw std::logic_error("already applying");
    units_.clear();
    results_.clear();
    next_ = 0;
    cancelled_ = false;
    // Sectors and functions first: the employees' placements refer to them.
    std::map<int, size_t> employeeUnit;
    std::vector<Unit> employees;
    for (size_t i = 0; i < proposals_.size(); ++i) {
        const Proposal& p = proposals_[i];
        if (!p.ticked || !p.applicable()) continue;
        switch (p.kind) {
        case ProposalKind::NovoSetor:
        case ProposalKind::NomeSetor:
        case ProposalKind::NovaFuncao:
        case ProposalKind::NomeFuncao: units_.push_back({0, {i}}); break;
        default: {
            const auto [at, added] = employeeUnit.emplace(p.code, employees.size());
            if (added) employees.push_back({p.code, {}});
            employees[at->second].proposals.push_back(i);
        }
        }
    }
    for (Unit& unit : employees) {
        // The kinds in their order: a new PPP before anything else of it.
        std::stable_sort(unit.proposals.begin(), unit.proposals.end(),
                         [&](size_t a, size_t b) { return proposals_[a].kind < proposals_[b].kind; });
        units_.push_back(std::move(unit));
    }
    writer_ = std::make_unique<Writer>(dm_);
    applying_ = true;
}

bool PayrollSync::advance(std::chrono::nanoseconds budget) {
    QElapsedTimer clock;
    clock.start();
    sliceStart_ = results_.size();
    sliceUnits_.clear();
    while (applying_) {
        if (next_ >= units_.size()) {
            applying_ = false;
            break;
        }
        sliceUnits_.push_back(next_);
        applyUnit(units_[next_++]);
        if (std::chrono::nanoseconds(clock.nsecsElapsed()) >= budget) break;
    }
    commitSlice();
    if (!applying_) writer_.reset();
    return applying_;
}

void PayrollSync::applyAll() {
    if (!applying_) startApplying();
    while (advance(std::chrono::nanoseconds::max())) {
    }
}

void PayrollSync::cancel() {
    if (!applying_) return;
    cancelled_ = true;
    applying_ = false;
    writer_.reset();
}

int PayrollSync::failures() const {
    return int(std::count_if(results_.begin(), results_.end(), [](const SyncResult& r) { return !r.ok; }));
}

QString PayrollSync::resultSummary() const {
    const int failed = failures();
    const int written = int(results_.size()) - failed;
    QString text = QStringLiteral("%1 %2, %3 com erro")
                       .arg(written)
                       .arg(written == 1 ? QStringLiteral("atualizado") : QStringLiteral("atualizados"))
                       .arg(failed);
    if (cancelled_)
        text += QStringLiteral("; cancelado: %1 não %2")
                    .arg(units_.size() - next_)
                    .arg(units_.size() - next_ == 1 ? QStringLiteral("aplicado") : QStringLiteral("aplicados"));
    return text;
}

// Each employee is written whole or not at all under a savepoint; what a
// slice wrote is committed at its end. A commit waits for the disk, so it is
// paid once per slice, not once per employee, and a failure still undoes
// only its own employee.
void PayrollSync::applyUnit(const Unit& unit) {
    fb::Transaction& t = writer_->transaction;
    QStringList what;
    try {
        t.executeImmediate(QStringLiteral("savepoint VX_SINCRONIZACAO"));
        for (size_t index : unit.proposals) {
            Proposal& p = proposals_[index];
            applyProposal(p);
            what << kindTitle(p.kind);
        }
        t.executeImmediate(QStringLiteral("release savepoint VX_SINCRONIZACAO only"));
    } catch (const std::exception& e) {
        // The same error would refuse every unit left, and the transaction
        // may be gone with what the slice wrote.
        bool lost = stopsTheStep(e);
        if (!lost) {
            try {
                t.executeImmediate(QStringLiteral("rollback to savepoint VX_SINCRONIZACAO"));
            } catch (const std::exception&) {
                lost = true;
            }
        }
        forgetNewPpps(unit);
        results_.push_back({false, notWritten(unit, e)});
        if (lost) loseSlice(e);
        return;
    }
    results_.push_back({true, proposals_[unit.proposals.front()].title() + QStringLiteral(": ") +
                                  what.join(QStringLiteral(", ")).toLower()});
}

QString PayrollSync::notWritten(const Unit& unit, const std::exception& error) const {
    return proposals_[unit.proposals.front()].title() + QStringLiteral(": não gravado.\rERRO: ") +
           errorText(error, QStringLiteral("post"));
}

void PayrollSync::forgetNewPpps(const Unit& unit) {
    for (size_t index : unit.proposals)
        if (proposals_[index].kind == ProposalKind::Admissao || proposals_[index].kind == ProposalKind::DemitidoSemPpp)
            proposals_[index].ppp = 0;
}

void PayrollSync::commitSlice() {
    if (!writer_ || sliceUnits_.empty()) return;
    try {
        writer_->transaction.commitRetaining();
    } catch (const std::exception& e) {
        loseSlice(e);
    }
    sliceUnits_.clear();
}

void PayrollSync::loseSlice(const std::exception& error) {
    try {
        writer_->transaction.rollbackRetaining();
    } catch (...) {
        // A transaction lost with its connection is undone already.
    }
    // What the slice had written went with it: those employees failed too.
    for (size_t i = 0; i < sliceUnits_.size(); ++i) {
        const size_t result = sliceStart_ + i;
        if (result >= results_.size() || !results_[result].ok) continue;
        forgetNewPpps(units_[sliceUnits_[i]]);
        results_[result] = {false, notWritten(units_[sliceUnits_[i]], error)};
    }
    sliceUnits_.clear();
    cancelled_ = true;
    applying_ = false;
}

void PayrollSync::applyProposal(Proposal& p) {
    Writer& w = *writer_;
    const auto valueOf = [&](const char* column) -> QVariant {
        for (const ValueChange& c : p.changes)
            if (c.column == QLatin1String(column)) return c.value;
        return {};
    };
    switch (p.kind) {
    case ProposalKind::Admissao:
    case ProposalKind::DemitidoSemPpp: {
        const PayrollEmployee& e = employees_.at(p.code);
        const int codigo = w.newPpp().reserveCode();
        w.newPpp().write(e, codigo, nullptr, {});
        p.ppp = codigo;
        // Dismissed before a PPP existed: it is born closed at the dismissal.
        if (p.kind == ProposalKind::DemitidoSemPpp) w.periods.closeAll(p.ppp, e.date("DT_DEMISSAO"));
        return;
    }
    case ProposalKind::DadosPessoais: {
        QStringList sets;
        for (const ValueChange& c : p.changes) sets << QStringLiteral("%1 = :%1").arg(c.column);
        fb::Statement& update = w.statement(
            QStringLiteral("update MOV set %1 where CODIGO = :CODIGO_PPP").arg(sets.join(QStringLiteral(", "))));
        for (const ValueChange& c : p.changes) update.setParameter(c.column, c.value);
        update.setParameter(QStringLiteral("CODIGO_PPP"), p.ppp);
        update.execute();
        return;
    }
    case ProposalKind::Demissao: {
        const QDate demissao = valueOf("DT_DEMISSAO").toDate();
        fb::Statement& update = w.statement(QStringLiteral("update MOV set DT_DEMISSAO = :DT where CODIGO = :CODIGO"));
        update.setParameter(QStringLiteral("DT"), demissao);
        update.setParameter(QStringLiteral("CODIGO"), p.ppp);
        update.execute();
        // As the editor's dismissal question: every period still open ends.
        w.periods.closeAll(p.ppp, demissao);
        return;
    }
    case ProposalKind::Mudanca: {
        const PayrollEmployee& e = employees_.at(p.code);
        const QDate mudanca = options_.dataMudanca;
        w.periods.close(QStringLiteral("mov_desc"), p.ppp, mudanca.addDays(-1));
        w.periods.close(QStringLiteral("mov_exposicao"), p.ppp, mudanca.addDays(-1));
        fb::Statement& move = w.statement(
            QStringLiteral("execute block (COD_MOV type of column MOV.CODIGO = :COD_MOV, "
                           "NOVO_SETOR type of column MOV.SETOR_ATUAL = :NOVO_SETOR, "
                           "NOVA_FUNCAO type of column MOV_DESC.COD_FUNCAO = :NOVA_FUNCAO, "
                           "DT_MUDANCA type of column MOV_DESC.DT_INICIAL = :DT_MUDANCA) as begin "
                           "insert into MOV_DESC (COD_MOV, COD_SETOR, COD_FUNCAO, DT_INICIAL) "
                           "values (:COD_MOV, :NOVO_SETOR, :NOVA_FUNCAO, :DT_MUDANCA); "
                           "%1 "
                           "update MOV set SETOR_ATUAL = :NOVO_SETOR where CODIGO = :COD_MOV; "
                           "end")
                .arg(defaultExposuresInsert("COD_MOV", "DT_MUDANCA", "NOVA_FUNCAO")));
        move.setParameter(QStringLiteral("COD_MOV"), p.ppp);
        move.setParameter(QStringLiteral("NOVO_SETOR"), e.secao);
        move.setParameter(QStringLiteral("NOVA_FUNCAO"), e.funcao);
        move.setParameter(QStringLiteral("DT_MUDANCA"), mudanca);
        move.execute();
        return;
    }
    case ProposalKind::NovoSetor: {
        fb::Statement& insert =
            w.statement(QStringLiteral("insert into SETOR (CODIGO, NOME, CPF_CNPJ) values (:CODIGO, :NOME, :CPF_CNPJ)"));
        insert.setParameter(QStringLiteral("CODIGO"), p.code);
        insert.setParameter(QStringLiteral("NOME"), valueOf("NOME"));
        insert.setParameter(QStringLiteral("CPF_CNPJ"), valueOf("CPF_CNPJ"));
        insert.execute();
        return;
    }
    case ProposalKind::NovaFuncao: {
        fb::Statement& insert =
            w.statement(QStringLiteral("insert into FUNCAO (CODIGO, NOME, CBO) values (:CODIGO, :NOME, :CBO)"));
        insert.setParameter(QStringLiteral("CODIGO"), p.code);
        insert.setParameter(QStringLiteral("NOME"), valueOf("NOME"));
        insert.setParameter(QStringLiteral("CBO"), valueOf("CBO"));
        insert.execute();
        return;
    }
    case ProposalKind::NomeSetor:
    case ProposalKind::NomeFuncao: {
        // The open periods of PPPs not finalized take the new values with
        // the registry (the trigger SETOR_PERIODOS_ABERTOS or
        // FUNCAO_PERIODOS_ABERTOS); the rest keep theirs.
        fb::Statement& update = w.statement(
            registryUpdate(p.kind == ProposalKind::NomeSetor ? QStringLiteral("SETOR") : QStringLiteral("FUNCAO"),
                           p.changes));
        for (const ValueChange& c : p.changes)
            if (!c.column.isEmpty()) update.setParameter(c.column, c.value);
        update.setParameter(QStringLiteral("CODIGO"), p.code);
        update.execute();
        return;
    }
    case ProposalKind::ForaDaFolha: return;
    }
}

}  // namespace payroll
