/*
 * Turns the proposals found by comparing the payroll with the company database into writes, a few
 * employees at a time. startApplying groups the ticked, applicable proposals into units: one per
 * sector or function proposal, then one per employee holding all of that employee's proposals. It
 * also builds a Writer whose prepared statements and locked reads serve the whole run. advance
 * applies units until its time budget is spent and then commits the slice. Each unit runs under a
 * savepoint so that a failure undoes only that unit, while a lost transaction or failed commit
 * turns every unit the slice had written into a failure. Proposals that no longer match the
 * database when written are reported as skipped, not as errors.
 */
#include "payroll/import/payroll_sync.h"

#include "payroll/import/function_changes.h"

#include "data/fb/db_error.h"
#include "data/fb/interruption.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ppp_periods.h"
#include "data/prompts.h"
#include "data/refusal_messages.h"
#include "data/sDM.h"
#include "payroll/import/import_texts.h"
#include "payroll/import/last_synchronisation.h"
#include "payroll/import/new_ppp.h"
#include "payroll/import/sync_ppp_state.h"

#include <QElapsedTimer>
#include <algorithm>

namespace payroll {

namespace {

// A proposal that no longer holds when it comes to be written.
struct NoLongerHolds {
    // Thrown by the Writer and by the checks in applyUnit. It is caught per proposal, so only that
    // proposal becomes a Skipped result and the rest of its unit goes on.
    QString reason;
};

// A refusal that comes while the program is being stopped is the stop: the
// engine cancels the statement that was running, or the next one.
void rethrowIfStopping() {
    // A nonzero signal means the program is stopping. The error is replaced by fb::Interrupted,
    // which the callers rethrow instead of recording a failure.
    if (const int signal = fb::interruptionSignal()) throw fb::Interrupted(signal);
}

// The ways COD_FUNC_FO may hold a payroll code: "00007", "0007", ..., "7".
QStringList codFuncFoForms(int code) {
    QStringList forms;
    const QString digits = QString::number(code);
    // For code 7 this yields "7", "07", "007", "0007" and "00007". For code 123 it yields "123",
    // "0123" and "00123".
    for (qsizetype width = digits.size(); width <= 5; ++width) forms << digits.rightJustified(width, u'0');
    while (forms.size() < 5) forms << forms.back();
    return forms;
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

QString kindCount(ProposalKind kind, int count) {
    switch (kind) {
    case ProposalKind::Admissao: return counted(count, "admissão", "admissões");
    case ProposalKind::DemitidoSemPpp: return counted(count, "demitido sem PPP", "demitidos sem PPP");
    case ProposalKind::DadosPessoais:
        return counted(count, "funcionário com dados pessoais alterados", "funcionários com dados pessoais alterados");
    case ProposalKind::Demissao: return counted(count, "demissão", "demissões");
    case ProposalKind::Mudanca: return counted(count, "mudança de setor ou função", "mudanças de setor ou função");
    case ProposalKind::NovoSetor: return counted(count, "setor novo", "setores novos");
    case ProposalKind::NomeSetor: return counted(count, "setor com outro nome", "setores com outro nome");
    case ProposalKind::NovaFuncao: return counted(count, "função nova", "funções novas");
    case ProposalKind::NomeFuncao: return counted(count, "função com outro nome ou CBO", "funções com outro nome ou CBO");
    case ProposalKind::ForaDaFolha: return counted(count, "não está mais na folha", "não estão mais na folha");
    }
    return {};
}

QString kindName(ProposalKind kind) {
    switch (kind) {
    case ProposalKind::Admissao: return QStringLiteral("admissão");
    case ProposalKind::DemitidoSemPpp: return QStringLiteral("inclusão do PPP de demitido");
    case ProposalKind::DadosPessoais: return QStringLiteral("alteração de dados pessoais");
    case ProposalKind::Demissao: return QStringLiteral("demissão");
    case ProposalKind::Mudanca: return QStringLiteral("mudança de setor ou função");
    case ProposalKind::NovoSetor: return QStringLiteral("inclusão do setor");
    case ProposalKind::NomeSetor: return QStringLiteral("alteração do nome do setor");
    case ProposalKind::NovaFuncao: return QStringLiteral("inclusão da função");
    case ProposalKind::NomeFuncao: return QStringLiteral("alteração do nome ou do CBO da função");
    case ProposalKind::ForaDaFolha: return QStringLiteral("funcionário fora da folha");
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

QString Proposal::details() const {
    QStringList lines{title()};
    // Each optional line appears only when its text is set. The lines are joined with '\r' below,
    // the same separator the prompts use.
    if (!notApplied.isEmpty()) lines << QStringLiteral("Não será aplicada: %1.").arg(notApplied);
    if (!caution.isEmpty()) lines << QStringLiteral("Atenção: %1.").arg(caution);
    for (const ValueChange& c : changes)
        lines << (c.before.isEmpty() ? QStringLiteral("%1: %2").arg(c.label, c.after.isEmpty() ? QStringLiteral("(em branco)") : c.after)
                                     : QStringLiteral("%1: %2 → %3")
                                           .arg(c.label, c.before, c.after.isEmpty() ? QStringLiteral("(em branco)") : c.after));
    return lines.join(u'\r');
}

const ValueChange* Proposal::change(const char* column) const {
    for (const ValueChange& c : changes)
        if (c.column == QLatin1String(column)) return &c;
    return nullptr;
}

// A column that the proposal does not change gives a null QVariant, which is then written as SQL
// null.
QVariant Proposal::valueOf(const char* column) const {
    const ValueChange* c = change(column);
    return c ? c->value : QVariant();
}

// The statements that write the proposals, prepared on first use and kept
// for the run: over a network each preparation is a round trip.
class PayrollSync::Writer {
public:
    // transaction is declared before periods and reader, so it is bound before they are built on
    // it. All three share its commits and rollbacks.
    Writer(TfrmDM& dm, int highestPppRead)
        : transaction(dm.IBTransaction1()), periods(transaction), reader(transaction), dm_(dm),
          highestPppRead_(highestPppRead) {}

    // The PPP as it is now, locked until the slice ends.
    const PppState& now(int ppp) {
        // The read locks the PPP until the slice ends. A PPP deleted since the payroll was read
        // makes the proposal skipped instead of failed.
        if (!reader.read(ppp, now_)) throw NoLongerHolds{QStringLiteral("o PPP não existe mais")};
        return now_;
    }

    void write(Proposal& p, const PayrollEmployee* e, const SyncOptions& options);

    fb::Transaction& transaction;
    OpenPeriodClosing periods;
    PppReader reader;

private:
    fb::Statement& statement(const QString& sql) {
        // The reference is into the map slot, so the first call with a given SQL text prepares the
        // statement and later calls with the same text reuse it.
        std::unique_ptr<fb::Statement>& s = statements_[sql];
        if (!s) s = std::make_unique<fb::Statement>(transaction, sql);
        return *s;
    }
    NewPpp& newPpp() {
        // Built only when a run writes its first new PPP.
        if (!newPpp_) newPpp_ = std::make_unique<NewPpp>(transaction, dm_.ibqEmpresa());
        return *newPpp_;
    }
    // A PPP written for the payroll code since the reading, here or on
    // another workstation: the worker has his PPP already.
    int pppWrittenSince(int payrollCode);
    void writeNewPpp(Proposal& p, const PayrollEmployee& e);
    void writePersonal(const Proposal& p);
    void writeDismissal(const Proposal& p);
    void writeMove(const Proposal& p, const PayrollEmployee& e, const QDate& mudanca);
    void writeRegistry(const Proposal& p);

    TfrmDM& dm_;
    // The highest PPP code seen when the payroll was read. pppWrittenSince looks only above it.
    int highestPppRead_;
    // One buffer reused by every now() call, so the reference that now() returns is overwritten by
    // the next read.
    PppState now_;
    std::map<QString, std::unique_ptr<fb::Statement>> statements_;
    std::unique_ptr<NewPpp> newPpp_;
};

int PayrollSync::Writer::pppWrittenSince(int payrollCode) {
    fb::Statement& find = statement(QStringLiteral(
        "select first 1 CODIGO from MOV where CODIGO > :DESDE and COD_FUNC_FO in (:F1, :F2, :F3, :F4, :F5)"));
    find.setParameter(QStringLiteral("DESDE"), highestPppRead_);
    const QStringList forms = codFuncFoForms(payrollCode);
    for (int i = 0; i < 5; ++i) find.setParameter(QStringLiteral("F%1").arg(i + 1), forms[i]);
    find.execute();
    const int found = find.fetch() ? find.value(0).toInt() : 0;
    find.closeCursor();
    return found;
}

void PayrollSync::Writer::write(Proposal& p, const PayrollEmployee* e, const SyncOptions& options) {
    switch (p.kind) {
    case ProposalKind::Admissao:
    case ProposalKind::DemitidoSemPpp: return writeNewPpp(p, *e);
    case ProposalKind::DadosPessoais: return writePersonal(p);
    case ProposalKind::Demissao: return writeDismissal(p);
    case ProposalKind::Mudanca: return writeMove(p, *e, options.dataMudanca);
    case ProposalKind::NovoSetor:
    case ProposalKind::NomeSetor:
    case ProposalKind::NovaFuncao:
    case ProposalKind::NomeFuncao: return writeRegistry(p);
    // A worker who is no longer on the payroll is only listed; nothing is written for him.
    case ProposalKind::ForaDaFolha: return;
    }
}

void PayrollSync::Writer::writeNewPpp(Proposal& p, const PayrollEmployee& e) {
    // Checked before a code is reserved, so a skipped admission uses up no PPP code.
    if (const int written = pppWrittenSince(p.code))
        throw NoLongerHolds{QStringLiteral("o funcionário já tem PPP (PPP %1), gravado depois da leitura da folha").arg(written)};
    const int codigo = newPpp().reserveCode();
    // A dismissed worker's PPP is written closed at his dismissal.
    newPpp().write(e, codigo, nullptr, {});
    // The proposal keeps the new PPP's code for its title. forgetNewPpps clears it again if the
    // unit or slice is undone.
    p.ppp = codigo;
}

void PayrollSync::Writer::writePersonal(const Proposal& p) {
    QStringList sets;
    // Each distinct set of changed columns gives its own SQL text, and so its own cached
    // statement. Changing NOME and CEP gives "update MOV set NOME = :NOME, CEP = :CEP where CODIGO
    // = :CODIGO_PPP".
    for (const ValueChange& c : p.changes) sets << QStringLiteral("%1 = :%1").arg(c.column);
    fb::Statement& update = statement(
        QStringLiteral("update MOV set %1 where CODIGO = :CODIGO_PPP").arg(sets.join(QStringLiteral(", "))));
    for (const ValueChange& c : p.changes) update.setParameter(c.column, c.value);
    update.setParameter(QStringLiteral("CODIGO_PPP"), p.ppp);
    update.execute();

    // A corrected admission: what began with the old one begins with the new.
    const ValueChange* admissao = p.change("DT_ADM");
    // The dates are moved only when both the old admission that was seen and the new one are real
    // dates. Otherwise there is no start date to match or none to move to.
    if (!admissao || !admissao->seen.toDate().isValid() || !admissao->value.toDate().isValid()) return;
    fb::Statement& move = statement(QStringLiteral(
        "execute block (MOV type of column MOV.CODIGO = :MOV, ANTES type of column MOV.DT_ADM = :ANTES, "
        "DEPOIS type of column MOV.DT_ADM = :DEPOIS) as begin "
        "update MOV_DESC set DT_INICIAL = :DEPOIS where COD_MOV = :MOV and DT_INICIAL = :ANTES; "
        "update MOV_EXPOSICAO set DT_INICIAL = :DEPOIS where COD_MOV = :MOV and DT_INICIAL = :ANTES; "
        "update MOV_MEDICO set DT_INICIAL = :DEPOIS where COD_MOV = :MOV and DT_INICIAL = :ANTES; "
        "update MOV_RESPONSAVEL set DT_INICIAL = :DEPOIS where COD_MOV = :MOV and DT_INICIAL = :ANTES; "
        "end"));
    move.setParameter(QStringLiteral("MOV"), p.ppp);
    move.setParameter(QStringLiteral("ANTES"), admissao->seen);
    move.setParameter(QStringLiteral("DEPOIS"), admissao->value);
    move.execute();
}

void PayrollSync::Writer::writeDismissal(const Proposal& p) {
    // A null value, when the dismissal was undone, is written as null and reopens the periods in
    // moveEndsAll.
    const QVariant demissao = p.valueOf("DT_DEMISSAO");
    fb::Statement& update = statement(QStringLiteral("update MOV set DT_DEMISSAO = :DT where CODIGO = :CODIGO"));
    update.setParameter(QStringLiteral("DT"), demissao);
    update.setParameter(QStringLiteral("CODIGO"), p.ppp);
    update.execute();
    if (p.seenDismissal.isValid()) {
        // Corrected or undone: exactly the periods the earlier dismissal
        // closed end on the new date, or open again.
        periods.moveEndsAll(p.ppp, p.seenDismissal, demissao.toDate());
    } else {
        // As the editor's dismissal question: every period still open ends.
        periods.closeAll(p.ppp, demissao.toDate());
    }
}

void PayrollSync::Writer::writeMove(const Proposal& p, const PayrollEmployee& e, const QDate& mudanca) {
    // A zero seenPlacement means there was no open placement to close. The old placement ends the
    // day before the move: a move on 10/03 closes it on 09/03.
    if (p.seenPlacement) {
        fb::Statement& close = statement(QStringLiteral("update MOV_DESC set DT_FINAL = :DT where CODIGO = :CODIGO"));
        close.setParameter(QStringLiteral("DT"), mudanca.addDays(-1));
        close.setParameter(QStringLiteral("CODIGO"), p.seenPlacement);
        close.execute();
    }
    // Within the same function the exposures, and what the user recorded
    // on them, go on; another function's begin with the move.
    if (!p.sectorOnly) periods.close(QStringLiteral("mov_exposicao"), p.ppp, mudanca.addDays(-1));
    fb::Statement& move = statement(
        QStringLiteral("execute block (COD_MOV type of column MOV.CODIGO = :COD_MOV, "
                       "NOVO_SETOR type of column MOV.SETOR_ATUAL = :NOVO_SETOR, "
                       "NOVA_FUNCAO type of column MOV_DESC.COD_FUNCAO = :NOVA_FUNCAO, "
                       "DT_MUDANCA type of column MOV_DESC.DT_INICIAL = :DT_MUDANCA) as begin "
                       "insert into MOV_DESC (COD_MOV, COD_SETOR, COD_FUNCAO, DT_INICIAL) "
                       "values (:COD_MOV, :NOVO_SETOR, :NOVA_FUNCAO, :DT_MUDANCA); "
                       "%1 "
                       "update MOV set SETOR_ATUAL = :NOVO_SETOR where CODIGO = :COD_MOV; "
                       "end")
            .arg(p.sectorOnly ? QString() : defaultExposuresInsert("COD_MOV", "DT_MUDANCA", "NOVA_FUNCAO")));
    move.setParameter(QStringLiteral("COD_MOV"), p.ppp);
    move.setParameter(QStringLiteral("NOVO_SETOR"), e.secao);
    move.setParameter(QStringLiteral("NOVA_FUNCAO"), e.funcao);
    move.setParameter(QStringLiteral("DT_MUDANCA"), mudanca);
    move.execute();
}

void PayrollSync::Writer::writeRegistry(const Proposal& p) {
    const bool sector = p.kind == ProposalKind::NovoSetor || p.kind == ProposalKind::NomeSetor;
    // The lock holds the registry row until the slice ends, so another workstation cannot change
    // it between this check and the write below.
    fb::Statement& current = statement(sector ? QStringLiteral("select NOME from SETOR where CODIGO = :CODIGO with lock")
                                              : QStringLiteral("select NOME from FUNCAO where CODIGO = :CODIGO with lock"));
    current.setParameter(QStringLiteral("CODIGO"), p.code);
    current.execute();
    const bool exists = current.fetch();
    const QString nome = exists ? current.value(0).toString() : QString();
    current.closeCursor();
    switch (p.kind) {
    case ProposalKind::NovoSetor:
    case ProposalKind::NovaFuncao: {
        // A new sector or function that now exists is skipped rather than inserted a second time.
        if (exists) throw NoLongerHolds{QStringLiteral("já foi cadastrado depois da leitura da folha")};
        fb::Statement& insert = statement(
            sector ? QStringLiteral("insert into SETOR (CODIGO, NOME, CPF_CNPJ) values (:CODIGO, :NOME, :CPF_CNPJ)")
                   : QStringLiteral("insert into FUNCAO (CODIGO, NOME, CBO) values (:CODIGO, :NOME, :CBO)"));
        insert.setParameter(QStringLiteral("CODIGO"), p.code);
        insert.setParameter(QStringLiteral("NOME"), p.valueOf("NOME"));
        insert.setParameter(sector ? QStringLiteral("CPF_CNPJ") : QStringLiteral("CBO"),
                            p.valueOf(sector ? "CPF_CNPJ" : "CBO"));
        insert.execute();
        return;
    }
    default: {
        if (!exists) throw NoLongerHolds{QStringLiteral("foi excluído depois da leitura da folha")};
        // The comparison is exact, untrimmed, against the name seen when the payroll was read. Any
        // change made since then, even in spacing alone, skips the proposal.
        if (nome != p.seenName)
            throw NoLongerHolds{QStringLiteral("o nome foi alterado depois da leitura da folha (agora: \"%1\")").arg(nome.trimmed())};
        // The open periods of PPPs not finalized take the new values with
        // the registry (the trigger SETOR_PERIODOS_ABERTOS or
        // FUNCAO_PERIODOS_ABERTOS); the rest keep theirs.
        fb::Statement& update =
            statement(registryUpdate(sector ? QStringLiteral("SETOR") : QStringLiteral("FUNCAO"), p.changes));
        for (const ValueChange& c : p.changes)
            if (!c.column.isEmpty()) update.setParameter(c.column, c.value);
        update.setParameter(QStringLiteral("CODIGO"), p.code);
        update.execute();
    }
    }
}

PayrollSync::PayrollSync(TfrmDM& dm, Prompts& prompts)
    : dm_(dm), prompts_(prompts), settings_(readImportSettings(dm, prompts)) {}

PayrollSync::~PayrollSync() = default;

int PayrollSync::count(ProposalKind kind) const {
    return int(std::count_if(proposals_.begin(), proposals_.end(), [&](const Proposal& p) { return p.kind == kind; }));
}

bool PayrollSync::askAboutCautions() {
    std::vector<Proposal*> cautioned;
    for (Proposal& p : proposals_)
        if (p.ticked && p.applicable() && !p.caution.isEmpty()) cautioned.push_back(&p);
    if (cautioned.empty()) return true;
    constexpr size_t kListed = 10;
    QStringList lines;
    for (size_t i = 0; i < cautioned.size() && i < kListed; ++i)
        lines << QStringLiteral("- %1: %2.").arg(cautioned[i]->title(), cautioned[i]->caution);
    // At most ten are listed. With 13 cautioned proposals, ten lines are followed by "- e mais
    // 3.".
    if (cautioned.size() > kListed) lines << QStringLiteral("- e mais %1.").arg(cautioned.size() - kListed);
    const QString text =
        cautioned.size() == 1
            ? QStringLiteral("A mudança abaixo desfaz uma lotação registrada no PPP depois da última atualização da "
                             "folha:\r%1\rAplicar também esta mudança?")
                  .arg(lines.join(u'\r'))
            : QStringLiteral("As %1 mudanças abaixo desfazem lotações registradas nos PPPs depois da última "
                             "atualização da folha:\r%2\rAplicar também estas mudanças?")
                  .arg(cautioned.size())
                  .arg(lines.join(u'\r'));
    // The default answer is No, so dismissing the question keeps the cautioned proposals from
    // being applied.
    if (prompts_.question(text, {}, DefaultAnswer::No)) return true;
    // A refusal unticks every cautioned proposal, which leaves them out of the units that
    // startApplying builds.
    for (Proposal* p : cautioned) p->ticked = false;
    return false;
}

void PayrollSync::startApplying() {
    if (applying_) throw std::logic_error("already applying");
    // The answer is not read here. A refusal has already unticked the cautioned proposals, and the
    // loop below passes them over.
    askAboutCautions();
    units_.clear();
    results_.clear();
    next_ = 0;
    committedUnits_ = 0;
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
        // Sector and function units carry code 0, which applyUnit reads as "no existing PPP to
        // check".
        case ProposalKind::NomeFuncao: units_.push_back({0, {i}}); break;
        default: {
            // Units follow the order in which each employee's first proposal appears. The map only
            // finds the unit that already holds an employee's code.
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
    // The Writer is created only after the units are built and is released in advance() once the
    // run ends.
    writer_ = std::make_unique<Writer>(dm_, highestPppRead_);
    applying_ = true;
}

bool PayrollSync::advance(std::chrono::nanoseconds budget) {
    QElapsedTimer clock;
    clock.start();
    // Results from this index on belong to the slice, which commitSlice, loseSlice and
    // interrupted() look back over.
    sliceStart_ = results_.size();
    sliceUnits_.clear();
    try {
        while (applying_) {
            if (next_ >= units_.size()) {
                applying_ = false;
                break;
            }
            sliceUnits_.push_back(next_);
            // At least one unit is applied per call, whatever the budget.
            applyUnit(next_++);
            if (std::chrono::nanoseconds(clock.nsecsElapsed()) >= budget) break;
        }
        // Commits even when the loop stopped because a unit lost the slice. In that case loseSlice
        // has cleared sliceUnits_, so commitSlice does nothing.
        commitSlice();
    } catch (const fb::Interrupted&) {
        interrupted();
        throw;
    }
    if (!applying_) writer_.reset();
    return applying_;
}

void PayrollSync::applyAll() {
    // Starts the run only if one is not already under way, so applyAll can also finish a run that
    // advance() began.
    if (!applying_) startApplying();
    while (advance(std::chrono::nanoseconds::max())) {
    }
}

void PayrollSync::cancel() {
    if (!applying_) return;
    cancelled_ = true;
    applying_ = false;
    // Releasing the Writer ends the statements and the locks it held. Units not reached are
    // counted in resultSummary.
    writer_.reset();
}

int PayrollSync::failures() const {
    return int(std::count_if(results_.begin(), results_.end(),
                             [](const SyncResult& r) { return r.outcome == SyncResult::Outcome::Failed; }));
}

int PayrollSync::skipped() const {
    return int(std::count_if(results_.begin(), results_.end(),
                             [](const SyncResult& r) { return r.outcome == SyncResult::Outcome::Skipped; }));
}

QString PayrollSync::resultSummary() const {
    const int failed = failures();
    const int notApplied = skipped();
    // Written results are one per unit, while Skipped results are one per proposal. So a unit that
    // wrote some proposals and skipped others counts in both totals.
    const int written = int(results_.size()) - failed - notApplied;
    QString text = counted(written, "atualizado", "atualizados") + QStringLiteral(", %1 com erro").arg(failed);
    if (notApplied > 0)
        text += QStringLiteral(", ") + counted(notApplied, "não aplicado (mudou depois da leitura)",
                                               "não aplicados (mudaram depois da leitura)");
    // The units never reached: with 10 units and 4 applied when cancelled, the text says "6 não
    // aplicados".
    if (cancelled_) text += QStringLiteral("; cancelado: ") + counted(int(units_.size() - next_), "não aplicado", "não aplicados");
    return text;
}

// Each employee is written whole or not at all under a savepoint; what a
// slice wrote is committed at its end. A commit waits for the disk, so it is
// paid once per slice, not once per employee, and a failure still undoes
// only its own employee.
void PayrollSync::applyUnit(size_t unitIndex) {
    const Unit& unit = units_[unitIndex];
    fb::Transaction& t = writer_->transaction;
    QStringList written;
    std::vector<SyncResult> skipped;
    try {
        t.executeImmediate(QStringLiteral("savepoint VX_SINCRONIZACAO"));
        const PppState* now = nullptr;
        for (size_t index : unit.proposals) {
            Proposal& p = proposals_[index];
            try {
                const bool onExistingPpp = p.ppp && p.kind != ProposalKind::Admissao &&
                                           p.kind != ProposalKind::DemitidoSemPpp && unit.code != 0;
                // Read again after anything of it was written: the next
                // proposal is checked against the PPP as it is then.
                if (onExistingPpp) {
                    // The PPP is read again for the first proposal on it, and again after any
                    // write, so each check sees the rows the earlier proposals of this unit left.
                    if (!now || !written.isEmpty()) now = &writer_->now(p.ppp);
                    QString reason = staleness(p, *now);
                    // The check on periods runs only when the proposal is not already out of date.
                    if (reason.isEmpty()) reason = periodRefusal(p, *now, options_.dataMudanca);
                    if (!reason.isEmpty()) throw NoLongerHolds{reason};
                }
                const auto employee = employees_.find(p.code);
                writer_->write(p, employee == employees_.end() ? nullptr : &employee->second, options_);
                written << kindName(p.kind);
            } catch (const NoLongerHolds& stale) {
                skipped.push_back({SyncResult::Outcome::Skipped,
                                   QStringLiteral("%1: %2 não aplicada: %3").arg(p.title(), kindName(p.kind), stale.reason),
                                   unitIndex});
            }
        }
        // "only" releases this savepoint alone, so the writes stay in the transaction until the
        // slice commits.
        t.executeImmediate(QStringLiteral("release savepoint VX_SINCRONIZACAO only"));
    } catch (const fb::Interrupted&) {
        throw;
    } catch (const std::exception& e) {
        rethrowIfStopping();
        // The same error would refuse every unit left, and the transaction
        // may be gone with what the slice wrote.
        bool lost = stopsTheStep(e);
        if (!lost) {
            try {
                // Undoes only this unit. The units written before it in the slice stay.
                t.executeImmediate(QStringLiteral("rollback to savepoint VX_SINCRONIZACAO"));
            } catch (const std::exception&) {
                rethrowIfStopping();
                lost = true;
            }
        }
        // Proposals skipped in a failed unit are not listed; the single Failed line stands for the
        // whole unit.
        forgetNewPpps(unit);
        results_.push_back({SyncResult::Outcome::Failed, notWritten(unit, e), unitIndex});
        // Marks the slice's earlier Written results as failed and stops the run. applyUnit then
        // returns to a loop whose applying_ is now false.
        if (lost) loseSlice(e);
        return;
    }
    results_.insert(results_.end(), skipped.begin(), skipped.end());
    if (!written.isEmpty())
        results_.push_back({SyncResult::Outcome::Written,
                            proposals_[unit.proposals.front()].title() + QStringLiteral(": ") +
                                written.join(QStringLiteral(", ")),
                            unitIndex});
}

QString PayrollSync::notWritten(const Unit& unit, const std::exception& error) const {
    // A lock conflict or key violation replaces the general text with a message about another
    // workstation, keeping the engine's own text after "Detalhes".
    QString why = errorText(error, QStringLiteral("post"));
    // Another workstation writing the same rows at the same time: said as
    // what it is, not as the engine's key or lock message.
    if (const auto* db = dynamic_cast<const fb::DbError*>(&error)) {
        if (db->isLockConflict())
            why = kMsgRegistroEmUso + QStringLiteral("\rDetalhes: ") + QString::fromUtf8(error.what()).trimmed();
        else if (db->isKeyViolation())
            why = QStringLiteral("Já foi gravado em outra estação enquanto esta aplicava a atualização; leia a folha de "
                                 "novo.\rDetalhes: ") +
                  QString::fromUtf8(error.what()).trimmed();
    }
    return proposals_[unit.proposals.front()].title() + QStringLiteral(": não gravado.\rERRO: ") + why;
}

void PayrollSync::forgetNewPpps(const Unit& unit) {
    for (size_t index : unit.proposals)
        if (proposals_[index].kind == ProposalKind::Admissao || proposals_[index].kind == ProposalKind::DemitidoSemPpp)
            proposals_[index].ppp = 0;
}

void PayrollSync::commitSlice() {
    if (!writer_ || sliceUnits_.empty()) return;
    try {
        // The placements written so far came from the payroll.
        markSynchronised(writer_->transaction, dm_.ibqEmpresa().value(QStringLiteral("CODIGO")));
        writer_->transaction.commitRetaining();
        // Counts units written by this slice, and only once the commit has succeeded. bool adds 1
        // for Written and 0 otherwise.
        for (size_t r = sliceStart_; r < results_.size(); ++r)
            committedUnits_ += results_[r].outcome == SyncResult::Outcome::Written;
    } catch (const fb::Interrupted&) {
        throw;
    } catch (const std::exception& e) {
        rethrowIfStopping();
        loseSlice(e);
    }
    sliceUnits_.clear();
}

void PayrollSync::loseSlice(const std::exception& error) {
    try {
        // Undoes everything since the last commit, which is exactly what this slice wrote.
        writer_->transaction.rollbackRetaining();
    } catch (...) {
        // A transaction lost with its connection is undone already.
        rethrowIfStopping();
    }
    // What the slice had written went with it: those employees failed too.
    for (size_t r = sliceStart_; r < results_.size(); ++r) {
        // Skipped and Failed results wrote nothing, so they stand as they are.
        if (results_[r].outcome != SyncResult::Outcome::Written) continue;
        forgetNewPpps(units_[results_[r].unit]);
        results_[r] = {SyncResult::Outcome::Failed, notWritten(units_[results_[r].unit], error), results_[r].unit};
    }
    // Clearing the list keeps the commitSlice that follows in advance() from marking and
    // committing after the loss.
    sliceUnits_.clear();
    cancelled_ = true;
    applying_ = false;
}

void PayrollSync::interrupted() {
    // The transaction is rolled back as the program ends; nothing of the
    // slice stays, and nothing of it is listed.
    for (size_t r = sliceStart_; r < results_.size(); ++r) forgetNewPpps(units_[results_[r].unit]);
    results_.resize(sliceStart_);
    sliceUnits_.clear();
    cancelled_ = true;
    applying_ = false;
}

}  // namespace payroll
