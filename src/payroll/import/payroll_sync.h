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
#include <optional>
#include <vector>

class Prompts;
class TfrmDM;

namespace payroll {

struct PppState;

// What the synchronisation proposes, in the order the window groups them.
enum class ProposalKind {
    Admissao,        // in the payroll, not dismissed, no PPP for this contract: a new PPP as the import writes one
    DemitidoSemPpp,  // dismissed, no PPP (only when asked): a new PPP closed at the dismissal
    DadosPessoais,   // the worker's own data differ: the new values, field by field
    Demissao,        // the dismissal differs: a new one, a corrected date, or one the payroll undid
    Mudanca,         // another sector or function: the placement (and, for a function, the exposures) move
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
// "1 admissão", "2 admissões": a group counted in a sentence.
QString kindCount(ProposalKind kind, int count);
// "admissão", "dados pessoais": one proposal of the kind, in a sentence.
QString kindName(ProposalKind kind);

// One value a proposal changes, as the user reads it: "Nome", "JOSE",
// "JOSÉ". `column` is where the value goes (empty for a line that only
// informs).
struct ValueChange {
    QString label;
    QString before;
    QString after;
    QString column;
    QVariant value;  // what is written
    QVariant seen;   // what the PPP held when it was read: written only while it still does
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
    // Why it is asked about before it is written: it undoes a placement
    // recorded by hand since the payroll last wrote the PPPs. Empty when not.
    QString caution;
    bool ticked = true;  // the user's choice; only applicable ones are written

    // What the PPP held when the proposal was made, checked again when it is
    // written: the open placement a move closes (its MOV_DESC code, 0 for
    // none), the dismissal a dismissal proposal changes, the sector or
    // function name a new name replaces.
    int seenPlacement = 0;
    QDate seenDismissal;
    QString seenName;
    bool sectorOnly = false;  // a move within the same function: the exposures stay as they are

    bool applicable() const { return notApplied.isEmpty() && kind != ProposalKind::ForaDaFolha; }
    // "Funcionário 7 - JOSÉ DA SILVA (PPP 12)", "Setor 3 - EXPEDIÇÃO".
    QString title() const;
    // The proposal whole, for the details pane and the command line: its
    // title, why it is not applied or asked about, and its values.
    QString details() const;
    // The value a change writes into `column`; null when it has none.
    QVariant valueOf(const char* column) const;
    const ValueChange* change(const char* column) const;
};

struct SyncOptions {
    bool incluirDemitidos = false;             // "Incluir demitidos sem PPP"
    QDate dataMudanca = QDate::currentDate();  // when sectors and functions changed

    bool operator==(const SyncOptions&) const = default;
};

// What became of one unit of work (a sector, a function or an employee), or
// of one of its proposals that no longer held when it came to be written.
struct SyncResult {
    enum class Outcome { Written, Skipped, Failed };
    Outcome outcome = Outcome::Failed;
    QString text;  // "\r" for line breaks, as the program's messages
    size_t unit = 0;

    bool ok() const { return outcome != Outcome::Failed; }
};

// Brings a company's PPPs up to date with its payroll, month after month,
// without the import's deleting: compares FUNCIONA.DBF (and the sectors
// and functions) with the company database by payroll code, proposes what
// changed, and writes only what the user keeps ticked. Nothing is ever
// deleted, and a finalized PPP is never changed.
//
// Every proposal is checked again against the database as it is when it is
// written: another workstation may have applied the same month meanwhile, or
// a user changed the PPP; a proposal that no longer holds is skipped and
// listed, never written over what is there now.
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
    // Records of FUNCIONA.DBF that were refused: unreadable, with a date no
    // worker has, or sharing their code with another record. Each named.
    const QStringList& problems() const { return problems_; }
    // What the reading kept from the PPP instead of the payroll (a blank
    // name, a CPF that does not check) and how it read the payroll's text
    // (the code page of a table that does not name it).
    const QStringList& notices() const { return notices_; }

    // Writes the ticked applicable proposals: new sectors and functions and
    // names first, then one unit of work per employee (all its proposals
    // together, whole or not at all), so a failure in one leaves the others
    // written; what a call of advance() wrote is committed before it returns.
    // advance() works for about `budget`, at least one unit, and answers
    // whether work is left; cancel() stops before the next unit.
    //
    // startApplying() first asks, through the prompts, before the ticked
    // proposals that undo placements recorded by hand since the payroll last
    // wrote the PPPs (Proposal::caution); answered No, they are unticked and
    // left out. A stop asked of the program (fb::Interrupted) goes on to the
    // caller; what the slice had written is undone with the transaction.
    void startApplying();
    bool advance(std::chrono::nanoseconds budget);
    void applyAll();
    void cancel();
    bool isApplying() const { return applying_; }
    int unitsDone() const { return int(next_); }
    int unitsTotal() const { return int(units_.size()); }
    // Units written and committed: what stays when the program is stopped.
    int unitsCommitted() const { return committedUnits_; }

    const std::vector<SyncResult>& results() const { return results_; }
    int failures() const;
    int skipped() const;
    // "12 atualizados, 1 com erro", "2 não aplicados" when some no longer
    // held, and "cancelado" when it was.
    QString resultSummary() const;

private:
    struct Unit {
        int code = 0;  // the employee's payroll code; 0 for a sector or a function
        std::vector<size_t> proposals;
    };
    class Writer;
    struct Reading;

    // The reading, in its steps (payroll_sync_read.cpp).
    void proposeRegistries(Reading& reading);
    void proposeEmployees(Reading& reading);
    // No PPP of this contract yet (`previous`: the PPP of the contract
    // before a readmission).
    void proposeNewContract(Reading& reading, const PayrollEmployee& e, const PppState* previous);
    void proposeChanges(Reading& reading, const PayrollEmployee& e, const PppState& ppp);
    std::optional<Proposal> personalChanges(Reading& reading, const PayrollEmployee& e, const PppState& ppp);
    std::optional<Proposal> dismissalChange(const PayrollEmployee& e, const PppState& ppp);
    std::optional<Proposal> placementChange(Reading& reading, const PayrollEmployee& e, const PppState& ppp);
    void checkPeriods(Reading& reading);
    void listMissing(Reading& reading);

    bool askAboutCautions();
    void applyUnit(size_t unitIndex);
    QString notWritten(const Unit& unit, const std::exception& error) const;
    void forgetNewPpps(const Unit& unit);
    void commitSlice();
    // The transaction failed: the slice's employees are undone and failed,
    // and nothing more is applied.
    void loseSlice(const std::exception& error);
    // The program is being stopped: the slice is undone with the transaction.
    void interrupted();

    TfrmDM& dm_;
    Prompts& prompts_;
    ImportSettings settings_;
    SyncOptions options_;
    std::vector<Proposal> proposals_;
    std::map<int, PayrollEmployee> employees_;  // by payroll code, for the PPPs to be written
    QStringList problems_;
    QStringList notices_;
    int highestPppRead_ = 0;  // MOV codes above it were written after the reading

    std::vector<Unit> units_;
    size_t next_ = 0;
    bool applying_ = false;
    bool cancelled_ = false;
    size_t sliceStart_ = 0;            // the first result of the slice being applied
    std::vector<size_t> sliceUnits_;  // its units, committed at its end
    int committedUnits_ = 0;
    std::vector<SyncResult> results_;
    std::unique_ptr<Writer> writer_;
};

}  // namespace payroll
