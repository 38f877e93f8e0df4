#pragma once

#include "data/dataset/dataset.h"
#include "data/fb/transaction.h"
#include "ppp/ppp_sections.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TfrmDM;
class Prompts;

// The statements of a PPP's MOV row: every screen that writes a PPP back
// writes the columns it changed the same way.
DatasetStatements movStatements();

// The PPP saved here was changed by another user since it was read here, in
// a field changed here too: the fields, with what each one holds.
inline const QString kPppAlteradoPorOutro = QStringLiteral(
    "Este PPP foi alterado por outro usuário depois que você começou a alterá-lo:\n%1\n"
    "O que ele gravou nos outros campos já está na tela. Grave de novo para ficar com os seus valores, ou cancele "
    "para ficar com os dele.");
inline const QString kPppExcluidoPorOutro = QStringLiteral(
    "Este PPP foi excluído por outro usuário depois que você começou a alterá-lo; as alterações não foram gravadas.");

// Everything the PPP editor reads and writes, and the rules that keep one PPP
// whole: the editor works in a transaction of its own, so all that is done
// while one PPP is included or altered, section rows included, is saved or
// discarded together.
class PppEditorData {
public:
    explicit PppEditorData(TfrmDM& dm);
    ~PppEditorData();
    PppEditorData(const PppEditorData&) = delete;
    PppEditorData& operator=(const PppEditorData&) = delete;

    enum class Operation { Include, Alter, Delete };
    enum class NameEntry { Ok, NoFunctions, NoSectors };

    // Ends whatever the editor's transaction held, starts it anew and opens
    // the PPPs, their sections, the registries, the company and item 14.
    void open();
    void close();

    Dataset& section(Section s);
    fb::Transaction& transaction() { return *transaction_; }
    TfrmDM& dataModule() { return dm_; }
    Prompts& prompts();

    // The PPP being edited; during an include, the code reserved for it.
    int CodigoMestreDetalhe() const { return currentCode_; }

    // Entering item 4: refuses to go on without functions or sectors (the
    // caller then closes the editor) and keeps the PPP code in step.
    NameEntry enterWorkerName();

    // A section whose only row is the blank one: that row is put into edit.
    bool PrimeiroRegistroEmBranco(Dataset& section);
    // Whether the section has no row with anything in it.
    bool holdsNothing(Section s);
    // The day after the last row's date in `column`, or today.
    QDate UltimaDataRegistro(Dataset& section, const QString& column);
    // Closes this PPP's open periods of one table with the dismissal date.
    void PreenchePeriodoFinal(const QString& table, const QDate& dismissal);
    // The dismissal-date question's Yes: the four period tables, then re-read.
    void fillOpenPeriods(const QDate& dismissal);

    // The section grid commands. begin prepares the section's dataset for
    // the dialog and tells whether the dialog opens; end deletes a confirmed
    // row and re-reads the section.
    bool beginSectionCommand(Section s, Operation op, bool fromKeyboard);
    void endSectionCommand(Section s, Operation op, bool confirmed);
    Operation currentOperation() const { return operation_; }
    QDate suggestedStartDate() const { return suggestedStart_; }

    // Writes the row of a section dialog. A new function period first brings
    // the function's exposures (copyFunctionExposures), and then may close
    // the placement open before it and moves "Setor Atual" (followNewPlacement);
    // they are one unit:
    // when either fails neither stays, the other sections show again what the
    // database holds, and the row keeps what was typed, to be mended and
    // confirmed again.
    void writeSectionRow(Section s);

    // A new function period: offers the function's default exposures and
    // copies them into the PPP's exposure section with the period's dates.
    void copyFunctionExposures(int codFuncao, const QVariant& dtInicial, const QVariant& dtFinal);

    // Called once a PPP is saved and its sections re-read.
    std::function<void()> afterSave;

    Dataset ibdMov;
    Dataset ibdMovCat, ibdMovDesc, ibdMovExposicao, ibdMovResponsavel, ibdMovExame, ibdMovMedico;
    Dataset ibqFuncao, ibqSetor, ibqResponsavel, ibqMedico, ibqEmpresa, ibqAtividade;

private:
    void wireMaster();
    void wireSection(Section s);
    void removeEmptyRows();
    // An open placement added by hand: the one still open before it ends
    // the day before, when the user agrees, and the PPP's current sector
    // becomes the new placement's when no placement starts after it.
    void followNewPlacement(const QDate& start, const QDate& end, const QVariant& setor);
    void reopenSections();
    bool isBlankRow(Section s, const Dataset& d) const;
    // The save of an altered PPP: a field changed here that another user
    // changed too since it was read is not written over; the user is told,
    // with the PPP as stored now on screen beside what he typed.
    void refuseChangesMadeElsewhere(Dataset& d);
    int reserveCode();

    TfrmDM& dm_;
    std::unique_ptr<fb::Transaction> transaction_;
    int currentCode_ = 0;
    Operation operation_ = Operation::Alter;
    QDate suggestedStart_;
};
