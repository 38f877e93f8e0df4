#pragma once

#include "payroll/import/import_step.h"
#include "payroll/import/payroll_rows.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <vector>

class Prompts;
class TfrmDM;

namespace payroll {

// What the synchronisation proposes, in the order the window groups them.
enum class ProposalKind {
    Admissao,        // in the payroll, not dismissed, no PPP: a new PPP as the import writes one
    DemitidoSemPpp,  // dismissed, no PPP (only when asked): a new PPP closed at the dismissal
    DadosPessoais,   // the worker's own data differ: the new values, field by field
    Demissao,        // dismissed in the payroll, open in the PPP: the dismissal date, open periods closed
    Mudanca,         // another sector or function: the placement and the exposures move on the date given
    NovoSetor,
    NomeSetor,       // an existing sector's name; nothing else of it changes
    NovaFuncao,
    NomeFuncao,
    ForaDaFolha,     // a PPP whose employee the payroll no longer has: listed only
};
inline constexpr ProposalKind kProposalKinds[] = {
    ProposalKind::Admissao,  ProposalKind::DemitidoSemPpp, ProposalKind::DadosPessoais, ProposalKind::Demissao,
    ProposalKind::Mudanca,   ProposalKind::NovoSetor,      ProposalKind::NomeSetor,     ProposalKind::NovaFuncao,
    ProposalKind::NomeFuncao, ProposalKind::ForaDaFolha};

// "Admissões", "Demitidos sem PPP", ...: the heading of a group.
QString kindTitle(ProposalKind kind);

// One value a proposal changes, as the user reads it: "Nome", "JOSE",
// "JOSÉ". `column` is where the value goes (empty for a summary line).
struct ValueChange {
    QString label;
    QString before;
    QString after;
    QString column;
    QVariant value;
};

struct Proposal {
    ProposalKind kind = ProposalKind::Admissao;
    int code = 0;  // the payroll code of the employee, sector or function
    int ppp = 0;   // the PPP's code; 0 while there is none
    QString name;
    std::vector<ValueChange> changes;
    // Why it is listed but never written ("finalizado, não alterado"); empty
    // when it can be applied.
    QString notApplied;
    bool ticked = true;  // the user's choice; only applicable ones are written

    bool applicable() const { return notApplied.isEmpty() && kind != ProposalKind::ForaDaFolha; }
    // "Funcionário 7 - JOSÉ DA SILVA (PPP 12)", "Setor 3 - EXPEDIÇÃO".
    QString title() const;
};

struct SyncOptions {
    bool incluirDemitidos = false;           // "Incluir demitidos sem PPP"
    QDate dataMudanca = QDate::currentDate();  // when sectors and functions changed
};

// What became of one unit of work: a sector, a function or an employee.
struct SyncResult {
    bool ok = false;
    QString text;  // "\r" for line breaks, as the program's messages
};

// Brings a company's PPPs up to date with its payroll, month after month,
// without the import's deleting: compares FUNCIONA.DBF (and the sectors
// and functions) with the company database by payroll code, proposes what
// changed, and writes only what the user keeps ticked. Nothing is ever
// deleted, and a finalized PPP is never changed.
//
// The reading of the payroll tables, the mappings and a new PPP are the
// import's (payroll_rows.h, NewPpp); the closing of a PPP's open periods is
// the editor's (OpenPeriodClosing).
class PayrollSync {
public:
    // The opening, as the import's: a company not integrated with the
    // payroll, or without a payroll folder, is told so through `prompts`.
    PayrollSync(TfrmDM& dm, Prompts& prompts);
    ~PayrollSync();
    PayrollSync(const PayrollSync&) = delete;
    PayrollSync& operator=(const PayrollSync&) = delete;

    const ImportSettings& settings() const { return settings_; }
    bool canRead() const { return !settings_.payrollPath.isEmpty(); }

    // Reads the payroll and the company database and makes the proposals;
    // writes nothing. Throws PayrollTableError for a payroll table that
    // cannot be read as the import reads it, and what the database refuses.
    void read(const SyncOptions& options);
    const SyncOptions& options() const { return options_; }
    std::vector<Proposal>& proposals() { return proposals_; }
    const std::vector<Proposal>& proposals() const { return proposals_; }
    int count(ProposalKind kind) const;
    // Records of FUNCIONA.DBF that could not be read, each named.
    const QStringList& problems() const { return problems_; }

    // Writes the ticked applicable proposals: new sectors and functions and
    // names first, then one unit of work per employee (all its proposals
    // together, whole or not at all), so a failure in one leaves the others
    // written; what a call of advance() wrote is committed before it returns. advance() works for about `budget`, at least one unit,
    // and answers whether work is left; cancel() stops before the next unit.
    void startApplying();
    bool advance(std::chrono::nanoseconds budget);
    void applyAll();
    void cancel();
    bool isApplying() const { return applying_; }
    int unitsDone() const { return int(next_); }
    int unitsTotal() const { return int(units_.size()); }

    const std::vector<SyncResult>& results() const { return results_; }
    int failures() const;
    // "12 atualizados, 1 com erro", with "cancelado" when it was.
    QString resultSummary() const;

private:
    struct Unit {
        int code = 0;  // the employee's payroll code; 0 for a sector or a function
        std::vector<size_t> proposals;
    };
    struct Writer;

    void applyUnit(const Unit& unit);
    void applyProposal(Proposal& proposal);
    QString notWritten(const Unit& unit, const std::exception& error) const;
    void forgetNewPpps(const Unit& unit);
    void commitSlice();
    // The transaction failed: the slice's employees are undone and failed,
    // and nothing more is applied.
    void loseSlice(const std::exception& error);

    TfrmDM& dm_;
    ImportSettings settings_;
    SyncOptions options_;
    std::vector<Proposal> proposals_;
    std::map<int, PayrollEmployee> employees_;  // by payroll code, for the PPPs to be written
    QStringList problems_;

    std::vector<Unit> units_;
    size_t next_ = 0;
    bool applying_ = false;
    bool cancelled_ = false;
    size_t sliceStart_ = 0;            // the first result of the slice being applied
    std::vector<size_t> sliceUnits_;  // its units, committed at its end
    std::vector<SyncResult> results_;
    std::unique_ptr<Writer> writer_;
};

}  // namespace payroll
